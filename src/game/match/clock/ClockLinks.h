#pragma once

namespace engine
{
class Animator;
class AudioSource;
class GameObject;
namespace ui
{
class Canvas;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class Anim_VictoryText;
class Score;
class Scripts;

/// What the clock and the result behaviours use of the level's other behaviours: the human's
/// controller, the level controller, the menu flow controller, the bonus manager, slow motion, the
/// camera, the level audio and the computer opponents. This class reaches them through the scene's
/// hub and treats a missing behaviour as idle (false, null, nothing done); a behaviour the level
/// does not have yet is idle too. Each clock behaviour keeps one over its own hub; a subclass given
/// to its `links` field takes its place (tests, tools). Main thread only.
class ClockLinks
{
public:
    explicit ClockLinks(Scripts* hub = nullptr) : m_hub(hub) {}
    virtual ~ClockLinks() = default;

    /// The hub the calls go through; null: all idle.
    void SetHub(Scripts* hub) { m_hub = hub; }
    Scripts* Hub() const { return m_hub; }

    // The match's score and clock.
    /// The match's goal counts; throws (MissingLink) when the level has no Score.
    virtual Score& MatchScore() const;
    /// The match clock's `resOfGame`; throws (MissingLink) when the level has no clock.
    virtual int MatchResult() const;

    // The human's controller.
    /// `startGame`: the match has started; the clock runs only then.
    virtual bool MatchStarted() const;
    /// Starts the restart sequence (`restart`), which puts heads and ball back for the kick-off.
    virtual void RestartPositions();
    /// `text_Money`: the money pop-up's amount.
    virtual engine::ui::Text* MoneyPopupText() const;
    /// `text_Bank`: the player's money.
    virtual engine::ui::Text* BankText() const;

    // The calls declared inline below stay idle until the level has the behaviours they reach.

    // The level controller and its objects.
    virtual engine::ui::Canvas* MainCanvas() const;
    virtual engine::ui::Canvas* ControlsCanvas() const;
    /// `secondTimePanelAnim`: the between-periods panel's animator; its object is the panel.
    virtual engine::Animator* BetweenPeriodsPanel() const;
    /// `secontTimePanelText`.
    virtual engine::ui::Text* BetweenPeriodsText() const;
    /// `text_Victory`.
    virtual engine::ui::Text* VictoryText() const;
    /// `text_Result`: the result panel's text.
    virtual engine::ui::Text* ResultText() const;
    /// `obj_RestartButon`.
    virtual engine::GameObject* RestartButton() const;
    /// `_anim_VictText`.
    virtual Anim_VictoryText* VictoryTextAnimation() const;
    /// `isMoneyWinPopulate`.
    virtual bool MoneyWinPopulate() const;
    /// `ContinueTournament()`: set up and load the next career game.
    virtual void ContinueTournament();

    // The menu flow controller.
    /// `MenuResult()`: show the result menu and switch off the opponents, the human's controller
    /// and the bonus manager.
    virtual void MenuResult();
    /// `MenuResultBack()`: close the result menu, time scale 1.
    virtual void MenuResultBack();
    /// `Rigidbodies_TimeScale_0()`: freeze every physics body of the level.
    virtual void FreezeBodies();
    /// Writes and reads `currTimeScale`, the time scale the pause menu keeps while it is open.
    virtual void StoreTimeScale(float scale);
    virtual float StoredTimeScale() const;
    /// `pauseInLevel`: the pause menu holds the game at time scale 0.
    virtual bool Paused() const;
    /// `SetStadium()`: choose the stadium and stands of the next match from the progress store.
    virtual void SetStadium();
    /// `GoToMenu()`.
    virtual void GoToMenu();

    // The bonus manager.
    /// `isWatchVideoInPause`: a video bonus is pending for the break.
    virtual bool VideoBonusPending() const;
    /// `WatchVideo(step)`: step 1 clears the pending mark, step 2 says the break is over.
    virtual void WatchVideo(int step);

    // Slow motion, camera, audio, opponents.
    /// Switches slow motion off: normal time scale and physics step again.
    virtual void TimeFreezeOff();
    /// The camera's timer since the last goal or break back to 0.
    virtual void ResetCameraTimer();
    /// `SetCameraPositionForCongrPan()`.
    virtual void CameraToCongratsPosition();
    /// Switches the camera behaviour off.
    virtual void DisableCamera();
    /// The level audio's `isSoundOn`.
    virtual bool SoundOn() const;
    /// `ticTocSource`, `longWhistle`.
    virtual engine::AudioSource* TickSource() const;
    virtual engine::AudioSource* LongWhistle() const;
    /// Stops both computer opponents (their `gameStop`).
    virtual void StopOpponents();

private:
    Scripts* m_hub = nullptr;
};

} // namespace game
