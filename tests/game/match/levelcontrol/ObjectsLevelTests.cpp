/*
 * Opens a real level through the shared fixture and checks what the match UI object shows, stores
 * and does. Tests of stored settings write the preference store between setting up the career and
 * opening the level, because the level takes its settings as it is created. Button tests then
 * click the built controls and read back both the store and the widgets. Tests of a match end play
 * a shortcut to the result, click on and watch the count of level builds and the active scene.
 * Clicks change state at once, while scene loads and animator states are read after a further
 * frame.
 */
#include "engine/ui/Scrollbar.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/match/levelcontrol/LevelControlAnimations.h"
#include "game/match/levelcontrol/LevelControlFixture.h"
#include "game/match/levelcontrol/PlayButtonScript.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace levelcontrol_test
{
namespace
{

using game::PrefKeys;
namespace anims = game::level_control_animations;

// The result keeps the order of im_ButSize, so an index here is the stored size number. Tests
// compare the whole vector, which proves both that the right mark is on and that the other marks
// are off.
std::vector<bool> MarksEnabled(const game::Objects_Level& level)
{
    std::vector<bool> marks;
    for (const engine::ui::Image* mark : level.im_ButSize)
    {
        marks.push_back(mark->Enabled());
    }
    return marks;
}

// Looks through the direct children of the object that carries the tilt animator, not deeper ones.
// It returns null when no child has the name, and callers dereference the result at once, so the
// name must be one the level builds.
engine::GameObject* Face(const game::Objects_Level& level, const char* name)
{
    for (engine::Transform* child : level.anim_TiltOn->gameObject().transform().Children())
    {
        if (child->gameObject().Name() == name)
        {
            return &child->gameObject();
        }
    }
    return nullptr;
}

using ObjectsLevelTest = LevelControlTest;

// The test itself stores no preference before opening, so the values below are the defaults. They
// match layout 1 and size 2 of the tests that store those settings.
TEST_F(ObjectsLevelTest, FreshInstallPlaysWithLayoutOneTiltOnLargestButtonsAndHalfOpacity)
{
    OpenCareerLevel();
    Frames(1);
    const game::Objects_Level& l = level();

    EXPECT_EQ(prefs->controls, 1);
    EXPECT_TRUE(l.c1RamkaIm->Enabled());
    EXPECT_FALSE(l.c2RamkaIm->Enabled());
    // The pictures must exist before the comparisons below: a missing picture and an empty button
    // would both be null and compare equal.
    ASSERT_NE(l.jump1Spr, nullptr);
    ASSERT_NE(l.kick1Spr, nullptr);
    EXPECT_EQ(l.leftButSprR->Sprite(), l.jump1Spr);
    EXPECT_EQ(l.rightButSprR->Sprite(), l.kick1Spr);

    EXPECT_TRUE(l.isTiltOn);
    // Across the tilt tests the second digit of the state name follows isTiltOn, and the first is
    // 1 for a state applied at opening and 0 after a click. So "11" is on from the start, "10" off
    // from the start, "00" switched off and "01" switched on.
    EXPECT_EQ(l.anim_TiltOn->CurrentStateName(), "11");
    EXPECT_TRUE(Face(l, anims::k_switchOn)->ActiveSelf());
    EXPECT_FALSE(Face(l, anims::k_switchOff)->ActiveSelf());

    EXPECT_EQ(MarksEnabled(l), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(l.tr_Controls_1->AnchoredPosition(), (engine::Vec2{229.0f, -100.0f}));
    EXPECT_EQ(l.tr_Controls_2->AnchoredPosition(), (engine::Vec2{-269.0f, -100.0f}));
    EXPECT_EQ(l.tr_Controls_1->gameObject().transform().LocalScale(), (engine::Vec2{1.0f, 1.0f}));

    EXPECT_FLOAT_EQ(l.scrBar_ButtCap->Value(), 0.5f);
    EXPECT_FLOAT_EQ(l.cap_val, 0.5f);
    // The count is asserted first because the loop below would pass without checking anything on
    // an empty list.
    ASSERT_EQ(l.im_ContrButtons.size(), 5u);
    for (const engine::ui::Image* image : l.im_ContrButtons)
    {
        EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
    }
    // The over-head kick is not bought yet; the first match switches the sound on.
    EXPECT_FALSE(l.obj_BK_But1->ActiveSelf());
    // The whole recorded list is compared, so a second switch of the sound would fail as well as a
    // missing one.
    EXPECT_EQ(links.soundOn, (std::vector<bool>{true}));
    EXPECT_FALSE(l.quitPanel->ActiveSelf());
    EXPECT_EQ(l.quitText->GetText(), "You will lose this game.\nContinue?");
    EXPECT_TRUE(l.mainCanvas->Enabled());
    EXPECT_TRUE(l.controlsCanvas->Enabled());
}

// Compares each pair of the four pictures once: b starts at a + 1, which gives six pairs and never
// sets a picture against itself. The pixels are compared rather than the pointers, since separate
// image objects alone would not prove that the player sees a difference.
TEST_F(ObjectsLevelTest, ActionPicturesDifferByActionAndPress)
{
    OpenCareerLevel();
    const game::Objects_Level& l = level();
    const std::shared_ptr<const engine::Image> pictures[] = {l.jump1Spr, l.jump2Spr, l.kick1Spr, l.kick2Spr};
    for (std::size_t a = 0; a < 4; ++a)
    {
        ASSERT_NE(pictures[a], nullptr);
        for (std::size_t b = a + 1; b < 4; ++b)
        {
            EXPECT_NE(pictures[a]->pixels, pictures[b]->pixels) << a << " and " << b;
        }
    }
}

// One stored size with the layout it must give. The size is both the value in the store and the
// index of the mark that lights up; the scale applies to both control groups, on both axes.
struct SizeCase
{
    int size;
    float scale;
    engine::Vec2 controls1;
    engine::Vec2 controls2;
};

class StoredButtonsSizeTest : public LevelControlTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(StoredButtonsSizeTest, PlacesAndScalesBothControlGroups)
{
    const SizeCase& c = GetParam();
    OpenMenu();
    SetUpCareer(0, 0);
    // Must be written before OpenLevel, as the level places and scales the groups from the stored
    // size while it is created.
    store().SetInt(PrefKeys::k_buttonsSize, c.size);
    OpenLevel();
    const game::Objects_Level& l = level();
    std::vector<bool> expected(3, false);
    // The size is used as an index into three marks, so cases must stay within 0 to 2. Size 1, for
    // example, expects {false, true, false}, a scale of 0.85 and the groups at x 187 and -229.
    expected[static_cast<std::size_t>(c.size)] = true;
    EXPECT_EQ(MarksEnabled(l), expected);
    EXPECT_EQ(l.tr_Controls_1->AnchoredPosition(), c.controls1);
    EXPECT_EQ(l.tr_Controls_2->AnchoredPosition(), c.controls2);
    EXPECT_EQ(l.tr_Controls_1->gameObject().transform().LocalScale(), (engine::Vec2{c.scale, c.scale}));
    EXPECT_EQ(l.tr_Controls_2->gameObject().transform().LocalScale(), (engine::Vec2{c.scale, c.scale}));
}

// As the size grows, the groups move further from x = 0 and further down in y: the first group
// goes from 170 to 187 to 229, the second from -183 to -229 to -269.
INSTANTIATE_TEST_SUITE_P(Sizes, StoredButtonsSizeTest,
                         ::testing::Values(SizeCase{0, 0.7f, {170.0f, -82.0f}, {-183.0f, -82.0f}},
                                           SizeCase{1, 0.85f, {187.0f, -92.0f}, {-229.0f, -92.0f}},
                                           SizeCase{2, 1.0f, {229.0f, -100.0f}, {-269.0f, -100.0f}}));

// First a real click on a size button, then a direct call with a number that has no button. The
// click gives the groups a known place, so that the second half can show that nothing moved.
TEST_F(ObjectsLevelTest, SizeButtonStoresItsSizeAndUnknownSizesMoveNothing)
{
    OpenCareerLevel();
    Click(*ui.sizeButtons[0]);
    EXPECT_EQ(store().GetInt(PrefKeys::k_buttonsSize), 0);
    EXPECT_EQ(MarksEnabled(level()), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(level().tr_Controls_2->AnchoredPosition(), (engine::Vec2{-183.0f, -82.0f}));

    // Size 5 is stored as given, neither refused nor clamped, but has no layout of its own. The
    // groups therefore keep the position (170, -82) and the scale 0.7 that size 0 gave them.
    level().ButtonsSize(5);
    EXPECT_EQ(store().GetInt(PrefKeys::k_buttonsSize), 5);
    EXPECT_EQ(level().tr_Controls_1->AnchoredPosition(), (engine::Vec2{170.0f, -82.0f}));
    EXPECT_EQ(level().tr_Controls_1->gameObject().transform().LocalScale(), (engine::Vec2{0.7f, 0.7f}));
}

// Layout 2 swaps the pictures of layout 1: kick goes to the left button and jump to the right. The
// click on layout button 0 must then bring jump back to the left without the level being opened
// again.
TEST_F(ObjectsLevelTest, StoredLayoutTwoPutsKickOnTheLeftAndTheLayoutButtonSwitchesBack)
{
    OpenMenu();
    SetUpCareer(0, 0);
    store().SetInt(PrefKeys::k_controls, 2);
    OpenLevel();
    game::Objects_Level& l = level();
    EXPECT_TRUE(l.c2RamkaIm->Enabled());
    EXPECT_FALSE(l.c1RamkaIm->Enabled());
    EXPECT_EQ(l.leftButSprR->Sprite(), l.kick1Spr);
    EXPECT_EQ(l.rightButSprR->Sprite(), l.jump1Spr);

    Click(*ui.layoutButtons[0]);
    Frames(1); // the progress store's save request
    EXPECT_EQ(store().GetInt(PrefKeys::k_controls), 1);
    EXPECT_TRUE(l.c1RamkaIm->Enabled());
    EXPECT_EQ(l.leftButSprR->Sprite(), l.jump1Spr);
}

// The stored 3 reaches the preferences unchanged; it is not replaced by a valid layout.
TEST_F(ObjectsLevelTest, LayoutOtherThanOneOrTwoAppliesNoLayout)
{
    OpenMenu();
    SetUpCareer(0, 0);
    store().SetInt(PrefKeys::k_controls, 3);
    OpenLevel();
    EXPECT_EQ(prefs->controls, 3);
    // Both frames stay as built: neither layout was chosen.
    EXPECT_TRUE(level().c1RamkaIm->Enabled());
    EXPECT_TRUE(level().c2RamkaIm->Enabled());
}

// Each click must both flip isTiltOn and write the store. The reads pass -1 as the default, so
// that a key that was never written cannot be taken for a stored 0.
TEST_F(ObjectsLevelTest, TogglingTiltTwiceReturnsToTheStoredStateWritingEachTime)
{
    OpenCareerLevel();
    Frames(1);
    Click(*ui.tiltButton);
    EXPECT_FALSE(level().isTiltOn);
    EXPECT_EQ(store().GetInt(PrefKeys::k_tilt, -1), 0);
    // The flag and the store are right straight after the click, but the animator state and the
    // visible face are read after a frame.
    Frames(1);
    EXPECT_EQ(level().anim_TiltOn->CurrentStateName(), "00");
    EXPECT_TRUE(Face(level(), anims::k_switchOff)->ActiveSelf());

    Click(*ui.tiltButton);
    EXPECT_TRUE(level().isTiltOn);
    EXPECT_EQ(store().GetInt(PrefKeys::k_tilt, -1), 1);
    Frames(1);
    EXPECT_EQ(level().anim_TiltOn->CurrentStateName(), "01");
    EXPECT_TRUE(Face(level(), anims::k_switchOn)->ActiveSelf());
}

// The counterpart of the toggling test: here tilt is off because the store says so, not because of
// a click, which is why the animator shows "10" rather than "00". The stored 0 must still be there
// afterwards.
TEST_F(ObjectsLevelTest, StoredTiltOffIsAppliedWithoutWritingIt)
{
    OpenMenu();
    SetUpCareer(0, 0);
    store().SetInt(PrefKeys::k_tilt, 0);
    OpenLevel();
    Frames(1);
    EXPECT_FALSE(level().isTiltOn);
    EXPECT_EQ(level().anim_TiltOn->CurrentStateName(), "10");
    EXPECT_EQ(store().GetInt(PrefKeys::k_tilt, -1), 0);
}

// Covers both directions: the stored 0.25 must reach the bar and the images at opening, and a
// moved bar must reach the store, cap_val and every image.
TEST_F(ObjectsLevelTest, OpacityBarSetsEveryControlsAlphaAndStoresIt)
{
    OpenMenu();
    SetUpCareer(0, 0);
    store().SetFloat(PrefKeys::k_buttonsCapacity, 0.25f);
    OpenLevel();
    EXPECT_FLOAT_EQ(level().scrBar_ButtCap->Value(), 0.25f);
    EXPECT_FLOAT_EQ(level().im_ContrButtons.front()->GetColor().a, 0.25f);

    // Setting the value is enough to run the whole chain; neither a click nor a frame is needed
    // before the checks.
    ui.opacity->SetValue(0.8f);
    EXPECT_FLOAT_EQ(store().GetFloat(PrefKeys::k_buttonsCapacity), 0.8f);
    EXPECT_FLOAT_EQ(level().cap_val, 0.8f);
    for (const engine::ui::Image* image : level().im_ContrButtons)
    {
        EXPECT_FLOAT_EQ(image->GetColor().a, 0.8f);
    }
}

TEST_F(ObjectsLevelTest, BoughtOverHeadKickShowsItsButton)
{
    OpenMenu();
    SetUpCareer(0, 0);
    // Stored before the level opens, since the button's visibility is checked right after
    // creation. Without this key the button stays hidden, as the fresh install test shows.
    store().SetInt(PrefKeys::k_bicycleKick, 1);
    OpenLevel();
    EXPECT_TRUE(level().obj_BK_But1->ActiveSelf());
}

// The expected button state for one kind of game and one number of restarts left. The name becomes
// the test's suffix, so it must hold only letters, digits and underscores and be unique among the
// cases.
struct RestartCase
{
    const char* name;
    bool random;
    int canRestart;
    bool shown;
};

class RestartButtonAtCreationTest : public LevelControlTest, public ::testing::WithParamInterface<RestartCase>
{
};

// In a career game the button shows at creation when no restart is left and is hidden otherwise. A
// random game leaves it as built, so it shows there with 0 as well as with 2 left, and the game
// number label is off.
TEST_P(RestartButtonAtCreationTest, FollowsTheRestartsLeftInACareerGame)
{
    const RestartCase& c = GetParam();
    OpenMenu();
    if (c.random)
    {
        // The random flag is set before the carrier is asked for its data, and the level is opened
        // a frame later.
        menuPrefs->isRandGame = 1;
        carrier->SetRandomData();
        Frames(1);
    }
    else
    {
        SetUpCareer(0, 4);
    }
    store().SetInt(PrefKeys::k_canRestart, c.canRestart);
    OpenLevel();
    EXPECT_EQ(level().obj_RestartButon->ActiveSelf(), c.shown);
    EXPECT_EQ(level().text_GameNum->Enabled(), !c.random);
    if (!c.random)
    {
        // Games are stored from 0 but shown from 1, so game 4 of the set-up reads "GAME 5".
        EXPECT_EQ(level().text_GameNum->GetText(), "GAME 5");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartButtonAtCreationTest,
                         ::testing::Values(RestartCase{"CareerNoneLeft", false, 0, true},
                                           RestartCase{"CareerOneLeft", false, 1, false},
                                           RestartCase{"CareerTwoLeft", false, 2, false},
                                           RestartCase{"RandomLeftAsBuilt", true, 0, true},
                                           RestartCase{"RandomWithRestartsLeftAsBuilt", true, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Restarts left before the defeat, and whether the button must show after it.
struct DefeatCase
{
    int canRestart;
    bool shown;
};

class CareerDefeatTest : public LevelControlTest, public ::testing::WithParamInterface<DefeatCase>
{
};

// A defeat spends one restart and then shows the button if one remains. From 2 it goes to 1 and
// shows; from 1 to 0 and stays hidden; from 0 it stays at 0, and the button is still there from
// the level's creation.
TEST_P(CareerDefeatTest, ShowsTheRestartButtonWhileARestartIsLeft)
{
    OpenMenu();
    SetUpCareer(0, 0);
    store().SetInt(PrefKeys::k_canRestart, GetParam().canRestart);
    // Set before the level opens, as in every test here that plays a shortcut to the match end.
    periods = 1;
    OpenLevel();
    // None left shows it from the start (the career rules' creation step).
    EXPECT_EQ(level().obj_RestartButon->ActiveSelf(), GetParam().canRestart == 0);
    ASSERT_TRUE(PlayShortcut(&game::GameManager::LooseGame));
    // The lower bound matters in the last case: 0 - 1 would give -1, but the store must keep 0.
    EXPECT_EQ(store().GetInt(PrefKeys::k_canRestart), std::max(0, GetParam().canRestart - 1))
        << "spent, never below none";
    EXPECT_EQ(level().obj_RestartButon->ActiveSelf(), GetParam().shown);
    EXPECT_EQ(victoryLabel->GetText(), "DEFEAT");
    EXPECT_TRUE(level().text_Result->gameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(RestartsLeft, CareerDefeatTest,
                         ::testing::Values(DefeatCase{2, true}, DefeatCase{1, false}, DefeatCase{0, true}));

// A win must switch off several things together: the player's movement, the opponents, the bonus
// manager and the touch controls. The link counters are compared with exactly 1, so stopping the
// opponents or the manager twice would fail too.
TEST_F(ObjectsLevelTest, MatchEndStopsPlayShowsTheResultMenuAndFreezesTheBodies)
{
    periods = 1;
    OpenCareerLevel();
    ASSERT_TRUE(PlayShortcut(&game::GameManager::WinGame1));
    EXPECT_TRUE(ui.resultMenu->ActiveSelf());
    EXPECT_FALSE(hub->pMov->Enabled());
    EXPECT_EQ(links.opponentsDisabled, 1);
    EXPECT_EQ(links.bonusManagerDisabled, 1);
    EXPECT_FALSE(controlsCanvas->Enabled());
    for (engine::Rigidbody2D* body : level().allRbs)
    {
        EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    }
    EXPECT_EQ(victoryLabel->GetText(), "VICTORY");
}

// The win itself already moves the stored progress from game 3 to game 4, together with its
// stadium. The click on the result button then loads that game's opponents into the carrier and
// has the level built again.
TEST_F(ObjectsLevelTest, ContinuingAfterAVictoryPlaysTheNextGameOfTheLeagueWithTheSameHead)
{
    periods = 1;
    constexpr int league = 2;
    OpenCareerLevel(league, 3);
    // Taken before the win, to compare with the carrier's head after it has been loaded with the
    // next game.
    const engine::art::HeadRequest human = carrier->plSpr;
    ASSERT_TRUE(PlayShortcut(&game::GameManager::WinGame1));
    EXPECT_EQ(prefs->game, 4);
    EXPECT_EQ(prefs->stadium, game::CommonUtilsPloxen::Stadium(4));
    const int builds = LevelBuilds();

    Click(*ui.resultButton);
    EXPECT_EQ(store().GetInt(PrefKeys::k_menuTrigger1), 1);
    const game::CareerGame& next = m_content.career.leagues[league].games[4];
    EXPECT_EQ(carrier->_careerGame.oppsNumAndAge, next.oppsNumAndAge);
    // The sizes are asserted before the loop, which indexes both lists with the same i.
    ASSERT_EQ(carrier->_careerGame.oppsMain.size(), next.oppsMain.size());
    for (std::size_t i = 0; i < next.oppsMain.size(); ++i)
    {
        EXPECT_EQ(carrier->_careerGame.oppsMain[i].oppName, next.oppsMain[i].oppName);
    }
    EXPECT_EQ(carrier->plSpr, human);
    // The carrier's data is already right after the click; the new level is built in the following
    // frame, hence the build count is checked after this.
    Frames(1);
    EXPECT_EQ(LevelBuilds(), builds + 1);
    EXPECT_EQ(world().scenes().ActiveScene()->BuildIndex(), k_level);
}

// Games count from 0, so game 9 is the tenth and last. Winning it leaves the progress at 10, for
// which no game exists, and the result button must lead to the menu with no further level build.
TEST_F(ObjectsLevelTest, ResultMenuAfterTheLeaguesLastWinReturnsToTheMenuInsteadOfAnEleventhGame)
{
    periods = 1;
    OpenCareerLevel(0, 9);
    ASSERT_TRUE(PlayShortcut(&game::GameManager::WinGame1));
    ASSERT_EQ(prefs->game, 10);
    const int builds = LevelBuilds();
    Click(*ui.resultButton);
    Frames(1);
    EXPECT_EQ(LevelBuilds(), builds);
    EXPECT_EQ(world().scenes().ActiveScene()->Name(), "Menu");
}

// After a defeat the result button loads no scene. It opens the congratulations panel within the
// level, and the way out to the menu is the back key.
TEST_F(ObjectsLevelTest, ResultMenuAfterADefeatFinishesTheTournamentAndTheBackKeyLeadsToTheMenu)
{
    periods = 1;
    OpenCareerLevel();
    ASSERT_TRUE(PlayShortcut(&game::GameManager::LooseGame));
    // Switched off by hand, so that the check after the click proves that the click switches the
    // canvas on again.
    level().mainCanvas->SetEnabled(false);
    // Remembered because finishing a lost tournament must not count as a win.
    const int wins = prefs->winsTotal;

    Click(*ui.resultButton);
    EXPECT_TRUE(congratulations->congrPanel->ActiveSelf());
    EXPECT_TRUE(level().mainCanvas->Enabled());
    EXPECT_FALSE(controlsCanvas->Enabled());
    EXPECT_FALSE(ui.resultMenu->ActiveSelf());
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_EQ(prefs->winsTotal, wins);
    Frames(1);
    EXPECT_EQ(congratulations->anim_CongrPan->CurrentStateName(), "call");
    EXPECT_EQ(world().scenes().ActiveScene()->BuildIndex(), k_level);

    // Not a dead end: the finished tournament's panel answers the back key with the menu.
    Tap(engine::Key::Escape);
    Frames(1);
    EXPECT_EQ(world().scenes().ActiveScene()->BuildIndex(), k_menu);
}

// The level must be built exactly once more while the carrier keeps the same opponent. League 1
// and game 2 are not the first ones, so falling back to the start of the career would not go
// unnoticed.
TEST_F(ObjectsLevelTest, RestartButtonReplaysTheSameMatch)
{
    OpenCareerLevel(1, 2);
    const engine::art::HeadRequest opponent = carrier->enSpr;
    const int builds = LevelBuilds();
    Click(*ui.restartButton);
    EXPECT_EQ(store().GetInt(PrefKeys::k_menuTrigger1), 1);
    Frames(1);
    EXPECT_EQ(LevelBuilds(), builds + 1);
    EXPECT_EQ(carrier->enSpr, opponent);
}

// Covers a game against one opponent: the second opponent's slot has no picture and, once the
// intro is over, is switched off.
TEST_F(ObjectsLevelTest, StartPanelIntroShowsOneOpponentAndEndsAtGameTimeZero)
{
    OpenCareerLevel();
    // Before the start the game stands still; the intro plays on real time.
    world().time().SetTimeScale(0.0f);
    Frames(1);
    const game::StartPanelObjects& slots = level().startPanObjs;
    EXPECT_FALSE(ui.resultMenu->ActiveSelf());
    EXPECT_FALSE(ui.betweenPeriodsPanel->ActiveSelf());
    EXPECT_EQ(level().startPanelAnim->CurrentStateName(), "0");
    EXPECT_EQ(slots.im_PlayerHead->Sprite(), Painted(carrier->plSpr));
    EXPECT_EQ(slots.im_PlayerLeg->Sprite(), Painted(carrier->plBoot));
    EXPECT_EQ(slots.im_EnemyHead_1->Sprite(), Painted(carrier->enSpr));
    EXPECT_EQ(slots.im_EnemyLeg_1->Sprite(), Painted(carrier->enBoot));
    EXPECT_EQ(slots.im_EnemyHead_2->Sprite(), nullptr);
    EXPECT_EQ(links.secondOpponentActive, (std::vector<bool>{false}));
    EXPECT_EQ(links.rosterRemovals, (std::vector<float>{0.5f}));
    EXPECT_EQ(links.storedSoundApplied, 1);

    // A tenth of a second past the intro's length. By then the animator and the intro panel are
    // off, while the start panel itself stays up to wait for the play button.
    Seconds(anims::k_introLength + 0.1);
    EXPECT_FALSE(level().startPanelAnim->Enabled());
    EXPECT_FALSE(ui.startPanelHooks->obj_IntroPanel->ActiveSelf());
    EXPECT_FALSE(slots.im_EnemyHead_2->gameObject().ActiveSelf());
    EXPECT_EQ(slots.im_PlayerHead->gameObject().transform().LocalScale(), (engine::Vec2{1.0f, 1.0f}));
    EXPECT_TRUE(ui.startPanel->ActiveSelf());
}

TEST_F(ObjectsLevelTest, StartPanelShowsTheSecondOpponentOfATwoOpponentGame)
{
    // Finds a game with two opponents instead of naming one; the assertion on is2Enemies then
    // confirms that the carrier agrees before the slots are checked.
    const auto [league, game] = TwoOpponentGame();
    OpenCareerLevel(league, game);
    ASSERT_TRUE(carrier->is2Enemies);
    Frames(1);
    const game::StartPanelObjects& slots = level().startPanObjs;
    EXPECT_EQ(level().startPanelAnim->CurrentStateName(), "1");
    EXPECT_EQ(slots.im_EnemyHead_2->Sprite(), Painted(carrier->enSpr_1));
    EXPECT_EQ(slots.im_EnemyLeg_2->Sprite(), Painted(carrier->enBoot_1));
    EXPECT_EQ(links.secondOpponentActive, (std::vector<bool>{true}));
    Seconds(anims::k_introLength + 0.1);
    EXPECT_TRUE(slots.im_EnemyHead_2->gameObject().ActiveSelf());
}

// Pressing changes the picture but must not start the match; the release does that. It also sets
// the time scale back from 0 to 1 and closes the start panel.
TEST_F(ObjectsLevelTest, PlayButtonSinksWhilePressedAndStartsTheMatch)
{
    OpenCareerLevel();
    world().time().SetTimeScale(0.0f);
    Frames(1);
    auto* feedback = ui.playButton->gameObject().GetComponent<game::PlayButtonScript>();
    ASSERT_NE(feedback, nullptr);
    // Different pictures are a precondition: were they the same, the checks on press and release
    // could not tell sunk from raised.
    ASSERT_NE(feedback->spr1Down, feedback->spr1Up);

    ui.playButton->Press(3);
    EXPECT_EQ(feedback->img->Sprite(), feedback->spr1Down);
    EXPECT_FALSE(hub->pMov->startGame);
    ui.playButton->Release(3, true);
    EXPECT_EQ(feedback->img->Sprite(), feedback->spr1Up);
    EXPECT_TRUE(hub->pMov->startGame);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_FALSE(ui.startPanel->ActiveSelf());
}

// The arguments are the left side, the jump action and pressed, in that order. The choice does not
// depend on the current layout: layout 1 has jump on the left, yet the first call puts the pressed
// kick picture there.
TEST_F(ObjectsLevelTest, ActionPictureFollowsThePressOfEitherAction)
{
    OpenCareerLevel();
    game::Objects_Level& l = level();
    l.SetActionPicture(true, false, true);
    EXPECT_EQ(l.leftButSprR->Sprite(), l.kick2Spr);
    l.SetActionPicture(false, true, true);
    EXPECT_EQ(l.rightButSprR->Sprite(), l.jump2Spr);
    l.SetActionPicture(false, true, false);
    EXPECT_EQ(l.rightButSprR->Sprite(), l.jump1Spr);
}

} // namespace
} // namespace levelcontrol_test
