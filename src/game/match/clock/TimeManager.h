#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "game/content/MatchTuning.h"
#include "game/match/clock/ClockLinks.h"

#include <optional>
#include <string>

namespace engine::ui
{
class Button;
class Text;
} // namespace engine::ui

namespace game
{

class Scripts;

/// The match clock: counts each period down from `beginTime` and shows the whole seconds left,
/// pauses the game between periods, starts a golden goal when the score is level after the last
/// period and decides the result, with its career bookkeeping on the progress store. Ticks once a
/// frame on game time, so a time scale of 0 stops it. The interface objects below are set by the
/// scene's builder; the level's other behaviours are reached through ClockLinks over the hub `scr`
/// (taken from the scene when empty), or through `links` when set.
class TimeManager final : public engine::Behaviour
{
public:
    /// Whole seconds left at which the clock takes `color1` and its minute digit becomes 1; the
    /// digit drops to 0 at 59, so periods are authored at this length or less.
    static constexpr int k_fullMinuteSeconds = 90;

    /// End-of-period handlings in one match: the end of the first period and the end of the match.
    static constexpr int k_maxPeriodEnds = 2;
    static constexpr int k_resultVictory = 1;
    static constexpr int k_resultDefeat = 3;
    static constexpr engine::Color k_goldenGoalColour{1.0f, 0.7f, 0.0f, 1.0f};
    static constexpr float k_goldenGoalLineSpacing = 1.1f;

    struct Setup
    {
        /// None: the match tuning of the World's ContentDatabase service, read at creation.
        std::optional<TimeManagerTuning> tuning;
    };

    TimeManager() : TimeManager(Setup{}) {}
    explicit TimeManager(Setup setup);

    /// The creation step: the clock at `beginTime` + 1, the first period's texts, the button held.
    void Awake() override;
    /// The clock's frame step; only while the match has started and `timeFreeze` is off.
    void Update() override;

    /// Ends the between-periods pause (the button `secondPerButton`, the back key). With a video
    /// bonus pending for the break it only lets the bonus manager clear that mark; the next call
    /// ends the pause. Outside the pause it logs and does nothing.
    void CallBackBetweenTimesPanel();

    /// Result of this match once it has ended: k_resultVictory or k_resultDefeat; 0 before.
    int resOfGame = 0;

    /// Periods left, the current one included; 0 during a golden goal and after the match.
    int matchPeriods = 0;
    int periodsOnBegin = 0;
    /// s, the length of one period.
    float beginTime = 0.0f;
    /// s, the clock: starts each period at `beginTime` + 1 and falls by the frame's game time.
    float time0 = 0.0f;
    /// Whole seconds of `time0`, truncated toward zero, and their value of the previous frame.
    int time1 = 0;
    int time1Check = 0;
    int minutes = 0;
    int seconds = 0;
    /// "0" before a one-digit `seconds`, else empty.
    std::string secondsOnDisp;
    bool timeFreeze = false;
    bool isBetweenTimes = false;
    bool isNextTime = false;
    /// Whole-second steps since the current period's clock ran out.
    int tim = 0;
    /// End-of-period handlings in the current period.
    int tim1 = 0;
    /// End-of-period handlings in the whole match.
    int whistleTim = 0;
    /// Real seconds since the first between-periods pause began; never reset.
    float tim3 = 0.0f;
    bool isTim3End = false;
    bool isGoldenGoal = false;
    /// The time scale the between-periods pause keeps while it holds the game at 0, apart from the
    /// pause menu's: whichever of the two ends last brings the game's time scale back.
    float breakTimeScale = 1.0f;
    engine::Color color1;
    engine::Color color2;
    engine::Color shadowColor1;
    engine::Color shadowColor2;

    /// The clock text and its shadow, a copy drawn behind it in the shadow colours.
    engine::ui::Text* timeText = nullptr;
    engine::ui::Text* timeTextShadow = nullptr;
    engine::ui::Text* periodsText = nullptr;
    /// Starts the next period; clickable once the first pause has lasted pauseButtonDelay.
    engine::ui::Button* secondPerButton = nullptr;

    Scripts* scr = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    ClockLinks* links = nullptr;

private:
    ClockLinks& Links();
    void SetClockText(const std::string& text);
    void SetClockColours(engine::Color text, engine::Color shadow);
    void PeriodRunOut();
    void FinalCheck();
    void GoldenGoal();
    void EndOfPeriod();
    void BetweenTimesPanel();
    void EndMatch();
    void CareerWin();
    void CareerDefeat();

    void ApplyTuning(const TimeManagerTuning& tuning);

    /// The clock's own copy: its set-up values are the starting state the match changes.
    TimeManagerTuning m_tuning;
    bool m_tuned = false;
    ClockLinks m_hubLinks;
};

} // namespace game
