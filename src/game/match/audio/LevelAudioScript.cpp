/*
 * Drives the match sounds: a per-frame pass plays ball touches and moves the crowd's volume, while
 * separate calls switch the sound on or off and play the menu click. Awake must run before the
 * first Update, as it picks the crowd loop and the volume ceiling that Crowd then works with. The
 * touch rule and Crowd read the match state through the hub `scr` and do without whichever part is
 * absent. The sound switch works by muting sources, so loops keep their volume while silent.
 */
#include "game/match/audio/LevelAudioScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallTouchScript.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/Markers.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"

#include <string>

namespace game
{

LevelAudioScript::LevelAudioScript(const LevelAudioTuning& tuning, float topBarY)
    : m_tuning(tuning), m_topBarY(topBarY)
{
}

void LevelAudioScript::Awake()
{
    const AllPrefsScript* progress = scr ? scr->alPrScr : nullptr;
    const int stands = progress ? progress->tribunes : 0;
    maxTribVolume = stands != 0 ? m_tuning.maxTribVolume : m_tuning.maxTribVolumeNoStands;

    // Outside 0 to k_maxStands, crowdIndex keeps its initial 0 and the enabled flags stay as they
    // were. The check also keeps a negative remainder from becoming an array index.
    if (stands >= 0 && stands <= k_maxStands)
    {
        // The kinds repeat: stands 3, 4 and 5 give 0, 1 and 2 again.
        crowdIndex = stands % k_crowdKinds;
    }
    engine::AudioSource* crowd = _tribunes[static_cast<std::size_t>(crowdIndex)];
    if (crowd)
    {
        // Before it is enabled, so that its loop starts at this volume.
        crowd->SetVolume(m_tuning.crowdStartVolume);
    }
    if (stands >= 0 && stands <= k_maxStands)
    {
        for (std::size_t i = 0; i < _tribunes.size(); ++i)
        {
            if (_tribunes[i])
            {
                _tribunes[i]->SetEnabled(static_cast<int>(i) == crowdIndex);
            }
        }
    }
    touchWindow = m_tuning.touchWindowBelowBar;
}

void LevelAudioScript::Update()
{
    BallTouchSound();
    Crowd();
}

void LevelAudioScript::EnableSound(int isAwake)
{
    // Collected before the switch changes, every source of the scene, so that sources on objects
    // shown later (panels, weather) are silent too.
    const std::vector<engine::AudioSource*> sources = world().FindObjectsOfType<engine::AudioSource>(true);
    if (isAwake == 0)
    {
        // Only a press toggles. From off, it sets true, fires trigger "01", stores 1 and unmutes
        // the sources.
        isSoundOn = !isSoundOn;
    }
    if (anim_SoundOn)
    {
        anim_SoundOn->SetTrigger(std::to_string(isAwake) + (isSoundOn ? "1" : "0"));
    }
    if (isAwake == 0)
    {
        if (auto* store = world().Service<engine::PreferenceStore>())
        {
            store->SetInt(PrefKeys::k_soundOn, isSoundOn ? 1 : 0);
        }
        else
        {
            engine::Logger::Default().Write(engine::LogSeverity::Warning, "LevelAudioScript",
                                            "no preference store: the sound switch is not kept");
        }
    }
    for (engine::AudioSource* source : sources)
    {
        // Mutes only the sources found above; one created later keeps its own flag until the next
        // call.
        source->SetMute(!isSoundOn);
    }
}

void LevelAudioScript::Button_Sound()
{
    if (menuButtonsSource && menuButtonsSource->Enabled() && !menuButtonsSource->Mute())
    {
        menuButtonsSource->Play();
    }
}

void LevelAudioScript::BallTouchSound()
{
    const BallTouchScript* touch = scr ? scr->ballTScr : nullptr;
    if (!touch)
    {
        return;
    }
    const engine::GameObject& ball = touch->gameObject();
    const Markers* marks = scr->marks;
    const float topBarY = marks && marks->topBarTr ? marks->topBarTr->Position().y : m_topBarY;
    // Chosen afresh each frame, even for an inactive ball, so a running guard can shorten or
    // lengthen as the ball crosses the bar's height.
    touchWindow =
        ball.transform().Position().y < topBarY ? m_tuning.touchWindowBelowBar : m_tuning.touchWindowAboveBar;
    if (!ball.ActiveInHierarchy())
    {
        return;
    }
    const auto advance = [this]
    {
        // With a window of 3, a touch that ends at once takes the timer through 1, 2, 3 and 0; a
        // new touch is heard again once it is 0.
        touchTimer = touchTimer + 1 > touchWindow ? 0 : touchTimer + 1;
    };
    if (touch->isCollision)
    {
        if (touchTimer == 0)
        {
            touchTimer = 1;
            PlayTouch(touch->velMagnitude);
        }
        else if (touchTimer == 1)
        {
            // While the contact lasts the timer rests at 1, so the guard starts counting only
            // after the ball has come free.
            PlayTouch(touch->velMagnitude);
        }
        else
        {
            advance();
        }
    }
    else if (touchTimer > 0)
    {
        advance();
    }
}

void LevelAudioScript::PlayTouch(float velMagnitude)
{
    // Up to touchFullSpeed the volume grows in proportion: speed 10 at 0.05 per speed and a loud
    // volume of 0.8 would give 0.4.
    touchVolume = velMagnitude > m_tuning.touchFullSpeed
                      ? m_tuning.touchLoudVolume
                      : velMagnitude * m_tuning.touchVolumePerSpeed * m_tuning.touchLoudVolume;
    if (!ballTouchSource)
    {
        return;
    }
    ballTouchSource->SetVolume(touchVolume);
    if (isSoundOn)
    {
        ballTouchSource->Play();
    }
}

bool LevelAudioScript::ResultDecided() const
{
    const TimeManager* clock = scr ? scr->tM : nullptr;
    // Periods left reach 0 only when the last one runs out; with a level score that starts the golden
    // goal, else the match ends there.
    return clock && clock->resOfGame != 0 && clock->matchPeriods <= 0;
}

void LevelAudioScript::Crowd()
{
    engine::AudioSource* crowd = _tribunes[static_cast<std::size_t>(crowdIndex)];
    if (!crowd)
    {
        return;
    }
    float volume = crowd->Volume();
    const TimeManager* clock = scr ? scr->tM : nullptr;
    // Tested before ResultDecided, because the periods have also run out by the golden goal and
    // both could hold.
    if (clock && clock->isGoldenGoal)
    {
        if (volume > m_tuning.goldenGoalFloor)
        {
            volume *= m_tuning.goldenGoalFade;
        }
    }
    else if (ResultDecided())
    {
        if (volume > m_tuning.resultFloor)
        {
            volume *= m_tuning.resultFade;
        }
    }
    else if (volume < maxTribVolume)
    {
        // Steps are factors per frame, so the pace follows the frame rate, and a crowd starting at
        // 0 would never swell.
        volume *= m_tuning.crowdSwell;
    }
    crowd->SetVolume(volume);
}

} // namespace game
