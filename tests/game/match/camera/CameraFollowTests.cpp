// The level camera: zoom table, pitch edges, the home stand after a goal or break, the tilt, and the
// links through which the clock and the human's controller reach it.

#include "CameraFixture.h"
#include "engine/ui/Button.h"
#include "game/match/clock/ClockLinks.h"
#include "game/match/level/Markers.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/player/PlayerLinks.h"

#include <algorithm>
#include <limits>
#include <string>

namespace
{

using camera_test::CameraFixture;

constexpr float k_tol = 1e-3f;

// ---------------------------------------------------------------------------------------------
// Zoom table

struct ZoomCase
{
    // Becomes part of the test's name through the suite's name function, so googletest needs it
    // unique and made only of letters, digits and underscores.
    std::string name;
    int size;
    float aspect;
    float halfHeight;
    float left;
    float right;
    float top; ///< NaN: as before the call
    float y;
};

class CameraZoom : public CameraFixture, public ::testing::WithParamInterface<ZoomCase>
{
};

TEST_P(CameraZoom, SetsHalfHeightEdgesAndHeight)
{
    const ZoomCase& c = GetParam();
    // Opened far, so that a near call has something to change and a far call keeps the top edge.
    Open(0, c.aspect);
    // No zoom in the table yields 99, so finding it afterwards proves that the call left the top
    // edge alone.
    camera->topCamEdge = 99.0f;
    progress->doCh = false;
    const float homeX = camera->camDefPos.x;

    camera->SetCameraSize(c.size);

    EXPECT_NEAR(view->OrthographicSize(), c.halfHeight, k_tol);
    EXPECT_NEAR(camera->leftCamEdge, c.left, k_tol);
    EXPECT_NEAR(camera->rightCamEdge, c.right, k_tol);
    EXPECT_NEAR(camera->topCamEdge, std::isnan(c.top) ? 99.0f : c.top, k_tol);
    EXPECT_NEAR(CameraPosition().y, c.y, k_tol);
    // The home position takes the new height and keeps its x.
    EXPECT_NEAR(camera->camDefPos.y, c.y, k_tol);
    EXPECT_FLOAT_EQ(camera->camDefPos.x, homeX);
    EXPECT_EQ(progress->_camera, c.size);
    EXPECT_TRUE(progress->doCh);
    ASSERT_EQ(camera->obj_CamButtons.size(), 2u);
    EXPECT_EQ(camera->obj_CamButtons[0]->ActiveSelf(), c.size == 0);
    EXPECT_EQ(camera->obj_CamButtons[1]->ActiveSelf(), c.size == 1);
}

// NaN is not equal even to itself, so the test has to ask std::isnan and cannot compare with
// k_unchanged.
constexpr float k_unchanged = std::numeric_limits<float>::quiet_NaN();

// The side edges close in evenly as the screen widens. For the far zoom the left edge goes from
// -49.83 at 16:9 to -43.66 at 2, which is 27.78 per unit of aspect; for the near zoom it goes from
// -66.22 at 4:3 to -49.18 at 2, which is 25.56 per unit. The near top edge rises by 2.78 per unit:
// 15.98667 + 2/3 of 2.78 = 17.84.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraZoom,
    ::testing::Values(ZoomCase{"FarAtAspect2", 0, 2.0f, 28.42f, -43.66f, 3.61f, k_unchanged, 13.6f},
                      ZoomCase{"NearAtAspect2", 1, 2.0f, 25.0f, -49.18f, 9.18f, 17.84f, 10.4f},
                      ZoomCase{"FarAtSixteenByNine", 0, 16.0f / 9.0f, 28.42f, -49.8333f, 9.7833f, k_unchanged,
                               13.6f},
                      ZoomCase{"NearAtFourByThree", 1, 4.0f / 3.0f, 25.0f, -66.22f, 26.22f, 15.98667f, 10.4f},
                      // An unknown setting keeps the far zoom it had and drops the camera to y 0.
                      ZoomCase{"UnknownSetting", 2, 2.0f, 28.42f, -43.66f, 3.61f, k_unchanged, 0.0f}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

TEST_F(CameraFixture, CreationAppliesTheStoredZoomAndHomesAtTheStartX)
{
    Open();

    EXPECT_EQ(camera->cameraSize, 1);
    EXPECT_FLOAT_EQ(view->OrthographicSize(), 25.0f);
    EXPECT_FLOAT_EQ(camera->camDefPos.x, tuning().cameraSize.startX);
    EXPECT_FLOAT_EQ(camera->camDefPos.y, 10.4f);
    EXPECT_FALSE(camera->obj_CamButtons[0]->ActiveSelf());
    EXPECT_TRUE(camera->obj_CamButtons[1]->ActiveSelf());
}

TEST_F(CameraFixture, ZoomButtonsSwitchTheSettingAndItIsSaved)
{
    Open();

    // The level opens with the stored zoom 1, so a 0 afterwards can only come from the button. The
    // store is read after one more frame, with a fallback of -1 that cannot pass for the expected
    // 0.
    buttons.farButton->Press(engine::k_mousePointer);
    buttons.farButton->Release(engine::k_mousePointer, true);
    Frames(1);

    EXPECT_EQ(camera->cameraSize, 0);
    EXPECT_FLOAT_EQ(view->OrthographicSize(), 28.42f);
    EXPECT_EQ(prefs().GetInt(game::PrefKeys::k_camera, -1), 0);
}

// ---------------------------------------------------------------------------------------------
// Edges

struct EdgeCase
{
    std::string name;
    engine::Vec2 player;
    engine::Vec2 ball;
    /// Where the camera settles.
    engine::Vec2 settles;
};

class CameraEdges : public CameraFixture, public ::testing::WithParamInterface<EdgeCase>
{
};

// On a wide screen the near zoom's edges close in: x within [-49.18, 9.18], the y target at most 17.84
// and at least 10, however far the action goes.
TEST_P(CameraEdges, NearZoomAtAspect2StaysWithinThePitch)
{
    const EdgeCase& c = GetParam();
    Open();
    PastOpening();
    Place(c.player, c.ball);

    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    // 600 frames of 1/60 s make 10 s. The extremes are taken on every frame, so an overshoot on
    // the way fails too, while the resting place is checked only at the end.
    for (int frame = 0; frame < 600; ++frame)
    {
        Frames(1);
        minX = std::min(minX, CameraPosition().x);
        maxX = std::max(maxX, CameraPosition().x);
        maxY = std::max(maxY, CameraPosition().y);
    }

    EXPECT_GE(minX, -49.18f - k_tol);
    EXPECT_LE(maxX, 9.18f + k_tol);
    EXPECT_LE(maxY, 17.84f + k_tol);
    EXPECT_NEAR(CameraPosition().x, c.settles.x, 0.01f);
    EXPECT_NEAR(CameraPosition().y, c.settles.y, 0.01f);
}

// MidHeight settles halfway between the player's 12 and the ball's 16. The same midpoint would be
// 50 in HighUp and -12.5 in FarLeft and FarRight, so there the top edge of 17.84 and the floor of
// 10 decide.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraEdges,
    ::testing::Values(EdgeCase{"FarLeft", {-95.0f, -12.0f}, {-98.0f, -13.0f}, {-49.18f, 10.0f}},
                      EdgeCase{"FarRight", {55.0f, -12.0f}, {58.0f, -13.0f}, {9.18f, 10.0f}},
                      EdgeCase{"HighUp", {-20.0f, 40.0f}, {-20.0f, 60.0f}, {-20.0f, 17.84f}},
                      EdgeCase{"MidHeight", {-20.0f, 12.0f}, {-20.0f, 16.0f}, {-20.0f, 14.0f}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST_F(CameraFixture, TargetStaysWithinHalfAHeightOfTheBall)
{
    // Near zoom at 16:9: edges at about -54.86 and 14.86, so the ball's reach (25 m) binds first.
    Open(1, 16.0f / 9.0f);
    PastOpening();
    Place({40.0f, -12.0f}, {-20.0f, -12.0f});

    Seconds(8.0);

    // Halfway between player and ball is x 10, which also lies inside both edges, so the result of
    // 5 shows the ball's reach at work: -20 plus the near zoom's half height of 25.
    EXPECT_NEAR(CameraPosition().x, -20.0f + 25.0f, 0.01f);
}

TEST_F(CameraFixture, FarZoomHoldsItsHeight)
{
    Open(0, 16.0f / 9.0f);
    PastOpening();
    Place({-20.0f, 30.0f}, {-20.0f, 30.0f});

    Frames(1);

    // While following, the far zoom holds 13.608, slightly above the 13.6 that SetCameraSize
    // gives; k_tol is 0.001, so the test tells them apart. The action at y 30 has no influence.
    EXPECT_NEAR(CameraPosition().y, 13.608f, k_tol);
}

TEST_F(CameraFixture, EdgesThatCrossOnAnUltraWideScreenHoldThePointBetweenThem)
{
    // At aspect 4 the far zoom's left edge (11.9) lies right of its right edge (-51.95).
    Open(0, 4.0f);
    PastOpening();
    Place({-90.0f, -12.0f}, {-95.0f, -12.0f});

    Seconds(8.0);

    // With the edges at 11.9 and -51.95 this is -20.025. No x can satisfy both edges once they
    // cross, so an ordinary clamp would have no valid range and could end up on either edge.
    EXPECT_NEAR(CameraPosition().x, 0.5f * (camera->leftCamEdge + camera->rightCamEdge), 0.01f);
}

// ---------------------------------------------------------------------------------------------
// Timer: still, home, follow

struct TimerReset
{
    std::string name;
    std::function<void(game::Scripts*)> reset;
};

class CameraAfterGoal : public CameraFixture, public ::testing::WithParamInterface<TimerReset>
{
};

// Reset by the goal event or the end of a break, with the restart sequence running as it does then, the
// camera follows for 0.5 s, stands at home until 2.0 s whatever the ball does, and then follows again.
TEST_P(CameraAfterGoal, StandsAtHomeFromHalfASecondToTwoSeconds)
{
    Open();
    PastOpening();
    Place({-95.0f, -12.0f}, {-98.0f, -12.0f});
    Seconds(6.0);
    const engine::Vec2 away = CameraPosition();
    ASSERT_LT(away.x, -40.0f);

    GetParam().reset(hub);
    // The human's controller is off in this fixture, so the test plays the restart itself: it
    // raises the flag here and lowers it in the loop once restartDelay1 has passed. The action
    // then moves to the far right, so following shows as x growing from `away`.
    flags->restart = true;
    Place({55.0f, 30.0f}, {58.0f, 30.0f});

    for (double t = k_frame; t < 2.3; t += k_frame)
    {
        Frames(1);
        const engine::Vec2 at = CameraPosition();
        if (camera->tim < tuning().playerMovement.restartDelay2)
        {
            EXPECT_GT(at.x, away.x) << "follows the restart at " << camera->tim << " s";
        }
        else if (camera->tim > tuning().playerMovement.restartDelay2 + 0.01f &&
                 camera->tim < tuning().playerMovement.restartDelay1 - 0.01f)
        {
            // Compared exactly, because the camera must stand at home and not drift towards it.
            // The margins of 0.01 s leave out the frames next to the two switches, where rounding
            // of `tim` could put them on either side.
            EXPECT_EQ(at, camera->camDefPos) << "at " << camera->tim << " s";
        }
        if (camera->tim > tuning().playerMovement.restartDelay1)
        {
            flags->restart = false;
        }
    }
    // The loop ends about 0.3 s after following resumes, and at least 0.5 of movement to the right
    // is expected by then.
    EXPECT_GT(CameraPosition().x, camera->camDefPos.x + 0.5f) << "follows the action again after 2 s";
}

INSTANTIATE_TEST_SUITE_P(Resets, CameraAfterGoal,
                         ::testing::Values(TimerReset{"GoalEvent",
                                                      [](game::Scripts* hub)
                                                      {
                                                          game::player_links::ResetCameraTimer(hub);
                                                      }},
                                           TimerReset{"EndOfBreak",
                                                      [](game::Scripts* hub)
                                                      {
                                                          game::ClockLinks links(hub);
                                                          links.ResetCameraTimer();
                                                      }}),
                         [](const ::testing::TestParamInfo<TimerReset>& info) { return info.param.name; });

// The opening differs from a goal: this test does not raise the restart flag, and the camera must
// stay put in the same half second in which CameraAfterGoal expects it to move. The wait of 0.45 s
// ends just before that limit.
TEST_F(CameraFixture, HoldsStillInTheFirstHalfSecondAfterTheLevelOpens)
{
    Open();
    const engine::Vec2 opened = CameraPosition();
    Place({-95.0f, -12.0f}, {-98.0f, -12.0f});

    Seconds(0.45);

    EXPECT_EQ(CameraPosition(), opened);
}

// ---------------------------------------------------------------------------------------------
// Tilt

struct TiltCase
{
    std::string name;
    bool tiltOn;
    float playerX;
    float speedX;
    // The table fits 0.03 degrees per unit of running speed: 10 gives 0.3 and -12 gives -0.36.
    // Outside the tilt edges or with the option off it is 0 at the same speeds.
    float degrees;
};

class CameraTilt : public CameraFixture, public ::testing::WithParamInterface<TiltCase>
{
};

TEST_P(CameraTilt, FollowsTheRunningSpeedBetweenTheTiltEdges)
{
    const TiltCase& c = GetParam();
    Open();
    links.tilt = c.tiltOn;
    PastOpening();
    Place({c.playerX, -12.0f}, {-20.0f, -12.0f}, {c.speedX, 0.0f});

    // One frame has to give the full angle, so the tilt must follow the speed at once and not ease
    // in.
    Frames(1);

    EXPECT_NEAR(camera->transform().LocalRotation(), c.degrees, 1e-4f);
}

// The shipped tilt edges are at x -72 and 32.
INSTANTIATE_TEST_SUITE_P(Table, CameraTilt,
                         ::testing::Values(TiltCase{"RunningRight", true, 0.0f, 10.0f, 0.3f},
                                           TiltCase{"RunningLeft", true, -50.0f, -12.0f, -0.36f},
                                           TiltCase{"BeyondRightEdge", true, 40.0f, 10.0f, 0.0f},
                                           TiltCase{"BeyondLeftEdge", true, -80.0f, -10.0f, 0.0f},
                                           TiltCase{"OptionOff", false, 0.0f, 10.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<TiltCase>& info) { return info.param.name; });

// At x -20 the shipped right edge of 32 would allow a tilt of 0.3, so 0 shows that the moved
// marker is in use. The markers are replaced while the level is being built, and the fixture then
// wires the level again.
TEST_F(CameraFixture, TiltEdgesComeFromTheLevelsMarkers)
{
    game::MarkersTuning moved = tuning().markers;
    moved.rightTiltEdgeTr.x = -30.0f;
    Open(1, 2.0f, 1,
         [moved](engine::Scene& scene, game::LevelObjects& built)
         { built.markers = &game::BuildMarkers(scene, moved); });
    links.tilt = true;
    PastOpening();
    Place({-20.0f, -12.0f}, {-20.0f, -12.0f}, {10.0f, 0.0f});

    Frames(1);

    EXPECT_FLOAT_EQ(camera->transform().LocalRotation(), 0.0f) << "x -20 lies beyond the moved edge";
}

TEST_F(CameraFixture, TiltOptionComesFromTheLevelController)
{
    // links.tilt stays empty in this test, so the question goes through to the real CameraLinks
    // and on to this controller, which is read even though its object is inactive.
    game::Objects_Level* level = nullptr;
    Open(1, 2.0f, 1,
         [&level](engine::Scene& scene, game::LevelObjects& built)
         {
             engine::GameObject& holder = scene.CreateGameObject("LevelController");
             holder.SetActive(false);
             level = &holder.AddComponent<game::Objects_Level>();
             built.levelInterface.level = level;
         });
    PastOpening();
    Place({0.0f, -12.0f}, {-20.0f, -12.0f}, {10.0f, 0.0f});

    level->isTiltOn = false;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->transform().LocalRotation(), 0.0f);

    // Switched without reopening the level: the camera has to ask for the option again as frames
    // run and not keep the first answer.
    level->isTiltOn = true;
    Frames(1);
    EXPECT_NEAR(camera->transform().LocalRotation(), 0.3f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Result panel and switch-off

TEST_F(CameraFixture, ResultPanelPutsTheCameraOnTheCentreLineAndTheSwitchOffStopsIt)
{
    Open();
    links.tilt = true;
    PastOpening();
    Place({0.0f, 14.0f}, {0.0f, 14.0f}, {10.0f, 0.0f});
    Seconds(1.0);
    // Makes the rotation check below mean something: without a tilt at this point, finding
    // camDefRot afterwards would prove nothing.
    ASSERT_NE(camera->transform().LocalRotation(), 0.0f);

    game::ClockLinks clock(hub);
    clock.CameraToCongratsPosition();
    clock.DisableCamera();
    // Read after the camera has been moved and switched off, so the last checks measure only what
    // happens while it is off.
    const float y = CameraPosition().y;
    EXPECT_FLOAT_EQ(CameraPosition().x, game::CameraSize::k_congratsX);
    EXPECT_FLOAT_EQ(camera->transform().LocalRotation(), camera->camDefRot);

    Place({-95.0f, -12.0f}, {-98.0f, -12.0f}, {10.0f, 0.0f});
    Seconds(1.0);

    EXPECT_FLOAT_EQ(CameraPosition().x, game::CameraSize::k_congratsX);
    EXPECT_FLOAT_EQ(CameraPosition().y, y);
}

} // namespace
