#include "LevelScene.h"
#include "engine/input/Keys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/match/clock/CongradulationsPanel.h"
#include "game/match/clock/PlusMoney.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/progression/GameManager.h"

#include <string>

// Every panel of the level has a way out by mouse, by keyboard (Escape or Enter) and by a game
// controller, and a lost career match leads back to the menu.
namespace
{

using engine::ControllerButton;
using engine::Key;
using game::MatchStart;
using level_test::LevelScene;

/// One way of answering a panel: the keyboard's back or start key, or the controller's.
enum class Way
{
    EscapeKey,
    EnterKey,
    PadBack,
    PadStart,
};

struct WayCase
{
    const char* name;
    Way way;
};

class Panels : public LevelScene
{
protected:
    /// Presses and releases the way's key or pad button over two frames.
    void Answer(Way way)
    {
        switch (way)
        {
        case Way::EscapeKey:
            Tap(Key::Escape);
            break;
        case Way::EnterKey:
            Tap(Key::Return);
            break;
        case Way::PadBack:
        case Way::PadStart:
        {
            const ControllerButton button =
                way == Way::PadBack ? ControllerButton::B : ControllerButton::Start;
            input().InjectControllerButton(button, true);
            Frames(1);
            input().InjectControllerButton(button, false);
            Frames(1);
            break;
        }
        }
    }
    static bool Inside(const engine::GameObject& object, const char* ancestor)
    {
        for (const engine::Transform* t = object.transform().Parent(); t; t = t->Parent())
        {
            if (t->gameObject().Name() == ancestor)
            {
                return true;
            }
        }
        return false;
    }
    static bool IsBack(Way way) { return way == Way::EscapeKey || way == Way::PadBack; }

    /// Clicks the button `name`; with `under`, the one inside the object of that name.
    void Click(const char* name, const char* under = nullptr)
    {
        engine::GameObject* object = nullptr;
        for (const auto& candidate : world().scenes().ActiveScene()->Objects())
        {
            if (candidate->Name() == name && (!under || Inside(*candidate, under)))
            {
                object = candidate.get();
                break;
            }
        }
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Press(k_finger);
        button->Release(k_finger, true);
    }

    /// A career match of league 0 lost 0:3 through the level's result shortcut.
    void LoseCareerMatch()
    {
        OpenAndKickOff(MatchStart{MatchStart::Kind::Career, 0, 0});
        BenchOpponents();
        tm->matchPeriods = 1;
        hub->gM->LooseGame();
        ASSERT_TRUE(RunUntil([this] { return hub->gM->gamePaused; }, 3.0));
        ASSERT_EQ(tm->resOfGame, game::TimeManager::k_resultDefeat);
    }
    bool InMenu() { return world().scenes().ActiveScene()->Name() == std::string(scenes::k_menuName); }
    bool TournamentOverShown()
    {
        return hub->congrPan->congrPanel->ActiveInHierarchy() &&
               hub->congrPan->anim_CongrPan->CurrentStateName() == "shown";
    }
};

TEST_F(Panels, GoldenGoalMoneyIsKeptWhenTheResultIsContinuedAtOnce)
{
    OpenAndKickOff(MatchStart{MatchStart::Kind::Career, 0, 0});
    BenchOpponents();
    const int money = prefs().moneyCount;
    tm->matchPeriods = 1;
    tm->time0 = 2.0f;
    ASSERT_TRUE(RunUntil([this] { return tm->isGoldenGoal; }, 3.0));
    // A goal just before a whole-second change of the clock ends the match at once.
    ASSERT_TRUE(RunUntil([this] { return tm->time0 < -1.75f; }, 3.0));
    PutBallInGoal(true);
    ASSERT_TRUE(RunUntil([this] { return tm->resOfGame != 0; }, 1.0));
    Click("Continue", "ResultMenu");
    Frames(1);
    ASSERT_EQ(world().scenes().ActiveScene()->Name(), std::string(scenes::k_levelName));
    const int goalMoney = game::PlusMoney::GoalMoney(0, 0, 1, 0);
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_moneyCount), money + goalMoney);
}

class Exits : public Panels, public ::testing::WithParamInterface<WayCase>
{
};

TEST_F(Panels, LostCareerMatchContinuesToAFinishedTournamentWhoseButtonLeadsToTheMenu)
{
    LoseCareerMatch();
    Click("Continue", "ResultMenu");
    Frames(2);
    ASSERT_TRUE(TournamentOverShown());
    auto* title = FindAny("CongratulationsTitle")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(title->GetText(), game::CongradulationsPanel::k_overTitle) << "no congratulations for a defeat";
    EXPECT_FALSE(FindAny("Trophy")->ActiveSelf());
    Click("MenuButton");
    Frames(1);
    EXPECT_TRUE(InMenu());
}

TEST_P(Exits, LostCareerMatchLeadsToTheMenuByKeysAlone)
{
    LoseCareerMatch();
    Answer(GetParam().way);
    Frames(1);
    ASSERT_TRUE(TournamentOverShown()) << "the first answer is the result menu's CONTINUE";
    EXPECT_FALSE(InMenu());
    Answer(GetParam().way);
    Frames(1);
    EXPECT_TRUE(InMenu());
}

TEST_P(Exits, StartPanelPausePanelAndQuitQuestionAnswerKeys)
{
    waitForPlay = true;
    Open(MatchStart{MatchStart::Kind::Career, 0, 0});
    const Way way = GetParam().way;
    // The start panel starts on the start key; the back key asks whether to leave, and a second
    // back key takes the question away again.
    Answer(way);
    EXPECT_EQ(pm->startGame, !IsBack(way));
    if (IsBack(way))
    {
        EXPECT_TRUE(hub->objLev->quitPanel->ActiveSelf());
        Answer(way);
        EXPECT_FALSE(hub->objLev->quitPanel->ActiveSelf());
        EXPECT_FALSE(pm->startGame);
        PressPlay();
        Frames(1);
    }
    ASSERT_TRUE(pm->startGame);
    ASSERT_TRUE(RunUntil([this] { return !pm->freezeOnStart; }, 3.0));

    // The pause menu: the back key opens it, and either key closes it again.
    Tap(Key::Escape);
    ASSERT_TRUE(hub->gM->pauseInLevel);
    EXPECT_EQ(world().time().TimeScale(), 0.0f);
    Answer(way);
    EXPECT_FALSE(hub->gM->pauseInLevel);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);

    // The quit question: the back key returns to the pause menu, the start key says yes.
    Tap(Key::Escape);
    hub->objLev->Exit_Button();
    Frames(1);
    ASSERT_TRUE(hub->objLev->quitPanel->ActiveSelf());
    Answer(way);
    Frames(1);
    if (IsBack(way))
    {
        EXPECT_FALSE(hub->objLev->quitPanel->ActiveSelf());
        EXPECT_TRUE(hub->gM->pauseInLevel);
        EXPECT_FALSE(InMenu());
    }
    else
    {
        EXPECT_TRUE(InMenu());
    }
}

TEST_P(Exits, TheBackKeyBeforeKickOffOffersTheWayBackToTheMenu)
{
    waitForPlay = true;
    Open(MatchStart{MatchStart::Kind::Career, 0, 0});
    const Way way = GetParam().way;
    Answer(IsBack(way) ? way : Way::EscapeKey);
    ASSERT_TRUE(hub->objLev->quitPanel->ActiveSelf()) << "the quit question opens over the start panel";
    Frames(1);
    EXPECT_EQ(hub->objLev->quitPanAmim->CurrentStateName(), "shown");
    EXPECT_FALSE(hub->gM->pauseInLevel);
    EXPECT_FALSE(pm->startGame);

    // The question's NO goes back to the start panel, not to a pause menu under a match not begun.
    Click("No", "QuitPanel");
    Frames(1);
    EXPECT_FALSE(hub->objLev->quitPanel->ActiveSelf());
    EXPECT_FALSE(hub->gM->pauseInLevel);
    EXPECT_NE(hub->objLev->pauseMenuAnim->CurrentStateName(), "shown");
    EXPECT_TRUE(hub->objLev->startPanelAnim->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(pm->startGame);

    Answer(IsBack(way) ? way : Way::EscapeKey);
    ASSERT_TRUE(hub->objLev->quitPanel->ActiveSelf());
    if (IsBack(way))
    {
        Click("Yes", "QuitPanel");
    }
    else
    {
        Answer(way); // the start key confirms the question
    }
    Frames(2);
    EXPECT_TRUE(InMenu());
}

TEST_P(Exits, BetweenPeriodsPanelEndsOnEitherKey)
{
    OpenAndKickOff();
    BenchOpponents();
    tm->time0 = 2.0f;
    ASSERT_TRUE(RunUntil([this] { return tm->isBetweenTimes; }, 3.0));
    Answer(GetParam().way);
    EXPECT_FALSE(tm->isBetweenTimes);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
}

/// Whether the break's panel is answered before the pause menu.
class PauseAtPeriodEnd : public Panels, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PauseAtPeriodEnd, PausedInTheFrameTheFirstPeriodRunsOutTheMatchPlaysOnWhicheverPanelClosesFirst)
{
    OpenAndKickOff();
    BenchOpponents();
    tm->time0 = 2.0f;
    ASSERT_TRUE(RunUntil([this] { return tm->time1Check == 1; }, 1.0));
    // The pause button's click and the clock's run-out in one frame: the click is handled first.
    Click("PauseButton");
    ASSERT_TRUE(hub->gM->pauseInLevel);
    tm->time0 = 0.999f;
    Frames(1);
    ASSERT_TRUE(tm->isBetweenTimes) << "the period ran out under the pause menu";
    Seconds(1.1); // the break's button waits a second

    const bool breakFirst = GetParam();
    for (int i = 0; i < 2; ++i)
    {
        if ((i == 0) == breakFirst)
        {
            Click("NextPeriod");
        }
        else
        {
            Click("Continue", "PauseMenu");
        }
        Frames(1);
    }
    ASSERT_FALSE(tm->isBetweenTimes);
    ASSERT_FALSE(hub->gM->pauseInLevel);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    const float clock = tm->time0;
    Seconds(1.0);
    EXPECT_LT(tm->time0, clock - 0.9f) << "the second period runs";
}

INSTANTIATE_TEST_SUITE_P(Order, PauseAtPeriodEnd, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BreakPanelFirst" : "PauseMenuFirst"; });

INSTANTIATE_TEST_SUITE_P(Ways, Exits,
                         ::testing::Values(WayCase{"Escape", Way::EscapeKey}, WayCase{"Enter", Way::EnterKey},
                                           WayCase{"PadB", Way::PadBack}, WayCase{"PadStart", Way::PadStart}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
