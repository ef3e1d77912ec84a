#pragma once

#include "game/match/audio/LevelAudioBuilder.h"
#include "game/match/ball/BallBuilder.h"
#include "game/match/bonus/BonusBuilder.h"
#include "game/match/camera/CameraBuilder.h"
#include "game/match/level/LevelControls.h"
#include "game/match/level/LevelHud.h"
#include "game/match/level/LevelPitch.h"
#include "game/match/levelcontrol/LevelInterfaceBuilder.h"
#include "game/match/opponent/OpponentBuilder.h"
#include "game/match/player/PlayerBuilder.h"
#include "game/match/practice/PracticeBuilder.h"

#include <array>
#include <optional>
#include <vector>

namespace engine
{
class Rigidbody2D;
class Scene;
namespace ui
{
class Button;
}
} // namespace engine

namespace game
{

class AllPrefsScript;
class BallShoot;
class BallSlow;
class BarForce1;
class Buffer;
class GroundTrigger1;
class LevelMatchSetup;
class LevelPresentation;
class StallReferee;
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
    LevelMatchSetup* matchSetup = nullptr;
    Markers* markers = nullptr;
    CameraObjects camera;
    PitchObjects pitch;
    PlayerObjects player;
    /// The computer opponents; the level controller switches the second off in a match with one.
    std::array<EnemyObjects, 2> opponents;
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
    LevelInterface levelInterface;
    CameraButtons cameraButtons;
    engine::ui::Button* soundButton = nullptr;
    LevelAudioObjects audio;
    PracticeObjects practice;
    LevelPresentation* presentation = nullptr;
    BonusObjects bonuses;
    /// Drops the ball again at the centre when play stalls.
    StallReferee* referee = nullptr;
    /// Every body of the match: the heads, their legs and the ball.
    std::vector<engine::Rigidbody2D*> bodies;
};

/// What a caller may set about the level BuildLevel makes; the defaults are the game's.
struct LevelBuildOptions
{
    /// Screen width / height the camera fits the pitch to; none: the renderer's output at creation.
    std::optional<float> aspect;
};

/// Builds the level scene from the World's ContentDatabase service: the progress store and the
/// hub, the following camera, the stadium and the pitch with its goals and markers, the human's
/// head, the two computer opponents, the ball with its zones, the level audio, the HUD, the level
/// controller's panels with the camera and sound settings in its pause menu, the practice captions
/// and the on-screen controls, wired to each other. The match starts from the start panel's play
/// button. A match asked for with RequestMatchStart is set up at creation; so is the stored career
/// position when no match-setup carrier exists yet (the level creates one). A Career or Random
/// request plays without moving the stored career position (DirectPositionFor). Throws
/// std::runtime_error when the World has no ContentDatabase service.
LevelObjects BuildLevel(engine::Scene& scene, const LevelBuildOptions& options = {});

/// The one place the match's behaviours are linked: fills the names index `level.hub` from what
/// the part builders made and hands it (or the one part it needs) to every behaviour of `level`.
/// BuildLevel calls it once everything is made; parts left null are passed over, and
/// CheckLevelLinks then says which ones the level must have.
void WireLevel(LevelObjects& level);

/// The check BuildLevel ends with: every behaviour the match's behaviours reach each other through
/// is there, the names index holds each of them and every behaviour has the index handed over.
/// Throws std::logic_error naming the first link missing and the builder that makes it.
void CheckLevelLinks(const LevelObjects& level);

} // namespace game
