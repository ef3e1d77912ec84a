/*
 * Checks what the player is shown after a goal and after a match: the victory text's way on to the
 * next game or the menu, the tournament end panel, the stars and referee, and the money popup with
 * the bank display. Fixture constructors set victoryController or extraBuild, and Open builds the
 * scene from them, so they have to be in place first. Tests then set progress values and goals,
 * call a method or let frames pass, and read the result from components or the counters in stub. A
 * frame is 0.25 s, which turns hook times into frame counts.
 */
#include "ClockFixture.h"
#include "game/match/clock/GoalPanelScript.h"
#include "game/match/clock/GoalScript.h"
#include "game/match/clock/MoneyWinScript.h"
#include "game/match/clock/PlusMoney.h"
#include "game/progression/PrefKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using clock_test::ClockScene;
using clock_test::TriggerStates;
using game::Score;
using game::TimeManager;

namespace
{

/// The victory text's animation: the default state calls Call_Animation, state "1" ends with
/// LoadNextGame and state "0" has no hook.
std::shared_ptr<const engine::AnimatorController> VictoryAnimation()
{
    return TriggerStates({"0", "1"}, {{"idle", 0.1f, "Call_Animation"}, {"1", 0.6f, "LoadNextGame"}});
}

// The controller is set in the constructor so that it is in place before a test body calls Open.
class VictoryTextTest : public ClockScene
{
protected:
    VictoryTextTest() { victoryController = VictoryAnimation(); }
};

// Plays whole matches, so the result, the animator state and the hook at the state's end are
// checked as one chain. The random game is lost 0:2 and still reaches state "1", because there the
// random flag decides the way out and not the score.
TEST_F(VictoryTextTest, AnimationLeadsToTheNextGameOrBackToTheMenu)
{
    struct Case
    {
        const char* name;
        bool random;
        // A career win raises this by one before LoadNextGame reads it: 4 becomes 5 and the
        // tournament goes on, while 9 becomes 10 and the menu opens.
        int game; ///< before the match
        int human, opponents;
        const char* state;
        int continued, menu;
    };
    const Case cases[] = {
        {"career victory in game 5", false, 4, 1, 0, "1", 1, 0},
        {"career victory in game 10 ends the league", false, 9, 1, 0, "1", 0, 1},
        {"career defeat waits for the result panel", false, 4, 0, 1, "0", 0, 0},
        {"random game", true, 4, 0, 2, "1", 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The counters add up over a test, so each case starts from a new stub. That also drops
        // readGame, which has to be installed again before Open.
        stub = clock_test::LevelStub{};
        stub.readGame = [this]
        {
            return Prefs().game;
        };
        Open();
        Prefs().isRandGame = c.random ? 1 : 0;
        Prefs().game = c.game;
        PlayMatch(c.human, c.opponents);
        // Six frames are 1.5 s, enough for Call_Animation at 0.1 s and then LoadNextGame at 0.6 s
        // into state "1".
        Frames(6);
        EXPECT_EQ(victoryAnimator->CurrentStateName(), c.state);
        EXPECT_EQ(stub.continueTournament, c.continued);
        EXPECT_EQ(stub.goToMenu, c.menu);
    }
}

// Calls the hook directly, without a match or an animation, to pin down the decision itself: a
// random game goes to the menu whatever the game number, and a career goes there once the number
// has reached 10.
TEST_F(VictoryTextTest, LoadNextGameReadsTheRandomFlagAndTheGameReached)
{
    struct Case
    {
        int isRandGame;
        int game;
        bool menu;
    };
    Open();
    stub.resultMenu->SetActive(true); // the victory text comes to life with the result menu
    // Game 3 with the random flag shows that the flag alone is enough; 10 and 9 sit on the two
    // sides of the career limit.
    for (const Case& c : {Case{1, 3, true}, Case{0, 10, true}, Case{0, 9, false}, Case{0, 0, false}})
    {
        SCOPED_TRACE("isRandGame " + std::to_string(c.isRandGame) + ", game " + std::to_string(c.game));
        // The scene is opened once for all the cases, so the counters are cleared here and exactly
        // one of them must be 1 after the call.
        stub.goToMenu = stub.continueTournament = 0;
        Prefs().isRandGame = c.isRandGame;
        Prefs().game = c.game;
        stub.victoryAnim->LoadNextGame();
        EXPECT_EQ(stub.goToMenu, c.menu ? 1 : 0);
        EXPECT_EQ(stub.continueTournament, c.menu ? 0 : 1);
    }
}

using TournamentEndTest = ClockScene;

// The panel text puts the opponents' goals first, so a 3:0 win reads "0:3". A win adds one to the
// total, and also one to the wins without a conceded goal if the opponents have 0; the 2:1 win
// adds to the first count alone, and the defeat to neither.
TEST_F(TournamentEndTest, CountsTheWinsAndShowsTheScoreOpponentFirst)
{
    struct Case
    {
        int result, human, opponents;
        int winsAdded, cleanSheetsAdded;
        const char* text;
    };
    const Case cases[] = {
        {TimeManager::k_resultVictory, 3, 0, 1, 1, "0:3"},
        {TimeManager::k_resultVictory, 2, 1, 1, 0, "1:2"},
        {TimeManager::k_resultDefeat, 0, 2, 0, 0, "2:0"},
    };
    Open();
    auto* panel = hub->congrPan;
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        tm->resOfGame = c.result;
        Goals().score = c.human;
        Goals().score1 = c.opponents;
        // The totals keep growing from case to case, so the check is on the difference from the
        // value before the call.
        const int wins = Prefs().winsTotal;
        const int cleanSheets = Prefs().winsNoConcGoals;
        // Hidden panel and cleared save request: both must be turned on by the call below, not
        // left on by the previous case.
        congrPanel->SetActive(false);
        Prefs().doCh = false;

        panel->CongradulationsPanelCall();
        EXPECT_EQ(Prefs().winsTotal - wins, c.winsAdded);
        EXPECT_EQ(Prefs().winsNoConcGoals - cleanSheets, c.cleanSheetsAdded);
        EXPECT_EQ(panel->scoreText->GetText(), c.text);
        EXPECT_TRUE(congrPanel->ActiveSelf());
        EXPECT_TRUE(Prefs().doCh);
    }
    // One request per case: the stub is not reset inside the loop, so three calls add up to 3, the
    // defeat included.
    EXPECT_EQ(stub.stopOpponents, 3);
    EXPECT_EQ(stub.menuResultBack, 3);
    EXPECT_EQ(stub.cameraToCongrats, 3);
}

TEST_F(TournamentEndTest, DisableSomeObjectsSwitchesOffTheListAndTheCamera)
{
    std::vector<engine::GameObject*> objects;
    // The hook runs inside Open and fills the local list by reference, so the objects can be
    // handed to the panel only after Open returns.
    extraBuild = [&](engine::Scene& scene, game::LevelObjects&)
    {
        objects = {&scene.CreateGameObject("Controls"), &scene.CreateGameObject("Timer")};
    };
    Open();
    hub->congrPan->objsToDis = objects;
    hub->congrPan->DisableSomeObjects();
    for (engine::GameObject* object : objects)
    {
        EXPECT_FALSE(object->ActiveSelf()) << object->Name();
    }
    EXPECT_EQ(stub.disableCamera, 1);
}

// Adds a goal panel with a referee and two stars, and a goal banner, through extraBuild. The panel
// is entered in the level's objects, which is how the tests reach it as hub->goalPanScr.
class GoalPresentationTest : public ClockScene
{
protected:
    GoalPresentationTest()
    {
        extraBuild = [](engine::Scene& scene, game::LevelObjects& level)
        {
            auto& goalPanel = scene.CreateGameObject("GoalPanel").AddComponent<game::GoalPanelScript>();
            level.hud.goalPanel = &goalPanel;
            goalPanel.refAnim = &scene.CreateGameObject("Referee").AddComponent<engine::Animator>(
                TriggerStates({"right", "left"}));
            for (int i = 0; i < 2; ++i)
            {
                const std::string trigger = "call" + std::to_string(i);
                engine::GameObject& star = scene.CreateGameObject("Star" + std::to_string(i));
                // Both stars know both triggers, so a star that is sent its neighbour's trigger is
                // caught by the test instead of passing unnoticed.
                goalPanel.starsAnim.push_back(
                    &star.AddComponent<engine::Animator>(TriggerStates({"call0", "call1"})));
                goalPanel.starsIm.push_back(&star.AddComponent<engine::ui::Image>());
                // Image off and object inactive: PlayStarsAnim has to switch on both before a star
                // can be seen.
                goalPanel.starsIm.back()->SetEnabled(false);
                star.SetActive(false);
            }

            engine::GameObject& banner = scene.CreateGameObject("GoalBanner");
            banner.AddComponent<engine::Animator>(TriggerStates({}, {{"idle", 0.6f, "DisableAnimator"}}));
            banner.AddComponent<game::GoalScript>();
        };
    }
};

TEST_F(GoalPresentationTest, StarsShowAndEachGetsItsOwnTrigger)
{
    Open();
    game::GoalPanelScript* goalPanel = hub->goalPanScr;
    ASSERT_NE(goalPanel, nullptr);
    goalPanel->PlayStarsAnim();
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        engine::Animator* star = goalPanel->starsAnim[i];
        EXPECT_TRUE(star->gameObject().ActiveSelf());
        EXPECT_TRUE(goalPanel->starsIm[i]->Enabled());
        EXPECT_TRUE(star->IsTriggerSet("call" + std::to_string(i)));
        // With two stars, 1 - i is the other star's index: star 0 must not have "call1" set, nor
        // star 1 "call0".
        EXPECT_FALSE(star->IsTriggerSet("call" + std::to_string(1 - i)));
    }
}

TEST_F(GoalPresentationTest, RefereePointsToTheSideThatScored)
{
    Open();
    engine::Animator* referee = hub->goalPanScr->refAnim;
    hub->goalPanScr->RefereeAnimRight();
    EXPECT_TRUE(referee->IsTriggerSet("right"));
    EXPECT_FALSE(referee->IsTriggerSet("left"));
    Frames(1);
    hub->goalPanScr->RefereeAnimLeft();
    EXPECT_TRUE(referee->IsTriggerSet("left"));
}

// The goal effect emits its full particle count in one call, while the victory effect in the same
// script must stay at zero.
TEST_F(GoalPresentationTest, GoalFireworkBurstsEffectZeroOnly)
{
    Open();
    hub->fwScr->SetActiveGoalFirework();
    EXPECT_EQ(goalFirework->EmittedCount(), goalFirework->maxParticles);
    EXPECT_EQ(victoryFirework->EmittedCount(), 0);
}

TEST_F(GoalPresentationTest, GoalBannerHidesItselfAtTheEndOfItsAnimation)
{
    Open();
    engine::GameObject* banner = world().Find("GoalBanner");
    auto* animator = banner->GetComponent<engine::Animator>();
    // Two frames reach 0.5 s, short of the hook at 0.6 s; the third reaches 0.75 s and passes it.
    Frames(2);
    EXPECT_TRUE(banner->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_FALSE(animator->Enabled());
}

// Builds the money popup, whose animator and PlusMoney share one object, and the bank display with
// two sample objects. The build hook captures this and refills the pointers below at each Open, so
// pointers taken from an earlier scene must not be kept.
class MoneyTest : public ClockScene
{
protected:
    MoneyTest()
    {
        extraBuild = [this](engine::Scene& scene, game::LevelObjects& level)
        {
            engine::GameObject& popup = scene.CreateGameObject("MoneyPopup");
            // In state "0" the amount is set at 0.1 s and the bank text follows at 0.3 s.
            popupAnimator = &popup.AddComponent<engine::Animator>(
                TriggerStates({"0"}, {{"0", 0.1f, "Set_Money"}, {"0", 0.3f, "Plus_Money"}}));
            plusMoney = &popup.AddComponent<game::PlusMoney>();
            plusMoney->links = &stub;
            stub.moneyText = &popup.AddComponent<engine::ui::Text>();
            stub.bankText = &scene.CreateGameObject("Bank").AddComponent<engine::ui::Text>();

            engine::GameObject& bankPanel = scene.CreateGameObject("BankPanel");
            moneyWin = &scene.CreateGameObject("MoneyWin").AddComponent<game::MoneyWinScript>();
            moneyWin->links = &stub;
            level.hud.plusMoney = plusMoney;
            level.overlay.moneyWin = moneyWin;
            moneyWin->congrPan = &bankPanel;
            moneyWin->moneyBankText = &bankPanel.AddComponent<engine::ui::Text>();
            // A placeholder that no amount produces, so a test can tell an untouched text from a
            // written one.
            moneyWin->moneyBankText->SetText("-");
            for (int i = 0; i < 2; ++i)
            {
                scene.CreateGameObject("Sample" + std::to_string(i)).SetTag("SampleBonus");
            }
        };
    }

    engine::Animator* popupAnimator = nullptr;
    game::PlusMoney* plusMoney = nullptr;
    game::MoneyWinScript* moneyWin = nullptr;
};

// The expected sums fit (league + 1)² × (game + 1)^1.5 × (300 + 50 × goals) × (100 + 5 × income) /
// 100, with league and game counted from 0. For league 1, game 3, two goals and income 10 that is
// 4 × 8 × 400 × 1.5 = 19200.
TEST_F(MoneyTest, GoalMoneyFollowsLeagueGameGoalsAndIncome)
{
    struct Case
    {
        int league, game, goals, income;
        int money;
        const char* popup;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 350, "+350C"},        {0, 0, 2, 0, 400, "+400C"},
        {5, 9, 3, 0, 512288, "+512,288C"}, // 36 × 31.6227… × 450, truncated
        {0, 0, 1, 20, 700, "+700C"},       // income level 20 doubles it
        {1, 3, 2, 10, 19200, "+19,200C"},  // 4 × 8 × 400 × 150 / 100
    };
    Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.popup);
        Prefs().lg = c.league;
        Prefs().game = c.game;
        Prefs().upgrMoney = c.income;
        Goals().score = c.goals;
        plusMoney->Set_Money();
        EXPECT_EQ(plusMoney->moneyForGoal, c.money);
        EXPECT_EQ(stub.moneyText->GetText(), c.popup);
    }
}

// Payment and display are separate: CreditGoal adds 350 to 1000 at once, and the animation hooks
// that run later must leave the 1350 alone, or a goal would be paid twice.
TEST_F(MoneyTest, CreditingTheGoalPaysAtOnceAndStoresTheMoneyAndThePopupOnlyShowsIt)
{
    Open();
    Prefs().lg = 0;
    Prefs().game = 0;
    Prefs().upgrMoney = 0;
    Prefs().moneyCount = 1000;
    Goals().score = 1;
    plusMoney->CreditGoal();
    EXPECT_EQ(Prefs().moneyCount, 1350);
    EXPECT_EQ(stub.moneyText->GetText(), "+350C");
    EXPECT_EQ(stub.bankText->GetText(), "1,350C");
    Frames(1);
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_moneyCount), 1350) << "the money save request was carried out";

    // The animation shows what was paid and pays nothing more.
    stub.moneyText->SetText("-");
    stub.bankText->SetText("-");
    popupAnimator->SetTrigger("0");
    // Two frames are 0.5 s, past both the 0.1 s and the 0.3 s hook.
    Frames(2);
    EXPECT_EQ(Prefs().moneyCount, 1350);
    EXPECT_EQ(stub.moneyText->GetText(), "+350C");
    EXPECT_EQ(stub.bankText->GetText(), "1,350C");
}

TEST_F(MoneyTest, BankDisplayShowsTheMoneyAndRemovesTheEditorSamples)
{
    Open(); // the first opening writes the version, so the next one keeps the stored money
    // Written to the store itself, not to Prefs(), because the second Open builds a new scene that
    // reads its money from there.
    store().SetInt(game::PrefKeys::k_moneyCount, 12500);
    Open();
    EXPECT_EQ(moneyWin->moneyBankText->GetText(), "12,500C");
    EXPECT_FALSE(moneyWin->congrPan->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(world().FindGameObjectsWithTag("SampleBonus").empty());

    // Sets up the opposite of what SetMoneyWin must leave behind: time stopped and the bank text
    // hidden.
    world().time().SetTimeScale(0.0f);
    moneyWin->moneyBankText->gameObject().SetActive(false);
    moneyWin->SetMoneyWin();
    EXPECT_TRUE(moneyWin->moneyBankText->gameObject().ActiveSelf());
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
}

TEST_F(MoneyTest, PopulatedBankDisplayIsLeftAsAuthored)
{
    // Set before Open, since the display decides at opening whether to fill in the money and
    // remove the samples.
    stub.moneyWinPopulate = true;
    Open();
    Frames(1);
    EXPECT_EQ(moneyWin->moneyBankText->GetText(), "-");
    EXPECT_EQ(world().FindGameObjectsWithTag("SampleBonus").size(), 2u);
}

} // namespace
