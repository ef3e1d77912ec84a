/*
 * Checks the weather that comes with the stored stands, how strongly it rains under each graphics
 * setting, and the swap between dry and wet ground. Most tests open the real level through Open
 * and read the state of the built objects. Those that need a ball or a ground of their own set
 * `beforeStadium` first, which makes the fixture build the stadium part alone. The rain can then
 * be changed through SetRain_On, SetRain_Off or the toggle, and flags, effect, splashes and ground
 * must follow together.
 */
#include "StadiumLevel.h"
#include "engine/anim/Animator.h"
#include "engine/log/Logger.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using stadium_test::StadiumLevel;

class Weather : public StadiumLevel
{
protected:
    bool Raining() const { return built.rainEffect->gameObject().ActiveSelf(); }
    bool Snowing() const { return built.snow->ActiveSelf(); }
    // The search starts at the sky's top, so an effect without particles reports that height.
    // Tests check the particle count first to tell the two apart.
    float LowestParticle(const engine::ParticleSystem& effect) const
    {
        float lowest = layout().top;
        for (const auto& p : effect.Particles())
        {
            lowest = std::min(lowest, p.position.y);
        }
        return lowest;
    }
};

// What one number of stands must bring. Rain and snow are separate flags because stands 4 have
// both at once.
struct StandsCase
{
    int tribunes;
    bool rain;
    bool snow;
    bool banners;
};

class WeatherByStands : public Weather, public ::testing::WithParamInterface<StandsCase>
{
};

TEST_P(WeatherByStands, TheStandsBringTheirWeatherAndBanners)
{
    const StandsCase& c = GetParam();
    Open(0, c.tribunes);
    // Lets the behaviours run their first update, so the checks see the state that play starts
    // with.
    Frames(1);
    EXPECT_EQ(Raining(), c.rain);
    EXPECT_EQ(built.rain->isRainThisGame, c.rain);
    EXPECT_EQ(built.rain->isRain, c.rain);
    EXPECT_EQ(built.rainOnGrass->ActiveSelf(), c.rain) << "splashes and wet sheen";
    EXPECT_EQ(Snowing(), c.snow);
    EXPECT_EQ(built.bannerGroup1->ActiveSelf(), c.banners);
    EXPECT_EQ(built.bannerGroup2->ActiveSelf(), c.banners);
    EXPECT_EQ(built.bannersAnim->Enabled(), c.banners);
    EXPECT_EQ(built.flashes->ActiveSelf(), c.banners) << "the empty stands have no flashes either";
    // The stands show their own picture.
    EXPECT_NE(built.stands->GetTexture(), nullptr);
    EXPECT_TRUE(built.sky->_tribunes[static_cast<std::size_t>(c.tribunes)].spr_tribunes.Painted());
    // Only the stands in use may have been painted; the other pictures must still be waiting for
    // their first use.
    for (int other = 0; other < game::StadiumsContent::k_tribunesCount; ++other)
    {
        EXPECT_EQ(built.sky->_tribunes[static_cast<std::size_t>(other)].spr_tribunes.Painted(),
                  other == c.tribunes);
    }
}

// Covers each stored number from 0 to 5. Stands 0 are the only ones without banners and flashes.
INSTANTIATE_TEST_SUITE_P(AllStands, WeatherByStands,
                         ::testing::Values(StandsCase{0, false, false, false},
                                           StandsCase{1, true, false, true}, StandsCase{2, false, true, true},
                                           StandsCase{3, false, false, true}, StandsCase{4, true, true, true},
                                           StandsCase{5, false, false, true}),
                         [](const ::testing::TestParamInfo<StandsCase>& info)
                         { return "Stands" + std::to_string(info.param.tribunes); });

struct GraphCase
{
    const char* name;
    // Without a value the key is deleted before the level opens, which is not the same as storing
    // 0, the low setting.
    std::optional<int> graph;
    float intensity;
};

class RainByGraphics : public Weather, public ::testing::WithParamInterface<GraphCase>
{
};

TEST_P(RainByGraphics, TheGraphicsSettingSetsTheRainsIntensity)
{
    const GraphCase& c = GetParam();
    Open(0, 1, c.graph);
    // No frame has run yet, so the intensity must already be set while the level is built.
    EXPECT_FLOAT_EQ(built.rain->rainIntensity, c.intensity);
    EXPECT_FLOAT_EQ(built.rainEffect->intensity, c.intensity);
}

// 7 is no known setting and leaves the starting 0.3 in place. A missing key gives 0.3 as well, the
// same as the medium setting.
INSTANTIATE_TEST_SUITE_P(Settings, RainByGraphics,
                         ::testing::Values(GraphCase{"Low", 0, 0.2f}, GraphCase{"Medium", 1, 0.3f},
                                           GraphCase{"High", 2, 0.5f},
                                           GraphCase{"OtherKeepsTheStart", 7, 0.3f},
                                           GraphCase{"MissingTakesTheStoresDefault", std::nullopt, 0.3f}),
                         [](const ::testing::TestParamInfo<GraphCase>& info) { return info.param.name; });

TEST_F(Weather, DryStandsHaveNoRainToReapplyWhenTheGraphicsChange)
{
    Open(0, 3, 1);
    EXPECT_FALSE(built.rain->isRain);
    // Medium graphics would mean 0.3 in the rain, so 0 shows that the setting alone does not start
    // any.
    EXPECT_FLOAT_EQ(built.rainEffect->intensity, 0.0f);
}

TEST_F(Weather, RainOfTheStandsFollowsANewGraphicsSetting)
{
    // The rain came with the stands, not with the toggle: the graphics switch must still find it
    // (it re-applies the rain while `isRain` is set) and change its intensity.
    Open(0, 4, 0);
    ASSERT_TRUE(built.rain->isRain);
    // The level opened on the low setting, where rain has 0.2. SetRain_On has to read the stored
    // value again to arrive at 0.5.
    prefs().SetInt(game::PrefKeys::k_graph, 2);
    if (built.rain->isRain)
    {
        built.rain->SetRain_On();
    }
    EXPECT_FLOAT_EQ(built.rainEffect->intensity, 0.5f);
}

TEST_F(Weather, TheToggleSwitchesTheRainTheOtherWayAndSaysSo)
{
    Open(0, 3);
    // Starts after Open, so only messages from the two toggles are captured.
    engine::ScopedLogCapture log;
    built.rain->SetRain_On_Off();
    EXPECT_TRUE(Raining());
    EXPECT_TRUE(built.rain->isRain);
    EXPECT_TRUE(built.rainOnGrass->ActiveSelf());
    EXPECT_FLOAT_EQ(built.rainEffect->intensity, 0.3f);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Log, "Rain On = True"));
    built.rain->SetRain_On_Off();
    EXPECT_FALSE(Raining());
    EXPECT_FALSE(built.rain->isRain);
    EXPECT_FALSE(built.rainOnGrass->ActiveSelf());
    // Switching off also takes the intensity down to 0, besides hiding the effect.
    EXPECT_FLOAT_EQ(built.rainEffect->intensity, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Log, "Rain On = False"));
}

TEST_F(Weather, TheFirstToggleInTheRainStopsIt)
{
    Open(0, 1);
    ASSERT_TRUE(Raining());
    // A toggle with a memory of its own, starting at off, would switch the rain on again here and
    // seem to do nothing.
    built.rain->SetRain_On_Off();
    EXPECT_FALSE(Raining()) << "the toggle follows the rain of the stands";
}

TEST_F(Weather, RainSwapsTheDryGroundForAWetOneInItsPlace)
{
    Open(0, 1);
    ASSERT_NE(built.wetGround, nullptr);
    // Both members point to the same object, so switching one ground switches it for heads and
    // ball alike.
    EXPECT_EQ(built.wetGround4Ball, built.wetGround) << "one ground for heads and ball, one wet twin";
    EXPECT_FALSE(ground->ActiveSelf());
    EXPECT_TRUE(built.wetGround->ActiveSelf());
    EXPECT_EQ(built.wetGround->Layer(), ground->Layer());
    const auto* wet = built.wetGround->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(wet, nullptr);
    // Size, position and layer must match the dry box, so that the surface stays at the same
    // height and on the same layer. Friction is what the wet ground sets for itself.
    EXPECT_EQ(wet->Size(), groundBox->Size());
    EXPECT_EQ(built.wetGround->transform().Position(), ground->transform().Position());
    EXPECT_FLOAT_EQ(wet->Friction(), layout().rain.wetFriction);
    // The swap goes both ways: exactly one of the two grounds is active before and after.
    built.rain->SetRain_Off();
    EXPECT_TRUE(ground->ActiveSelf());
    EXPECT_FALSE(built.wetGround->ActiveSelf());
}

TEST_F(Weather, ABallRestingOnTheGroundStaysUpWhenTheRainComesAndGoes)
{
    engine::Rigidbody2D* ball = nullptr;
    // Must be set before Open, since the fixture looks at it while the scene loads to decide which
    // level to build.
    beforeStadium = [&](engine::Scene& scene)
    {
        engine::GameObject& object = scene.CreateGameObject("Ball");
        // The ball has radius 1 and its centre starts 1 above the ground top, so it touches the
        // ground without overlapping it.
        object.transform().SetPosition({pitch().centreX, pitch().groundTopY + 1.0f});
        ball = &object.AddComponent<engine::Rigidbody2D>();
        object.AddComponent<engine::CircleCollider2D>(1.0f);
    };
    Open(0, 3);
    // One second to settle, so that later differences come from the ground swap and not from the
    // landing.
    Frames(60);
    const float resting = ball->Position().y;
    ASSERT_NEAR(resting, pitch().groundTopY + 1.0f, 0.05f);
    // Four toggles give on, off, on, off, which is two swaps in each direction. The 30 frames
    // after each one give a ball without support half a second to fall.
    for (int i = 0; i < 4; ++i)
    {
        built.rain->SetRain_On_Off();
        Frames(30);
        EXPECT_NEAR(ball->Position().y, resting, 0.05f) << "toggle " << i;
    }
}

TEST_F(Weather, AGroundNotMadeOfBoxesAloneStaysInTheRainAndSaysSo)
{
    // Such a ground gets no wet twin; hiding it would drop heads and ball through the pitch.
    const std::vector<std::pair<const char*, std::function<void(engine::GameObject&)>>> grounds{
        {"EdgeGround",
         [this](engine::GameObject& g)
         {
             // An edge across the full width at the ground top, with no box in it at all.
             g.AddComponent<engine::EdgeCollider2D>(std::vector<engine::Vec2>{
                 {pitch().leftEdgeX, pitch().groundTopY}, {pitch().rightEdgeX, pitch().groundTopY}});
         }},
        {"MixedGround",
         [](engine::GameObject& g)
         {
             // One box is not enough: the circle beside it already rules out a wet twin.
             g.AddComponent<engine::BoxCollider2D>(engine::Vec2{10.0f, 1.0f});
             g.AddComponent<engine::CircleCollider2D>(1.0f);
         }},
    };
    for (const auto& [name, addColliders] : grounds)
    {
        // The init-captures give the structured bindings names that the lambda may capture, which
        // C++17 does not allow directly. They refer to this round's entry, and the function is
        // replaced before the next Open.
        beforeStadium = [&, &name = name, &addColliders = addColliders](engine::Scene& scene)
        {
            // The fixture hands this object to the stadium as dry ground in place of its own box.
            otherDryGround = &scene.CreateGameObject(name);
            addColliders(*otherDryGround);
        };
        engine::ScopedLogCapture log;
        Open(0, 1);
        EXPECT_TRUE(Raining()) << name;
        EXPECT_EQ(built.wetGround, nullptr) << name;
        // Rain is on and the dry ground is still active, the reverse of the usual swap.
        EXPECT_TRUE(otherDryGround->ActiveSelf()) << name;
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning,
                                 "\"" + std::string(name) + "\" is not made of box colliders alone"));
    }
}

TEST_F(Weather, RainAndSnowAlreadyFillTheSkyWhenTheMatchOpens)
{
    Open(0, 4);
    // No frame has run: the weather was prewarmed when it was shown.
    ASSERT_GT(built.rainEffect->ParticleCount(), 0);
    // Particles that had only just started would still be near the sky's top, so one within 5 m of
    // the ground shows that earlier fall was simulated.
    EXPECT_LT(LowestParticle(*built.rainEffect), pitch().groundTopY + 5.0f);
    const auto* snow = built.snow->GetComponent<engine::ParticleSystem>();
    ASSERT_GT(snow->ParticleCount(), 0);
    EXPECT_LT(LowestParticle(*snow), pitch().groundTopY + 5.0f);
}

TEST_F(Weather, DropsReachTheGroundAcrossThePitchBeforeTheyEnd)
{
    // The high setting gives the strongest rain and so the most drops to measure. The 120 frames
    // are two seconds of it.
    Open(0, 1, 2);
    Frames(120);
    const engine::ParticleSystem& drops = *built.rainEffect;
    ASSERT_GT(drops.ParticleCount(), 100);
    // The limits start far outside the pitch and the wrong way round. If no drop gets near the
    // ground they stay there, and both checks below fail.
    float leftmost = 1e9f;
    float rightmost = -1e9f;
    for (const auto& p : drops.Particles())
    {
        // A drop alive near the ground top, anywhere across the pitch.
        if (p.position.y < pitch().groundTopY + 10.0f)
        {
            leftmost = std::min(leftmost, p.position.x);
            rightmost = std::max(rightmost, p.position.x);
        }
    }
    EXPECT_LT(leftmost, pitch().leftEdgeX + 10.0f);
    EXPECT_GT(rightmost, pitch().rightEdgeX - 10.0f);
    // Each drop lives at least as long as its fall to the ground top takes.
    const float fallTime = (layout().top - pitch().groundTopY) / -layout().rain.velocityMax.y;
    // velocityMax.y is the negative speed nearest to 0, so it belongs to the slowest drop. With a
    // fall of 12 m at -8 m/s, for example, the shortest lifetime would have to be at least 12 / 8
    // = 1.5 s, or drops would vanish in the air.
    EXPECT_GE(drops.lifetime.min, fallTime);
}

} // namespace
