/*
 * Exercises the cache that turns art requests into shared pictures, and the two helpers its keys
 * rest on. Most tests drive one ArtCache through Get and then read its paint, hit, size and byte
 * counters, comparing picture addresses to tell a shared picture from a repainted one. The later
 * tests leave the cache aside: one checks how look directions are snapped before they become keys,
 * the other that SizeOf agrees with what Paint really produces.
 */
#include "engine/art/ArtCache.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;
using namespace engine::art;

namespace
{
// GoogleTest builds a new fixture for each test, so every test starts with an empty cache and its
// counters at zero. The exact counts expected below depend on that.
class ArtCacheTest : public ::testing::Test
{
protected:
    ArtCache cache;
    const ArtRequest ball = BallRequest{BallKind::Clown, 40};
};
} // namespace

TEST_F(ArtCacheTest, PaintsEachRequestOnceAndSharesThePicture)
{
    auto first = cache.Get(ball);
    auto second = cache.Get(ball);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(cache.PaintCount(), 1);
    EXPECT_EQ(cache.HitCount(), 1);
    EXPECT_EQ(cache.Size(), 1u);
    // 40 by 40 pixels at 4 bytes each come to 6400 bytes.
    EXPECT_EQ(cache.Bytes(), 40u * 40u * 4u);
    EXPECT_EQ(first->pixels, Paint(ball).pixels);
}

TEST_F(ArtCacheTest, DifferentRequestsGetTheirOwnPictures)
{
    // Neighbouring entries differ in as little as one field, such as the size (40 and 41), the
    // facing flag or the second boot colour. A key that left out one of these fields would give a
    // hit in the first pass and break the count.
    const std::vector<ArtRequest> requests{
        ball,
        BallRequest{BallKind::Clown, 41},
        BallRequest{BallKind::Beach, 40},
        IconRequest{IconKind::Pause, 40},
        GoalRequest{40, 80, true},
        GoalRequest{40, 80, false},
        BootRequest{Color::Hex(0xe0463c), Color::Hex(0xf2efe6), 40},
        BootRequest{Color::Hex(0xe0463c), Color::Hex(0x2f6fd0), 40},
    };
    for (const ArtRequest& r : requests)
    {
        cache.Get(r);
    }
    EXPECT_EQ(cache.PaintCount(), static_cast<int>(requests.size()));
    EXPECT_EQ(cache.HitCount(), 0);
    for (const ArtRequest& r : requests)
    {
        cache.Get(r);
    }
    EXPECT_EQ(cache.PaintCount(), static_cast<int>(requests.size()));
    EXPECT_EQ(cache.HitCount(), static_cast<int>(requests.size()));
}

TEST_F(ArtCacheTest, HeadsLookingAlmostTheSameWayShareOnePicture)
{
    // The first two directions lie about 2.9 and 1.9 degrees above the x axis. Sixteen directions
    // are 22.5 degrees apart, so both are within 11.25 degrees of (1, 0) and snap to it, whatever
    // their length.
    HeadRequest a{HeadLook{}, 48, false, {1.0f, 0.05f}};
    HeadRequest b{HeadLook{}, 48, false, {3.0f, 0.1f}};
    HeadRequest opposite{HeadLook{}, 48, false, {-1.0f, 0.0f}};
    auto pa = cache.Get(a);
    auto pb = cache.Get(b);
    auto po = cache.Get(opposite);
    EXPECT_EQ(pa.get(), pb.get());
    EXPECT_NE(pa.get(), po.get());
    EXPECT_EQ(cache.PaintCount(), 2);
    // The cached head is the painting of the snapped direction.
    EXPECT_EQ(pa->pixels, PaintHead(HeadLook{}, 48, false, {1.0f, 0.0f}).pixels);
}

TEST_F(ArtCacheTest, NegativeZeroIsTheSameKeyAsZero)
{
    // 0.0f and -0.0f compare equal but have different bits. Equal keys must hash equally, so a
    // hash over the raw bits would break the lookup.
    Color plus{0.0f, 0.5f, 0.5f, 1.0f};
    Color minus{-0.0f, 0.5f, 0.5f, 1.0f};
    ArtRequest a = BootRequest{plus, plus, 24};
    ArtRequest b = BootRequest{minus, plus, 24};
    ASSERT_TRUE(a == b);
    EXPECT_EQ(HashRequest(a), HashRequest(b));
    cache.Get(a);
    cache.Get(b);
    EXPECT_EQ(cache.PaintCount(), 1);
}

TEST_F(ArtCacheTest, BadRequestThrowsAndIsNotCached)
{
    EXPECT_THROW(cache.Get(BallRequest{BallKind::Normal, 0}), std::invalid_argument);
    // The second call must throw as well: an entry left behind by the first failure would be
    // returned here instead.
    EXPECT_THROW(cache.Get(BallRequest{BallKind::Normal, 0}), std::invalid_argument);
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.PaintCount(), 0);
}

TEST_F(ArtCacheTest, ClearForgetsButHandedOutPicturesStayValid)
{
    auto kept = cache.Get(ball);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(kept->width, 40);
    auto again = cache.Get(ball);
    // Clear drops the pictures but not the paint counter, so the repaint makes it 2.
    EXPECT_EQ(cache.PaintCount(), 2);
    EXPECT_EQ(again->pixels, kept->pixels);
}

TEST_F(ArtCacheTest, ThreadsAskingAtOnceGetOnePainting)
{
    const ArtRequest request = StadiumRequest{StadiumLookPreset(3), 200, 120};
    // The vector is sized before the threads start, so each thread writes only its own element and
    // no reallocation can move them.
    std::vector<std::shared_ptr<const Image>> results(4);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                // Threads wait here until all four exist, which makes their calls to Get likely to
                // overlap.
                while (!go.load())
                {
                    std::this_thread::yield();
                }
                results[i] = cache.Get(request);
            });
    }
    go.store(true);
    for (std::thread& t : threads)
    {
        t.join();
    }
    EXPECT_EQ(cache.PaintCount(), 1);
    // Four calls give one painting and three hits, so a thread that finds the picture still being
    // painted counts as a hit too.
    EXPECT_EQ(cache.HitCount(), 3);
    for (const auto& r : results)
    {
        EXPECT_EQ(r.get(), results[0].get());
    }
}

TEST(SnapLookDir, SnapsToSixteenDirectionsAndKeepsZero)
{
    struct Case
    {
        Vec2 in;
        Vec2 out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float diagonal = std::sqrt(0.5f);
    // (1, 0.15) is about 8.5 degrees off the axis, under the 11.25 degree limit, so it snaps to
    // (1, 0). Squaring 1e30 overflows a float, so that case fails if the length is computed
    // naively in float. A direction with a NaN in it becomes zero.
    const std::vector<Case> cases{
        {{2.0f, 0.0f}, {1.0f, 0.0f}},           {{1.0f, 0.15f}, {1.0f, 0.0f}},
        {{0.0f, 5.0f}, {0.0f, 1.0f}},           {{-1.0f, -1.0f}, {-diagonal, -diagonal}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}},           {{nan, 1.0f}, {0.0f, 0.0f}},
        {{1e30f, 1e30f}, {diagonal, diagonal}},
    };
    for (const Case& c : cases)
    {
        Vec2 s = SnapLookDir(c.in);
        EXPECT_NEAR(s.x, c.out.x, 1e-5f) << c.in.x << ", " << c.in.y;
        EXPECT_NEAR(s.y, c.out.y, 1e-5f) << c.in.x << ", " << c.in.y;
    }
}

TEST(ArtRequestSize, EveryKindIsPaintedAtTheSizeItsRequestNames)
{
    using namespace engine::art;
    const std::vector<ArtRequest> requests{
        HeadRequest{HeadLook{}, 40, true, {}},
        BootRequest{Color::Hex(0xff0000), Color::Hex(0xffffff), 36},
        BallRequest{BallKind::Normal, 30},
        GoalRequest{50, 90, true},
        PitchRequest{120, 40, {}},
        StadiumRequest{StadiumLook{}, 90, 60},
        StandsRequest{StandsLook{}, 90, 50},
        IconRequest{IconKind::Pause, 28},
        PanelRequest{PanelLook{}, 80, 60},
        ButtonRequest{ButtonLook{}, 70, 30, false},
        ParticleRequest{ParticleKind::SoftDot, 20},
        ShadowRequest{40, 12},
        LightningRequest{30, 80, 3},
        SkyRequest{StadiumLook{}, 90, 70},
        BannerRequest{BannerLook{}, 24, 40},
        WallBandRequest{90, 16, 1},
        BonusPickupRequest{BonusPickup::BallRugby, 32},
        ShieldBubbleRequest{34},
        BoltSheetRequest{2, 8, 20, 6},
    };
    // Compares counts only, so a new alternative in the variant fails here until the list gets an
    // entry for it.
    ASSERT_EQ(requests.size(), std::variant_size_v<ArtRequest>) << "a kind of request without a case here";
    for (const ArtRequest& request : requests)
    {
        const engine::Image image = Paint(request);
        EXPECT_EQ(SizeOf(request), (PaintedSize{image.width, image.height}))
            << "request kind " << request.index();
    }
}
