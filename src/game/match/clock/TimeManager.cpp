/*
 * Runs a match from its first second to its result. Update() lowers the clock and acts on the
 * frames where the truncated second changes; once the clock is down, such a step goes through
 * PeriodRunOut() to a break, a golden goal or EndMatch(). The counters `tim`, `tim1` and
 * `whistleTim` keep later steps from doing that work again. A break holds the time scale at 0
 * until CallBackBetweenTimesPanel() rewinds the clock and clears the per-period counters.
 */
#include "game/match/clock/TimeManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/clock/Anim_VictoryText.h"
#include "game/match/clock/ClockLinks.h"
#include "game/match/clock/CongradulationsPanel.h"
#include "game/match/clock/FireworkScript.h"
#include "game/match/clock/Score.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"

#include <algorithm>
#include <string>

namespace game
{

namespace
{
constexpr const char* k_endOfFirstPeriod = "END OF FIRST PERIOD";
constexpr const char* k_startSecondPeriod = "START SECOND PERIOD";
constexpr const char* k_goldenGoal = "GOLDEN GOAL";
constexpr const char* k_clockRunOut = "0:00";
constexpr const char* k_victory = "VICTORY";
constexpr const char* k_defeat = "DEFEAT";

void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, message);
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object)
    {
        object->SetActive(active);
    }
}

void EnableCanvas(engine::ui::Canvas* canvas, bool enabled)
{
    if (canvas)
    {
        canvas->SetEnabled(enabled);
    }
}

void SetText(engine::ui::Text* text, const std::string& value)
{
    if (text)
    {
        text->SetText(value);
    }
}

std::string PeriodsLine(int period, int periods)
{
    return "PERIOD " + std::to_string(period) + "/" + std::to_string(periods);
}
} // namespace

// With tuning in the Setup the public fields are filled at once, and a caller may still change
// them before Awake(). Without it Awake() fills them from the ContentDatabase, over whatever was
// set until then.
TimeManager::TimeManager(Setup setup) : m_tuned(setup.tuning.has_value())
{
    if (setup.tuning)
    {
        ApplyTuning(*setup.tuning);
    }
}

void TimeManager::ApplyTuning(const TimeManagerTuning& tuning)
{
    m_tuning = tuning;
    beginTime = tuning.beginTime;
    matchPeriods = tuning.matchPeriods;
    timeFreeze = tuning.timeFreeze;
    color1 = tuning.color1;
    color2 = tuning.color2;
    shadowColor1 = tuning.shadowColor1;
    shadowColor2 = tuning.shadowColor2;
}

// Hands the current `scr` to the hub links on each call, so a hub set or replaced after creation
// is picked up.
ClockLinks& TimeManager::Links()
{
    m_hubLinks.SetHub(scr);
    return links ? *links : m_hubLinks;
}

void TimeManager::Awake()
{
    if (!m_tuned)
    {
        if (const auto* content = world().Service<ContentDatabase>())
        {
            ApplyTuning(content->match.timeManager);
        }
        else
        {
            Warn("TimeManager: no tuning; pass TimeManager::Setup::tuning or register the ContentDatabase "
                 "with World::SetService");
        }
    }
    if (scr && scr->congrPan)
    {
        SetActive(scr->congrPan->congrPanel, false);
    }
    // The extra second makes the truncated clock start at the full length: with beginTime 90 it
    // falls from 91, the first short frame shows 1:30, and the period runs out once `time0` is
    // below 1, 90 seconds later.
    time0 = beginTime + 1.0f;
    if (secondPerButton)
    {
        secondPerButton->SetInteractable(false);
    }
    if (engine::ui::Text* panelText = Links().BetweenPeriodsText())
    {
        panelText->SetAlpha(1.0f);
        panelText->SetText(k_endOfFirstPeriod);
    }
    // `matchPeriods` falls as periods end, so the total for the periods line is kept apart.
    periodsOnBegin = matchPeriods;
    SetText(periodsText, PeriodsLine(1, periodsOnBegin));
}

void TimeManager::Update()
{
    if (!Links().MatchStarted() || timeFreeze)
    {
        return;
    }
    // Counted in real time: the break holds the time scale at 0, so game time would never reach
    // the delay.
    if (isBetweenTimes && tim3 < m_tuning.pauseButtonDelay)
    {
        tim3 += time().UnscaledDeltaTime();
    }
    // At least the delay rather than above it: a sum of frame times that lands on exactly one
    // second stops growing and would hold the button back for good.
    if (tim3 >= m_tuning.pauseButtonDelay && !isTim3End)
    {
        isTim3End = true;
        if (secondPerButton)
        {
            secondPerButton->SetInteractable(true);
        }
        if (engine::ui::Text* panelText = Links().BetweenPeriodsText())
        {
            panelText->SetAlpha(1.0f);
            panelText->SetText(k_startSecondPeriod);
        }
    }

    time0 -= time().DeltaTime();
    time1 = static_cast<int>(time0);
    // Texts, colours and end-of-period steps run once per change of the whole second, not per
    // frame. Truncation goes toward zero, so 0.9 and -0.9 both give 0 and the step after 0 comes
    // at -1.
    if (time1 != time1Check)
    {
        int s = time1;
        if (s >= 60)
        {
            // At 90 the minute digit becomes 1 and 30 is left for the seconds, shown as 1:30. The
            // digit then stays until 59 sets it to 0.
            if (s == k_fullMinuteSeconds)
            {
                if (timeText)
                {
                    timeText->SetColor(color1);
                }
                minutes = 1;
            }
            s -= 60;
        }
        else if (s == 59)
        {
            minutes = 0;
        }
        else if (s < 1)
        {
            s = 0;
        }
        seconds = s;
        secondsOnDisp = s < 10 ? "0" : "";

        if (time0 > 1.0f)
        {
            SetClockText(std::to_string(minutes) + ":" + secondsOnDisp + std::to_string(seconds));
            // The fraction counts here: with a warning at 10, the step to 10 comes at about 10.98
            // and stays plain, and the step to 9 is the first to tick. Odd seconds take the first
            // colour pair, even ones the second.
            if (time0 <= m_tuning.warningSeconds)
            {
                if (time1 % 2 != 0)
                {
                    SetClockColours(color1, shadowColor1);
                }
                else
                {
                    SetClockColours(color2, shadowColor2);
                }
                engine::AudioSource* tick = Links().TickSource();
                if (tick && tick->Enabled())
                {
                    tick->Play();
                }
            }
        }
        else
        {
            PeriodRunOut();
        }
    }
    time1Check = time1;
}

void TimeManager::SetClockText(const std::string& text)
{
    SetText(timeText, text);
    SetText(timeTextShadow, text);
}

void TimeManager::SetClockColours(engine::Color text, engine::Color shadow)
{
    if (timeText)
    {
        timeText->SetColor(text);
    }
    if (timeTextShadow)
    {
        timeTextShadow->SetColor(shadow);
    }
}

// Only the first step after the clock ran out takes a period off; without `tim` each later step
// would take another. With two periods the first run-out leaves 1 and leads to the break, the
// second leaves 0 and leads to FinalCheck().
void TimeManager::PeriodRunOut()
{
    const int t = tim;
    ++tim;
    if (t == 0)
    {
        --matchPeriods;
    }
    if (matchPeriods > 0)
    {
        EndOfPeriod();
    }
    else
    {
        FinalCheck();
    }
}

// Runs again on each later step of the last period. While the score is level the golden goal goes
// on; the first step that finds it uneven ends the match, so the end can come a moment after the
// goal.
void TimeManager::FinalCheck()
{
    const Score& score = Links().MatchScore();
    if (score.score == score.score1)
    {
        GoldenGoal();
    }
    else
    {
        EndOfPeriod();
    }
}

void TimeManager::GoldenGoal()
{
    // Level steps keep coming as the clock falls below zero; the texts are set on the first one
    // only.
    if (isGoldenGoal)
    {
        return;
    }
    if (periodsText)
    {
        periodsText->SetText(k_goldenGoal);
        periodsText->SetColor(k_goldenGoalColour);
        periodsText->SetLineSpacing(k_goldenGoalLineSpacing);
    }
    SetClockText(k_clockRunOut);
    isGoldenGoal = true;
}

void TimeManager::EndOfPeriod()
{
    // Counted over the whole match and not reset by the break: with two periods the ends make it 1
    // and 2, and steps after the match stop at the test below.
    ++whistleTim;
    if (whistleTim > k_maxPeriodEnds)
    {
        return;
    }
    ClockLinks& l = Links();
    if (scr && scr->congrPan)
    {
        SetActive(scr->congrPan->congrPanel, true);
    }
    EnableCanvas(l.MainCanvas(), true);
    if (engine::AudioSource* whistle = l.LongWhistle(); whistle && l.SoundOn())
    {
        whistle->Play();
    }
    SetClockText(k_clockRunOut);
    // The break opens, or the match ends, once per period; a second pass would record the result
    // again.
    if (tim1 != 0)
    {
        return;
    }
    if (matchPeriods > 0)
    {
        isNextTime = true;
        BetweenTimesPanel();
    }
    else
    {
        EndMatch();
    }
    ++tim1;
}

void TimeManager::BetweenTimesPanel()
{
    if (!isNextTime)
    {
        return;
    }
    ClockLinks& l = Links();
    EnableCanvas(l.MainCanvas(), true);
    isBetweenTimes = true;
    if (engine::Animator* panel = l.BetweenPeriodsPanel())
    {
        panel->gameObject().SetActive(true);
    }
    isNextTime = false;
    engine::Time& clock = world().time();
    // Under an open pause menu the time scale is already the pause's 0; the game's own is the one
    // the pause keeps.
    breakTimeScale = l.Paused() ? l.StoredTimeScale() : clock.TimeScale();
    clock.SetTimeScale(0.0f);
}

void TimeManager::CallBackBetweenTimesPanel()
{
    if (!isBetweenTimes)
    {
        Warn("TimeManager::CallBackBetweenTimesPanel: no between-periods pause is on; call it only "
             "from the pause's button or back key");
        return;
    }
    ClockLinks& l = Links();
    // Tested before anything changes: the break stays on, and a later press gets past this once
    // the bonus is no longer pending.
    if (l.VideoBonusPending())
    {
        l.WatchVideo(1);
        return;
    }
    l.ResetCameraTimer();
    isBetweenTimes = false;
    if (engine::Animator* panel = l.BetweenPeriodsPanel())
    {
        panel->SetTrigger("back");
        panel->gameObject().SetActive(false);
    }
    if (!l.Paused())
    {
        // An open pause menu keeps holding the game; it brings the time scale back when it closes.
        world().time().SetTimeScale(breakTimeScale);
    }
    l.TimeFreezeOff();
    // Rewinds the clock for the new period. The two counters below go back to 0 with it; with
    // `tim` left above 0 the next run-out would take no period off.
    time0 = beginTime + 1.0f;
    l.RestartPositions();
    tim = 0;
    tim1 = 0;
    // With two periods and one left this gives 2 - 1 + 1, the line "PERIOD 2/2".
    SetText(periodsText, PeriodsLine(periodsOnBegin - matchPeriods + 1, periodsOnBegin));
    EnableCanvas(l.MainCanvas(), false);
    l.WatchVideo(2);
}

void TimeManager::EndMatch()
{
    ClockLinks& l = Links();
    l.MenuResult();
    const Score& score = l.MatchScore();
    // FinalCheck() lets only an uneven score through, so whatever is not a win is a defeat.
    resOfGame = score.score > score.score1 ? k_resultVictory : k_resultDefeat;
    l.FreezeBodies();
    EnableCanvas(l.ControlsCanvas(), false);

    AllPrefsScript* prefs = scr ? scr->alPrScr : nullptr;
    if (!prefs)
    {
        Warn("TimeManager: no progress store in the hub; the match result is not kept");
        return;
    }
    // A game with isRandGame set changes neither the won games nor the restart count; both results
    // set winState 1 and only the text tells them apart.
    if (CommonUtilsPloxen::Int2Bool(prefs->isRandGame))
    {
        if (Anim_VictoryText* victory = l.VictoryTextAnimation())
        {
            victory->winState = 1;
        }
        if (engine::ui::Text* result = l.ResultText())
        {
            result->gameObject().SetActive(false);
        }
        SetActive(l.RestartButton(), false);
        SetText(l.VictoryText(), resOfGame == k_resultVictory ? k_victory : k_defeat);
    }
    else if (resOfGame == k_resultVictory)
    {
        CareerWin();
    }
    else
    {
        CareerDefeat();
    }
}

void TimeManager::CareerWin()
{
    ClockLinks& l = Links();
    AllPrefsScript& prefs = *scr->alPrScr;
    const auto game = static_cast<std::size_t>(prefs.game);
    const auto league = static_cast<std::size_t>(prefs.lg);
    if (prefs.game >= 0 && prefs.lg >= 0 && game < prefs.wonGames.size() &&
        league < prefs.wonGames[game].size())
    {
        prefs.wonGames[game][league] = 1;
    }
    else
    {
        Warn("TimeManager: career game " + std::to_string(prefs.game) + " of league " +
             std::to_string(prefs.lg) + " is outside the won-games grid; the win is not marked");
    }
    // Raised after the mark, which belongs to the game just played; it moves on even when the mark
    // was out of range.
    ++prefs.game;
    l.SetStadium();
    prefs.doCh = true;
    if (engine::ui::Text* result = l.ResultText())
    {
        result->gameObject().SetActive(false);
    }
    if (Anim_VictoryText* victory = l.VictoryTextAnimation())
    {
        victory->winState = 1;
    }
    SetText(l.VictoryText(), k_victory);
    if (scr->fwScr)
    {
        scr->fwScr->SetActiveVictoryFirework();
    }
}

void TimeManager::CareerDefeat()
{
    ClockLinks& l = Links();
    if (Anim_VictoryText* victory = l.VictoryTextAnimation())
    {
        victory->winState = 0;
    }
    SetText(l.VictoryText(), k_defeat);
    if (engine::ui::Text* result = l.ResultText())
    {
        result->gameObject().SetActive(true);
    }
    auto* store = world().Service<engine::PreferenceStore>();
    if (!store)
    {
        Warn("TimeManager: no preference store; \"CanRestart\" is not spent");
        return;
    }
    // Spent down to none, never below: the count is the restarts left.
    const int canRestart = std::max(0, store->GetInt(PrefKeys::k_canRestart) - 1);
    store->SetInt(PrefKeys::k_canRestart, canRestart);
    // A stored 3 is written back as 2 and the button shows; a stored 1 becomes 0 and the button is
    // not switched on.
    if (canRestart >= 1)
    {
        SetActive(l.RestartButton(), true);
    }
}

} // namespace game
