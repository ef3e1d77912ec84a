/*
 * Builds the level's sound sources and the sound button, and connects both to one
 * LevelAudioScript. BuildLevelAudio comes first, because BuildSoundButton needs the script it
 * returns. A press or the button's appearing calls the script, which reaches the button's animator
 * through anim_SoundOn; the controller's triggers then choose which of the two pictures is active.
 */
#include "game/match/audio/LevelAudioBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/ArtTextures.h"
#include "engine/art/ArtRequest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/audio/LevelAudioScript.h"

#include <string>

namespace game
{

namespace
{

// The icons are requested with as many pixels as the button has units along an edge, 96 of each,
// so the two values should change together.
constexpr float k_buttonEdge = 96.0f;
constexpr int k_iconPx = 96;
// BuildSoundButton names the pictures with these constants and the controller's tracks address
// them by the same ones. A different name on one side would leave a track without its picture.
constexpr const char* k_onChild = "On";
constexpr const char* k_offChild = "Off";
/// The button's animation hook that re-applies the switch whenever the button (re)appears.
constexpr const char* k_setButtonHook = "SetButton";

// Gives each sound a child object of its own, so its volume, loop and enabled state are set apart
// from the others. The scene creates the object; the script only keeps a pointer to the source.
engine::AudioSource& Source(engine::Scene& scene, engine::GameObject& parent, const char* name,
                            const char* clip, float volume)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetParent(&parent.transform(), false);
    auto& source = object.AddComponent<engine::AudioSource>(std::string(clip));
    source.SetVolume(volume);
    return source;
}

// Stretches the picture over its parent, so it follows the size of the button without a size of
// its own.
engine::GameObject& Picture(engine::Scene& scene, engine::GameObject& parent, const char* name,
                            engine::art::IconKind icon)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetTexture(engine::UploadArt(scene.world(), engine::art::IconRequest{icon, k_iconPx}));
    // The button's own image takes the presses.
    image.SetRaycastTarget(false);
    return object;
}

// A single key at time 0 is enough, as the value holds for as long as the state lasts. Step is
// used because a bool has nothing in between to blend.
engine::PropertyTrack Shown(const char* child, bool shown)
{
    return {child, "active", engine::Interpolation::Step, {{0.0f, engine::AnimValue::Of(shown)}}};
}

} // namespace

LevelAudioObjects BuildLevelAudio(engine::Scene& scene, const MatchTuning& tuning)
{
    const LevelAudioTuning& t = tuning.levelAudio;
    engine::GameObject& object = scene.CreateGameObject("LevelAudio");
    auto& audio = object.AddComponent<LevelAudioScript>(t, tuning.markers.topBarTr.y);

    audio.goalSource = &Source(scene, object, "goalSource", "goal_cheer", t.goalSource);
    audio.refereeWhistleSource =
        &Source(scene, object, "refereeWhistleSource", "whistle_short", t.refereeWhistleSource);
    audio.longWhistle = &Source(scene, object, "longWhistle", "whistle_long", t.longWhistle);
    audio.ticTocSource = &Source(scene, object, "ticTocSource", "tick", t.ticTocSource);
    audio.kickSource = &Source(scene, object, "kickSource", "kick", t.kickSource);
    // Its volume is set by each touch.
    audio.ballTouchSource = &Source(scene, object, "ballTouchSource", "touch", 1.0f);
    audio.bonus_1 = &Source(scene, object, "bonus_1", "bonus_taken", t.bonus_1);
    audio.bonus_2 = &Source(scene, object, "bonus_2", "bonus_blocked", t.bonus_2);
    audio.molniya = &Source(scene, object, "molniya", "lightning", t.molniya);
    audio.timeSlow_In = &Source(scene, object, "timeSlow_In", "slowmo_in", t.timeSlow_In);
    audio.timeSlow_Out = &Source(scene, object, "timeSlow_Out", "slowmo_out", t.timeSlow_Out);
    audio.moneyWinSource = &Source(scene, object, "moneyWinSource", "money", t.moneyWinSource);
    // A second source with the clip and volume of the first; changing t.moneyWinSource changes
    // both.
    audio.moneyWinSource1 = &Source(scene, object, "moneyWinSource1", "money", t.moneyWinSource);
    audio.menuButtonsSource = &Source(scene, object, "menuButtonsSource", "click", t.menuButtonsSource);

    for (int i = 0; i < LevelAudioScript::k_crowdKinds; ++i)
    {
        const std::string name = "Tribunes" + std::to_string(i);
        // Objects count from 0 and clips from 1, so i = 0 makes "Tribunes0" playing "crowd_1".
        const std::string clip = "crowd_" + std::to_string(i + 1);
        engine::AudioSource& crowd = Source(scene, object, name.c_str(), clip.c_str(), t.crowdStartVolume);
        // Looping and playing on awake are set for every crowd; the enabled flag alone tells the
        // first from the rest.
        crowd.SetLoop(true);
        crowd.SetPlayOnAwake(true);
        // Only the first crowd sounds unless the stands pick another.
        crowd.SetEnabled(i == 0);
        audio._tribunes[static_cast<std::size_t>(i)] = &crowd;
    }
    return {&object, &audio};
}

// The animation hook and the click handler hold `audio` by reference, so the script must live as
// long as the button.
engine::ui::Button& BuildSoundButton(engine::Scene& scene, engine::GameObject& parent,
                                     LevelAudioScript& audio)
{
    engine::GameObject& object = scene.CreateGameObject("SoundButton");
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {}, {k_buttonEdge, k_buttonEdge});
    object.AddComponent<engine::ui::Image>().SetColor(engine::Color::Hex(0x3a6fd8));
    // Both pictures are always created, one over the other; the animator's state decides which is
    // active.
    Picture(scene, object, k_onChild, engine::art::IconKind::SoundOn);
    Picture(scene, object, k_offChild, engine::art::IconKind::SoundOff);

    auto& animator = object.AddComponent<engine::Animator>(SoundButtonController());
    // The button sits in menus shown while the game time stands still.
    animator.SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    // The argument tells the two callers apart: 1 when the button appears, 0 after a press.
    animator.RegisterEventHook(k_setButtonHook, audio, [&audio] { audio.EnableSound(1); });
    // The script holds one animator, so building a second button with the same script would
    // replace this pointer.
    audio.anim_SoundOn = &animator;

    auto& button = object.AddComponent<engine::ui::Button>();
    button.OnClick().Add(
        [&audio]
        {
            // The order matters: Button_Sound handles the press first, and EnableSound then
            // applies the switch as the press left it.
            audio.Button_Sound();
            audio.EnableSound(0);
        });
    return button;
}

std::shared_ptr<const engine::AnimatorController> SoundButtonController()
{
    // Built on the first call and shared by every button after that. It is handed out as const, so
    // no button can change the states of another.
    static const std::shared_ptr<const engine::AnimatorController> controller = []
    {
        auto c = std::make_shared<engine::AnimatorController>("sound_button");
        // The second digit chooses the picture: "11" and "01" lead to "on", "10" and "00" to
        // "off". The first digit makes no difference to the transitions below.
        for (const char* trigger : {"11", "10", "01", "00"})
        {
            c->AddTrigger(trigger);
        }
        // Entered whenever the button appears (its animator starts over then): the switch is re-applied,
        // which leads on to the state that shows it.
        engine::AnimatorState& setUp = c->AddState("setup");
        // The event fires at time 0 of the state and is matched by name, so the hook has to be
        // registered on the animator under the same constant.
        setUp.events.push_back({0.0f, k_setButtonHook});
        engine::AnimatorState& on = c->AddState("on");
        // Each state sets both pictures, so the result does not depend on which one was active
        // before.
        on.tracks = {Shown(k_onChild, true), Shown(k_offChild, false)};
        engine::AnimatorState& off = c->AddState("off");
        off.tracks = {Shown(k_onChild, false), Shown(k_offChild, true)};
        // Each trigger gets its own transition, so either one alone is enough. They start from any
        // state, which covers "setup" as well as a change from "off".
        for (const char* trigger : {"11", "01"})
        {
            engine::AnimatorTransition& to = c->AddAnyStateTransition("on");
            to.conditions.push_back({trigger});
            // Lets a trigger that repeats the state already shown enter it again.
            to.canTransitionToSelf = true;
        }
        for (const char* trigger : {"10", "00"})
        {
            engine::AnimatorTransition& to = c->AddAnyStateTransition("off");
            to.conditions.push_back({trigger});
            to.canTransitionToSelf = true;
        }
        // Comes after everything is added, since transitions name their states and triggers by
        // text and the compiler cannot check those names.
        c->Validate();
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

} // namespace game
