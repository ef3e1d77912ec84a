#pragma once

#include "game/match/ball/BallBuilder.h"
#include "game/match/level/LevelControls.h"
#include "game/match/level/LevelHud.h"
#include "game/match/level/LevelPitch.h"
#include "game/match/level/StandingOpponent.h"
#include "game/match/player/PlayerBuilder.h"

#include <array>
#include <vector>

namespace engine
{
class Camera;
class Rigidbody2D;
class Scene;
} // namespace engine

namespace game
{

class AllPrefsScript;
class BallShoot;
class BallSlow;
class BarForce1;
class Buffer;
class GroundTrigger1;
class LevelClockLinks;
class LevelPresentation;
class Markers;
class MaxHeight;
class Scripts;

/// Everything BuildLevel made that other parts of the level are wired to; all owned by the scene
/// (the match-setup carrier by the objects that survive loads).
struct LevelObjects
{
    Scripts* hub = nullptr;
    AllPrefsScript* prefs = nullptr;
    Buffer* buffer = nullptr;
    Markers* markers = nullptr;
    engine::Camera* camera = nullptr;
    PitchObjects pitch;
    PlayerObjects player;
    /// The computer opponents; the second one is switched off in a match with one.
    std::array<OpponentObjects, 2> opponents;
    GroundTrigger1* ground = nullptr;
    MaxHeight* ceiling = nullptr;
    BallObjects ball;
    std::vector<BallSlow*> slowZones;
    std::vector<BarForce1*> pushZones;
    BallShoot* playerShoot = nullptr;
    BallShoot* enemyShoot = nullptr;
    HudObjects hud;
    OverlayObjects overlay;
    ControlsObjects controls;
    LevelClockLinks* clockLinks = nullptr;
    LevelPresentation* presentation = nullptr;
    /// Every body of the match: the heads, the human's leg and the ball.
    std::vector<engine::Rigidbody2D*> bodies;
};

/// Builds the level scene from the World's ContentDatabase service: the progress store and the
/// hub, the pitch with its goals and markers, the human's head, the opponents, the ball with its
/// zones, the HUD, the panels over the game and the on-screen controls, wired to each other. A
/// match asked for with RequestMatchStart is set up at creation; so is the stored career position
/// when no match-setup carrier exists yet (the level creates one). Throws std::runtime_error when
/// the World has no ContentDatabase service.
LevelObjects BuildLevel(engine::Scene& scene);

/// The computer opponents' heads, standing at their start positions: the first at the opponent's
/// start marker, the second 10 m left of it.
std::array<OpponentObjects, 2> BuildOpponents(engine::Scene& scene, const MatchTuning& tuning);

} // namespace game
