#pragma once

#include "game/content/MatchTuning.h"
#include "game/match/bonus/BonusType.h"

#include <array>
#include <vector>

namespace engine
{
class GameObject;
class Scene;
class SpriteRenderer;
class Transform;
namespace ui
{
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class AllPrefsScript;
class Anim_Shield;
class BonusObjManager;
class BonusObject;
class BonusSearch;
class BonusZone;
class GameManager;
class LevelAudioScript;
class LighteningScript;
class Objects_Level;
class TimeFreeze;
class TimeManager;
struct BallObjects;
struct EnemyObjects;
struct PitchObjects;
struct PlayerObjects;

/// What the bonuses and slow motion are built from: the level's heads, ball, goals, clock, audio,
/// progress store, menu flow and level controller, and the canvas of the touch controls (the slow
/// motion button goes under the pause button there). All required but the second opponent.
struct BonusInputs
{
    const PlayerObjects* player = nullptr;
    const EnemyObjects* enemy = nullptr;
    const EnemyObjects* enemy1 = nullptr;
    const BallObjects* ball = nullptr;
    const PitchObjects* pitch = nullptr;
    TimeManager* clock = nullptr;
    LevelAudioScript* audio = nullptr;
    AllPrefsScript* progress = nullptr;
    GameManager* flow = nullptr;
    Objects_Level* level = nullptr;
    engine::GameObject* controlsCanvas = nullptr;
    /// The zones that belong to a goal (the net's slow zone, the push zone on the crossbar): they
    /// are hung under the nearer goal so that a goal's size bonus takes them along. Optional.
    std::vector<engine::Transform*> goalZones;
};

/// What BuildBonuses made; all owned by the scene.
struct BonusObjects
{
    BonusObjManager* manager = nullptr;
    std::array<BonusObject*, k_bonusKindCount> pickups{};
    BonusSearch* probe = nullptr;
    std::vector<BonusZone*> zones;
    Anim_Shield* playerShield = nullptr;
    Anim_Shield* enemyShield = nullptr;
    LighteningScript* lightning = nullptr;
    engine::SpriteRenderer* playerStruck = nullptr;
    engine::SpriteRenderer* enemyStruck = nullptr;
    TimeFreeze* timeFreeze = nullptr;
    engine::ui::Button* slowMotionButton = nullptr;
    engine::ui::Text* slowMotionText = nullptr;
};

/// The virtual button (and the slow-motion button's object name) that the keyboard's Q presses.
inline constexpr const char* k_slowMotionButton = "SlowMotion";

/// Builds the level's pickups (parked off the pitch, on the pickup layer, each with its pulse),
/// the probe, a keep-off zone over each goal, the struck pictures and shield bubbles on the human's
/// head and the first opponent's, the lightning bolt over the pitch, the bonus manager and slow
/// motion with its button and remaining-seconds text, wired to `inputs`. Binds the virtual button
/// k_slowMotionButton to Q when the World has input and the button has no binding yet. Throws
/// std::invalid_argument naming a missing input.
BonusObjects BuildBonuses(engine::Scene& scene, const MatchTuning& tuning, const BonusInputs& inputs);

} // namespace game
