#pragma once

#include "game/content/MatchTuning.h"
#include "game/match/stadium/StadiumBuilder.h"

namespace engine
{
class BoxCollider2D;
class GameObject;
class Scene;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game
{

/// One goal: its root stands on the goal line at the ground (the bonuses move and scale it there),
/// the crossbar reaching from the goal line to the goal's back, the back post closing the goal
/// behind, and the picture of post, crossbar and net.
struct GoalObjects
{
    engine::GameObject* root = nullptr;
    engine::BoxCollider2D* crossbar = nullptr;
    engine::BoxCollider2D* backPost = nullptr;
    engine::SpriteRenderer* picture = nullptr;
};

/// What BuildPitch made; all owned by the scene.
struct PitchObjects
{
    /// The ground box on the ground layer; its top is the ball's grounded height.
    engine::BoxCollider2D* ground = nullptr;
    engine::BoxCollider2D* leftWall = nullptr;
    engine::BoxCollider2D* rightWall = nullptr;
    engine::BoxCollider2D* lid = nullptr;
    /// The opponents' goal at the left end and the human's at the right.
    GoalObjects leftGoal;
    GoalObjects rightGoal;
    engine::SpriteRenderer* grass = nullptr;
    /// Sky, stands, wall band and weather behind and over the pitch; its wet ground takes the
    /// ground's place in the rain.
    StadiumObjects stadium;
};

/// The level's camera hangs this far (m) below its rig, so that the pitch stands above the touch
/// controls in the bottom quarter of the screen while the camera's own positions stay as tuned.
inline constexpr float k_cameraRigY = -11.0f;
/// Lowest point (m below the ground top) the pitch shows: the near side of the grass, down to the
/// bottom of the far zoom's view.
inline constexpr float k_grassBelowGround = 12.0f;
/// The grass reaches this far (m) beyond the line the heads stand on: the far side of the pitch,
/// where the stadium's wall band stands.
inline constexpr float k_grassBeyondGround = 3.0f;

/// Widest window (width over height) whose far view the grass and the stadium reach across: 32:9
/// screens and a little more. Beyond the pitch's ends the camera stands still, so a wider window
/// sees more of the sides.
inline constexpr float k_widestAspect = 3.6f;

/// The pitch of `tuning`: the ground (top at groundTopY, on the ground layer) spanning the pitch
/// between the side walls at leftEdgeX and rightEdgeX, the walls up to the lid over ceilingY, the
/// two goals, the grass picture and, with `stadiums`, the stadium behind it (the stored stadium and
/// stands are shown at creation). Pictures come from the World's art cache and renderer (none
/// without them).
PitchObjects BuildPitch(engine::Scene& scene, const PitchTuning& tuning,
                        const StadiumsContent* stadiums = nullptr);

/// Hangs the goal markers (goal line x, crossbar y) under their goals, where they stay, so that a
/// goal moved or scaled by a bonus takes its marker along.
void AttachGoalMarkers(const PitchObjects& pitch, engine::Transform& playerGoalMarker,
                       engine::Transform& enemyGoalMarker);

} // namespace game
