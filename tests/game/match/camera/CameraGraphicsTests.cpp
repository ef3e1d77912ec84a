// The graphics setting held by the level camera: its cycle, where it is kept, its indicator, and the
// ball's fire trail that it shows whatever the level.

#include "CameraFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/match/stadium/RainManager.h"

#include <vector>

namespace
{

using camera_test::CameraFixture;

float IndicatorX(const game::CameraSize& camera)
{
    return camera.rTr_Circle->AnchoredPosition().x;
}

// Stops are centred on level 1: level 0 lies one stop to the left, level 1 at 0 and level 2 one
// stop to the right.
float StopX(int level)
{
    return (static_cast<float>(level) - 1.0f) * game::k_graphicsStop;
}

TEST_F(CameraFixture, ButtonCyclesTheLevelsStoresThemAndMovesTheIndicator)
{
    Open();
    ASSERT_EQ(camera->graphics, 1);

    std::vector<int> seen;
    for (int press = 0; press < 4; ++press)
    {
        buttons.graphicsButton->Press(engine::k_mousePointer);
        buttons.graphicsButton->Release(engine::k_mousePointer, true);
        Frames(1);
        seen.push_back(camera->graphics);
        // The fallback of -1 equals no level, so an entry that was never stored fails here.
        EXPECT_EQ(prefs().GetInt(game::PrefKeys::k_graph, -1), camera->graphics);
        EXPECT_FLOAT_EQ(IndicatorX(*camera), StopX(camera->graphics)) << "after press " << press;
    }
    // Counted from the opening level 1; the fourth press repeats the first, which shows the cycle
    // closing after three levels.
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1, 2}));
}

TEST_F(CameraFixture, AnOutOfRangeStoredLevelCyclesBackToZero)
{
    // Level 7 tells two rules apart: a plain (7 + 1) % 3 would give 2, while the test wants 0.
    Open(1, 2.0f, 7);

    camera->SetGraphics(0);

    EXPECT_EQ(camera->graphics, 0);
    EXPECT_EQ(prefs().GetInt(game::PrefKeys::k_graph, -1), 0);
}

TEST_F(CameraFixture, IndicatorStartsAtTheStoredLevel)
{
    Open(1, 2.0f, 2);
    Frames(1);

    EXPECT_EQ(camera->graphics, 2);
    EXPECT_FLOAT_EQ(IndicatorX(*camera), StopX(2));
}

TEST_F(CameraFixture, EveryLevelShowsTheFireTrailInsteadOfTheLine)
{
    Open(1, 2.0f, 0);
    // The creation set-up turned the fixture's line on and fire trail off round.
    EXPECT_FALSE(ball.trail->Enabled());
    EXPECT_TRUE(ball.fireTrail->ActiveSelf());

    for (int press = 0; press < game::CameraSize::k_graphicsLevels; ++press)
    {
        // Both objects are put back into the wrong state before each change, so the checks pass
        // only if this very call switched them.
        ball.trail->SetEnabled(true);
        ball.fireTrail->SetActive(false);
        camera->SetGraphics(0);
        EXPECT_FALSE(ball.trail->Enabled()) << "level " << camera->graphics;
        EXPECT_TRUE(ball.fireTrail->ActiveSelf()) << "level " << camera->graphics;
    }
}

TEST_F(CameraFixture, EveryGraphicsChangeReappliesTheRain)
{
    Open();
    EXPECT_EQ(links.rainCalls, 1) << "the creation set-up";

    camera->SetGraphics(0);
    camera->SetGraphics(0);

    // One call from the creation set-up plus one for each of the two changes.
    EXPECT_EQ(links.rainCalls, 3);
}

TEST_F(CameraFixture, NewLevelSetsTheIntensityOfARainThatIsOn)
{
    // Filled in by the callback while Open() builds the scene, so it may be used only after Open()
    // returns.
    game::RainManager* rain = nullptr;
    Open(1, 2.0f, 1,
         [&rain](engine::Scene& scene, game::LevelObjects& built)
         {
             rain = &scene.CreateGameObject("Rain").AddComponent<game::RainManager>();
             built.pitch.stadium.rain = rain;
         });
    // The rain must already be on, at the medium intensity of level 1, so that the rise to high
    // can come only from the level change.
    rain->SetRain_On();
    ASSERT_TRUE(rain->isRain);
    ASSERT_FLOAT_EQ(rain->rainIntensity, game::RainManager::k_mediumIntensity);

    camera->SetGraphics(0);

    EXPECT_FLOAT_EQ(rain->rainIntensity, game::RainManager::k_highIntensity);
}

} // namespace
