#pragma once

#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"

#include <vector>

namespace engine
{
class GameObject;
class LineRenderer;
class Scene;
} // namespace engine

namespace game
{

class BallScript;
class BallShoot;
class BallSlow;
class BallTouchScript;
class BarForce1;

/// What BuildBall made; all owned by the scene.
struct BallObjects
{
    engine::GameObject* ball = nullptr;
    BallScript* ballScript = nullptr;
    BallTouchScript* touch = nullptr;
    /// Built switched off, as the camera's graphics set-up leaves it; BallScript still moves its points.
    engine::LineRenderer* trail = nullptr;
    /// The fire trail shown instead of the line.
    engine::GameObject* fireTrail = nullptr;
};

/// Builds the ball in `scene` at `position` (m): a bullet body with the base gravity, a circle
/// collider and a disabled rugby outline, both bouncing down to the tuned restitution threshold; the
/// four kinds' pictures from the World's art cache and renderer (solid quads without them); the
/// trail line, the fire trail, BallScript (starting as the normal ball) and BallTouchScript.
BallObjects BuildBall(engine::Scene& scene, const MatchTuning& tuning, engine::Vec2 position);
/// BallScript holds the tuning by reference: it must outlive the scene.
BallObjects BuildBall(engine::Scene& scene, const MatchTuning&& tuning, engine::Vec2 position) = delete;

/// One braking zone per `tuning` zone (inside the goals), each a trigger box with a BallSlow.
std::vector<BallSlow*> BuildBallSlowZones(engine::Scene& scene, const BallSlowTuning& tuning,
                                          const BallScript& ball);

/// One push zone per `tuning` zone (on the crossbars), each a trigger box with a BarForce1.
std::vector<BarForce1*> BuildBarForceZones(engine::Scene& scene, const BarForce1Tuning& tuning,
                                           const BallScript& ball);

/// A kick zone on `boot` (a trigger box of `zoneSize` m, centred on the boot, adding no mass) with
/// its BallShoot, and the shot flash it places: a spark picture that flashes on the trigger "call".
BallShoot& BuildBallShoot(engine::Scene& scene, engine::GameObject& boot, bool isPlayer,
                          engine::Vec2 zoneSize, const BallScript& ball);

} // namespace game
