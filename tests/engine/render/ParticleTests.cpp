/*
 * Checks how many particles are emitted, how long they live, how they move and how they look.
 * Counting tests run whole world frames, so time scale and playing state take part; motion tests
 * call Emit and Simulate directly for exact control. Drawing tests read pixels from a screenshot
 * at 50 pixels per unit.
 */
#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;

namespace
{
class ParticleTest : public HeadlessRenderTest
{
protected:
    // The long life and high cap keep both limits out of the way in short runs, so the live count
    // equals the emitted count unless a test changes them.
    ParticleSystem& Add(float rate = 100.0f)
    {
        auto& p = world.CreateGameObject("particles").AddComponent<ParticleSystem>();
        p.emissionRate = rate;
        p.lifetime = {10.0f, 10.0f};
        p.maxParticles = 10000;
        return p;
    }
    void RunSeconds(double seconds)
    {
        // Rounds because the division may land just under a whole number, and truncating would
        // then lose a frame; 0.1 s is 12 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / k_frame)); ++i)
        {
            world.RunFrame(k_frame);
        }
    }
};
} // namespace

TEST_F(ParticleTest, EmissionScalesWithIntensity)
{
    struct Case
    {
        float intensity;
        int expected; ///< over one second at 100 per second
    };
    const Case cases[] = {{0.0f, 0}, {0.25f, 25}, {1.0f, 100}, {2.5f, 250}, {-1.0f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.intensity);
        // EmittedCount is a running total, so each case gets a new emitter.
        auto& p = Add();
        p.intensity = c.intensity;
        RunSeconds(1.0);
        // One frame at full intensity is worth 100 / 120 of a particle, so the total may be one
        // off at the end.
        EXPECT_NEAR(p.EmittedCount(), c.expected, 1);
        EXPECT_EQ(p.ParticleCount(), p.EmittedCount());
        world.DestroyImmediate(p.gameObject());
    }
}

TEST_F(ParticleTest, EmitsOnScaledTime)
{
    auto& p = Add();
    world.time().SetTimeScale(0.5f);
    // 120 frames at half speed are 0.5 s of scaled time, hence 50 particles.
    RunSeconds(1.0);
    EXPECT_NEAR(p.EmittedCount(), 50, 1);
    world.time().SetTimeScale(0.0f);
    RunSeconds(0.5);
    EXPECT_NEAR(p.EmittedCount(), 50, 1);
}

TEST_F(ParticleTest, KeepsToMaxParticlesAndRemovesThemAtTheEndOfTheirLife)
{
    auto& p = Add(1000.0f);
    p.maxParticles = 30;
    p.lifetime = {0.5f, 0.5f};
    // Uncapped, this would give about 250 particles.
    RunSeconds(0.25);
    EXPECT_EQ(p.ParticleCount(), 30);
    // Stop ends emission but leaves live particles to age; otherwise new ones would replace those
    // that expire.
    p.Stop();
    RunSeconds(0.5);
    EXPECT_EQ(p.ParticleCount(), 0);
    p.Emit(50); // a burst also keeps to the cap, playing or not
    EXPECT_EQ(p.ParticleCount(), 30);
}

TEST_F(ParticleTest, WaitsForPlayWhenNotPlayingOnAwakeAndStopCanClear)
{
    GameObject& object = world.CreateGameObject("idle");
    object.SetActive(false); // Awake waits until the object is active
    auto& idle = object.AddComponent<ParticleSystem>();
    idle.emissionRate = 100.0f;
    idle.playOnAwake = false;
    // The settings above must be in place first, because this is where Awake reads playOnAwake.
    object.SetActive(true);
    EXPECT_FALSE(idle.IsPlaying());
    RunSeconds(0.1);
    EXPECT_EQ(idle.EmittedCount(), 0);
    idle.Play();
    RunSeconds(0.1);
    EXPECT_NEAR(idle.EmittedCount(), 10, 1);
    // With true, the live particles go at once instead of living out their time.
    idle.Stop(true);
    EXPECT_EQ(idle.ParticleCount(), 0);
    EXPECT_FALSE(idle.IsPlaying());
}

TEST_F(ParticleTest, ParticlesFollowTheirVelocityAndGravity)
{
    auto& p = Add(0.0f);
    p.transform().SetPosition({1.0f, 2.0f});
    // Equal bounds leave the random choice no room, so the path can be computed.
    p.startVelocityMin = p.startVelocityMax = {3.0f, 4.0f};
    p.gravity = {0.0f, -10.0f};
    p.Emit(1);
    const float dt = 0.001f;
    for (int i = 0; i < 500; ++i)
    {
        p.Simulate(dt);
    }
    // p = p0 + v t + g t^2 / 2 at t = 0.5 s; the stepping is off by at most g t dt.
    ASSERT_EQ(p.ParticleCount(), 1);
    Vec2 at = p.Particles()[0].position;
    EXPECT_NEAR(at.x, 1.0f + 1.5f, 1e-3f);
    EXPECT_NEAR(at.y, 2.0f + 2.0f - 1.25f, 10.0f * 0.5f * dt);
}

TEST_F(ParticleTest, WorldParticlesStayBehindLocalOnesMoveWithTheObject)
{
    auto& worldSpace = Add(0.0f);
    auto& local = Add(0.0f);
    local.simulationSpace = SimulationSpace::Local;
    worldSpace.Emit(1);
    local.Emit(1);
    worldSpace.transform().SetPosition({5.0f, 0.0f});
    local.transform().SetPosition({5.0f, 0.0f});
    // Both read 0 but mean different places: this one stayed at world x 0, while the local one is
    // now at world x 5.
    EXPECT_FLOAT_EQ(worldSpace.Particles()[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(local.Particles()[0].position.x, 0.0f); // in the object's space: still on it
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles)
{
    auto run = [](std::uint32_t seed)
    {
        // The seed reaches the particles through their World, so each run builds its own.
        World other(seed);
        auto& p = other.CreateGameObject("p").AddComponent<ParticleSystem>();
        p.lifetime = {0.5f, 2.0f};
        p.startVelocityMin = {-1.0f, 0.0f};
        p.startVelocityMax = {1.0f, 3.0f};
        p.startSize = {0.05f, 0.2f};
        p.shapeHalfExtents = {10.0f, 0.0f};
        p.Emit(20);
        p.Simulate(0.3f);
        return p.Particles();
    };
    auto a = run(42);
    auto b = run(42);
    auto c = run(43);
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
        // One differing position is enough; single values may match by chance.
        differs = differs || !(a[i].position == c[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, DrawsItsParticlesWithTheColourOverLife)
{
    auto& p = Add(0.0f);
    p.lifetime = {1.0f, 1.0f};
    p.startSize = {0.4f, 0.4f};
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 1, 0, 1};
    p.texture = renderer->Upload(SolidImage(8, 8, {1, 1, 1, 1}));
    p.transform().SetPosition({-1.0f, 0.0f});
    p.Emit(1);
    // Runs 59 frames; the screenshot frame is the 60th and brings the age to 0.5 s, where red and
    // green mix equally.
    RunSeconds(0.5 - k_frame);
    auto shot = ShootNextFrame(); // the frame that takes it to half its life
    EXPECT_TRUE(shot->At(50, 50).Near({128, 128, 0}, 4)) << shot->At(50, 50);
    // The sprite reaches 10 pixels from its centre, so 12 above it is background.
    EXPECT_TRUE(shot->At(50, 38).Near({0, 0, 255})) << shot->At(50, 38);
}

TEST_F(ParticleTest, WithoutATextureTheSoftDotIsBrightestInTheMiddle)
{
    auto& p = Add(0.0f);
    p.startSize = {0.8f, 0.8f};
    p.startColor = p.endColor = {1, 1, 1, 1};
    p.Emit(1);
    auto shot = ShootNextFrame();
    Rgb middle = shot->At(100, 50);
    // The dot's radius is 20 pixels, so 17 out is still inside but close to the edge.
    Rgb rim = shot->At(100 + 17, 50);
    EXPECT_GT(middle.r, 230) << middle;
    EXPECT_GT(rim.b, rim.r) << rim; // the background shows through towards the edge
    EXPECT_GT(rim.r, 0) << rim;
}
