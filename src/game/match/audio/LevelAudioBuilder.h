#pragma once

#include "game/content/MatchTuning.h"

#include <memory>

namespace engine
{
class AnimatorController;
class GameObject;
class Scene;
namespace ui
{
class Button;
}
} // namespace engine

namespace game
{

class LevelAudioScript;

/// What BuildLevelAudio made; all owned by the scene.
struct LevelAudioObjects
{
    engine::GameObject* object = nullptr;
    LevelAudioScript* script = nullptr;
};

/// The level's audio: a "LevelAudio" object with LevelAudioScript and one child object per sound source,
/// named after the script's field, each with its clip of the engine's library and its volume from
/// `tuning.levelAudio`. The three crowd loops ("Tribunes0" to "Tribunes2") play from their creation;
/// the first is enabled, and the script picks the one of the stored stands. The crossbar height for
/// the touch window comes from `tuning.markers.topBarTr`.
LevelAudioObjects BuildLevelAudio(engine::Scene& scene, const MatchTuning& tuning);
/// LevelAudioScript holds the tuning by reference: it must outlive the scene.
LevelAudioObjects BuildLevelAudio(engine::Scene& scene, const MatchTuning&& tuning) = delete;

/// The sound button under `parent` (an interface object): the speaker and the silent speaker, which
/// its animator (SoundButtonController) shows by the sound switch, and a click that toggles `audio`'s
/// switch. Becomes `audio.anim_SoundOn`. A 96 x 96 square centred in `parent`.
engine::ui::Button& BuildSoundButton(engine::Scene& scene, engine::GameObject& parent,
                                     LevelAudioScript& audio);

/// The sound button's animator: states "on" and "off", each showing its child ("On", "Off") and hiding
/// the other; triggers "11" and "01" lead to "on", "10" and "00" to "off" (the switch's set-up digit,
/// then its state).
std::shared_ptr<const engine::AnimatorController> SoundButtonController();

} // namespace game
