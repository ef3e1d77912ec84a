/*
 * Checks how slow motion spends its budget of real seconds and how the lightning bolt draws
 * itself. Both fixtures register a scene, load it at once and keep raw pointers to the components
 * they created, so Open has to run before a test touches them and again after a restart. The slow
 * motion tests press start or stop, let frames pass and read the clock, text and button; the bolt
 * tests read the points and sheet offset left in the line renderer.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/TexturedLineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/timefreeze/LighteningScript.h"
#include "game/match/timefreeze/TimeFreeze.h"
#include "support/TestApp.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Supplies the answers the component asks of the rest of the game. The fields are public so that a
// test can change an answer while the component holds the same shared object.
class FakeFreezeLinks final : public game::TimeFreezeLinks
{
public:
    float paused = 1.0f;
    int slowdown = 0;
    bool unlimited = false;
    float PausedTimeScale() const override { return paused; }
    float ButtonOpacity() const override { return 0.7f; }
    int SlowdownLevel() const override { return slowdown; }
    bool UnlimitedFreeze() const override { return unlimited; }
};

/// Slow motion with its button, text and sounds; frames of 1/120 s of real time.
class SlowMotion : public ::testing::Test
{
protected:
    static constexpr int k_level = 2;

    // The scene function reads `links` when the scene is built, so a test must fill in or replace
    // the fake before calling this.
    void Open(float baseSeconds = 3.0f, bool handUnlimited = false)
    {
        app.world().scenes().Register(
            k_level, "Level",
            [this, baseSeconds, handUnlimited](engine::Scene& scene)
            {
                game::TimeFreeze::Setup setup;
                setup.tuning = {baseSeconds, k_scale, handUnlimited};
                setup.links = links;
                text = &scene.CreateGameObject("Text").AddComponent<engine::ui::Text>();
                setup.text_FreezeTime = text;
                setup.obj_TimeFreezeButton = &scene.CreateGameObject("Button");
                image = &setup.obj_TimeFreezeButton->AddComponent<engine::ui::Image>();
                setup.sprRend_TimFrButton = image;
                setup.timeSlow_In = &scene.CreateGameObject("In").AddComponent<engine::AudioSource>();
                setup.timeSlow_Out = &scene.CreateGameObject("Out").AddComponent<engine::AudioSource>();
                freeze =
                    &scene.CreateGameObject("TimeFreeze").AddComponent<game::TimeFreeze>(std::move(setup));
            });
        // LoadScene alone leaves the load pending; ApplyPendingLoad builds the scene and thereby
        // sets the pointers the tests use.
        app.world().scenes().LoadScene(k_level);
        app.world().ApplyPendingLoad();
    }
    engine::Time& clock() { return app.world().time(); }
    /// Real seconds of frames.
    void Seconds(double seconds) { app.Frames(static_cast<int>(seconds * 120.0 + 0.5), 1.0 / 120.0); }

    static constexpr float k_scale = 0.35f;
    testing_support::TestApp app;
    std::shared_ptr<FakeFreezeLinks> links = std::make_shared<FakeFreezeLinks>();
    game::TimeFreeze* freeze = nullptr;
    engine::ui::Text* text = nullptr;
    engine::ui::Image* image = nullptr;
};

// For levels 0, 1 and 4 the budget comes to 3, 4 and 7 real seconds. With level 0 the checks fall
// at 2.95 and 3.05 seconds, which lets the end be six frames early or late.
TEST_F(SlowMotion, TheBaseBudgetGivesThatManyRealSecondsAndEachLevelOneMore)
{
    for (const int level : {0, 1, 4})
    {
        SCOPED_TRACE(level);
        app.Restart();
        links = std::make_shared<FakeFreezeLinks>();
        links->slowdown = level;
        Open(3.0f);
        const double expected = 3.0 + level;
        EXPECT_EQ(text->GetText(), game::TimeFreeze::BudgetText(static_cast<float>(expected)));
        freeze->TimeFreeze_Start();
        EXPECT_FLOAT_EQ(clock().TimeScale(), k_scale);
        Seconds(expected - 0.05);
        EXPECT_TRUE(freeze->isFreeze) << "ended before its real seconds";
        Seconds(0.1);
        EXPECT_FALSE(freeze->isFreeze);
        EXPECT_FLOAT_EQ(clock().TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(clock().FixedDeltaTime(), game::TimeFreeze::k_normalStep);
        EXPECT_TRUE(freeze->isNoFreezes) << "the spent budget retires the button";
    }
}

TEST_F(SlowMotion, TheTextStartsAtThreeSecondsAndCountsRealSeconds)
{
    Open(3.0f);
    EXPECT_EQ(text->GetText(), "3.0s");
    freeze->TimeFreeze_Start();
    Seconds(1.0);
    EXPECT_EQ(text->GetText(), "2.0s");
    // Paused: the time scale is 0, the kept one gives real seconds.
    links->paused = clock().TimeScale();
    // The kept scale, 0.35, has to be read before this line, otherwise it would be 0 as well.
    clock().SetTimeScale(0.0f);
    Seconds(2.0);
    EXPECT_EQ(text->GetText(), "2.0s") << "the pause neither spends the budget nor changes the text";
    clock().SetTimeScale(links->paused);
    Seconds(0.5);
    EXPECT_EQ(text->GetText(), "1.5s");
}

// The fixed step shrinks with the time scale: 0.35 scaled seconds divided by steps of 0.35 of the
// normal length still give about 100 steps per real second. The tolerance of one covers a step
// that falls just outside the measured second.
TEST_F(SlowMotion, StepsPerRealSecondStayTheSame)
{
    Open(3.0f);
    const auto stepsInOneSecond = [this]
    {
        const std::uint64_t before = clock().FixedStepCount();
        Seconds(1.0);
        return clock().FixedStepCount() - before;
    };
    const auto normal = stepsInOneSecond();
    freeze->TimeFreeze_Start();
    EXPECT_FLOAT_EQ(clock().FixedDeltaTime(), k_scale * game::TimeFreeze::k_normalStep);
    const auto slowed = stepsInOneSecond();
    EXPECT_NEAR(static_cast<double>(slowed), static_cast<double>(normal), 1.0);
    EXPECT_NEAR(static_cast<double>(normal), 100.0, 1.0);
}

// One of the three seconds is spent, five pass at normal speed at no cost, and two remain: still
// frozen after 1.9, over after 2.1.
TEST_F(SlowMotion, StoppingByTheButtonKeepsTheRestOfTheBudget)
{
    Open(3.0f);
    freeze->TimeFreeze_StartOrStop();
    Seconds(1.0);
    freeze->TimeFreeze_StartOrStop();
    EXPECT_FALSE(freeze->isFreeze);
    EXPECT_FALSE(freeze->isNoFreezes);
    Seconds(5.0);
    freeze->TimeFreeze_StartOrStop();
    Seconds(1.9);
    EXPECT_TRUE(freeze->isFreeze) << "two real seconds were left";
    Seconds(0.2);
    EXPECT_FALSE(freeze->isFreeze);
}

TEST_F(SlowMotion, AnExhaustedButtonDoesNothingUntilMoreIsGiven)
{
    Open(1.0f);
    freeze->TimeFreeze_Start();
    Seconds(1.2);
    ASSERT_TRUE(freeze->isNoFreezes);
    freeze->TimeFreeze_StartOrStop();
    EXPECT_FALSE(freeze->isFreeze);
    EXPECT_FLOAT_EQ(clock().TimeScale(), 1.0f);
    EXPECT_FALSE(image->Enabled());
    freeze->GetAdditionalFreeze(k_scale * 2.0f);
    EXPECT_TRUE(image->Enabled());
    // The expected alpha is the fake's ButtonOpacity; the amount given above also comes to 0.7,
    // but is unrelated.
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.7f);
    freeze->TimeFreeze_Start();
    EXPECT_TRUE(freeze->isFreeze);
}

TEST_F(SlowMotion, AnUnlimitedBudgetNeverCountsDownNorRetires)
{
    for (const bool byPreference : {true, false})
    {
        app.Restart();
        links = std::make_shared<FakeFreezeLinks>();
        links->unlimited = byPreference;
        // Exactly one of the two switches is on in each pass, so either alone must lift the limit,
        // here for ten times the base budget.
        Open(1.0f, !byPreference);
        EXPECT_TRUE(freeze->timFr);
        freeze->TimeFreeze_Start();
        Seconds(10.0);
        EXPECT_TRUE(freeze->isFreeze);
        EXPECT_FALSE(freeze->isNoFreezes);
        EXPECT_EQ(text->GetText(), "1.0s");
    }
}

/// The bolt on its own.
class Bolt : public ::testing::Test
{
protected:
    void Open()
    {
        app.world().scenes().Register(2, "Level",
                                      [this](engine::Scene& scene)
                                      {
                                          engine::GameObject& sky = scene.CreateGameObject("Lightning");
                                          sky.transform().SetPosition({0.0f, 40.0f});
                                          line = &sky.AddComponent<engine::TexturedLineRenderer>();
                                          bolt = &sky.AddComponent<game::LighteningScript>(line);
                                          target = &scene.CreateGameObject("Head").transform();
                                          target->SetPosition({3.0f, -12.0f});
                                      });
        app.world().scenes().LoadScene(2);
        app.world().ApplyPendingLoad();
        bolt->target = target;
        bolt->skyOffsetX = 0.0f;
    }
    testing_support::TestApp app;
    engine::TexturedLineRenderer* line = nullptr;
    game::LighteningScript* bolt = nullptr;
    engine::Transform* target = nullptr;
};

// The sky object stands at x 0, yet with no sky offset the top point takes the head's x of 3 and
// only its height of 40 from the sky. The second point is the head itself.
TEST_F(Bolt, TwoPointsMakeAStraightLineFromTheSkyToTheHead)
{
    Open();
    bolt->points = 2;
    bolt->LightningOn();
    app.Frames(1);
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_FLOAT_EQ(line->points[0].x, 3.0f);
    EXPECT_FLOAT_EQ(line->points[0].y, 40.0f);
    EXPECT_FLOAT_EQ(line->points[1].x, 3.0f);
    EXPECT_FLOAT_EQ(line->points[1].y, -12.0f);
}

TEST_F(Bolt, InnerPointsJitterWithinTheirShareOfTheLength)
{
    Open();
    bolt->points = 5;
    bolt->LightningOn();
    // The most a point may stray on either axis. The vertical run is 40 + 12 = 52 and is shared
    // among five points, while the straight line has four gaps, which puts the inner points at
    // heights 27, 14 and 1.
    const float m = 52.0f * bolt->pointsDisplacement / 5.0f;
    // A perfectly straight bolt would keep within the limits below too, so at least one sideways
    // shift has to be seen.
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame)
    {
        app.Frames(1);
        ASSERT_EQ(line->points.size(), 5u);
        for (int k = 1; k < 4; ++k)
        {
            const float straightY = 40.0f - 52.0f * static_cast<float>(k) / 4.0f;
            const engine::Vec2 p = line->points[static_cast<std::size_t>(k)];
            EXPECT_LE(std::fabs(p.x - 3.0f), m + 1e-4f);
            EXPECT_LE(std::fabs(p.y - straightY), m + 1e-4f);
            moved |= std::fabs(p.x - 3.0f) > 1e-3f;
        }
    }
    EXPECT_TRUE(moved) << "the bolt never jittered";
}

// Cells of 0.5 by 0.125 give two columns and eight rows, hence 16 frames, counted along a row
// first: frame 3 is 3 % 2 = 1 across and 3 / 2 = 1 down.
TEST_F(Bolt, SheetFramesStepInOrderAcrossTheSheet)
{
    Open();
    EXPECT_EQ(bolt->frameCount, 16);
    EXPECT_FLOAT_EQ(line->uvScale.x, 0.5f);
    EXPECT_FLOAT_EQ(line->uvScale.y, 0.125f);
    EXPECT_FLOAT_EQ(bolt->FrameOffset(3).x, 0.5f);
    EXPECT_FLOAT_EQ(bolt->FrameOffset(3).y, 0.125f);
    bolt->LightningOn();
    app.Frames(1);
    const engine::Vec2 first = line->uvOffset;
    app.Frames(1);
    // Folds both offsets into one number that differs between cells: frame 1 gives 0.5 and frame 2
    // gives 0 + 1.25.
    EXPECT_NE(line->uvOffset.x + 10.0f * line->uvOffset.y, first.x + 10.0f * first.y);
    bolt->LightningOff();
    EXPECT_FALSE(bolt->run);
    EXPECT_FALSE(line->Enabled());
}

} // namespace
