#pragma once

#include "engine/core/Behaviour.h"
#include "game/ExecutionOrders.h"
#include "game/content/MatchTuning.h"

#include <array>
#include <memory>

namespace engine
{
class Animator;
class AudioClip;
class AudioSource;
} // namespace engine

namespace game
{

class Scripts;

/// The level's sounds: owns the sound sources the match behaviours play and the sound switch
/// (`isSoundOn`), plays the ball-touch sound with a volume that follows the strength of the touch and
/// swells or fades the crowd. Runs after the ball's touch detection in each frame. The sources are
/// set by the scene's builder; the hub `scr` is taken from the scene when empty. Main thread only.
class LevelAudioScript final : public engine::Behaviour
{
public:
    /// Why here: game/ExecutionOrders.h.
    static constexpr int k_executionOrder = execution_order::k_levelAudio;
    static constexpr int k_crowdKinds = 3;
    /// Stands indices 0 to k_maxStands pick a crowd; higher ones leave the first crowd playing.
    static constexpr int k_maxStands = 5;
    LevelAudioScript() : LevelAudioScript(NoMatchTuning().levelAudio, 0.0f) {}
    /// `tuning` must outlive the behaviour. `topBarY` (m): the crossbar height for the touch window
    /// where the level has no crossbar marker.
    explicit LevelAudioScript(const LevelAudioTuning& tuning, float topBarY);
    /// The level audio's tuning as the content holds it.
    const LevelAudioTuning& Tuning() const { return m_tuning; }

    int ExecutionOrder() const override { return k_executionOrder; }
    /// Creation: the crowd ceiling and the crowd of the stored stands.
    void Awake() override;
    /// The ball-touch rule and the crowd.
    void Update() override;

    /// 1: applies `isSoundOn` (the start panel, the sound button's own set-up); 0: toggles it (the
    /// sound button) and stores it in "SoundOn". Every sound source of the scene, inactive ones
    /// included, is muted exactly when the sound is off.
    void EnableSound(int isAwake);
    /// The click sound, unless its source is disabled or muted.
    void Button_Sound();
    /// The ball-touch rule, once per frame.
    void BallTouchSound();

    /// Read by the level controller from "SoundOn" at its creation.
    bool isSoundOn = false;
    /// The sound button's picture: triggers "11", "10", "01", "00" (`isAwake` then `isSoundOn`).
    engine::Animator* anim_SoundOn = nullptr;

    engine::AudioSource* goalSource = nullptr;
    engine::AudioSource* refereeWhistleSource = nullptr;
    engine::AudioSource* longWhistle = nullptr;
    engine::AudioSource* ticTocSource = nullptr;
    engine::AudioSource* kickSource = nullptr;
    engine::AudioSource* ballTouchSource = nullptr;
    engine::AudioSource* bonus_1 = nullptr;
    engine::AudioSource* bonus_2 = nullptr;
    engine::AudioSource* molniya = nullptr;
    engine::AudioSource* timeSlow_In = nullptr;
    engine::AudioSource* timeSlow_Out = nullptr;
    engine::AudioSource* moneyWinSource = nullptr;
    engine::AudioSource* moneyWinSource1 = nullptr;
    engine::AudioSource* menuButtonsSource = nullptr;
    /// Scene assets no behaviour plays.
    engine::AudioSource* playerJumpSource = nullptr;
    engine::AudioSource* enemyJumpSource = nullptr;
    std::shared_ptr<const engine::AudioClip> goalClip1;
    std::shared_ptr<const engine::AudioClip> goalClip2;
    /// The crowd loops, one per crowd kind.
    std::array<engine::AudioSource*, k_crowdKinds> _tribunes{};

    /// Which crowd plays.
    int crowdIndex = 0;
    float maxTribVolume = 0.0f;
    /// Frames since the last heard touch (0: none pending), and how many frames the guard lasts.
    int touchTimer = 0;
    int touchWindow = 0;
    /// The volume the touch rule asked for at the last heard touch (the source plays at most at 1).
    float touchVolume = 0.0f;

    Scripts* scr = nullptr;

private:
    void PlayTouch(float velMagnitude);
    void Crowd();
    /// The clock has decided this match: its last period ran out without a level score. The result of
    /// a match is kept for the whole process, so it alone would fade the next match's crowd too.
    bool ResultDecided() const;

    const LevelAudioTuning& m_tuning;
    float m_topBarY = 0.0f;
};

} // namespace game
