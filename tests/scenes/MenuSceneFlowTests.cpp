/*
 * Plays the menu scene through clicks, key taps and stepped time, and reads the outcome from the
 * flow state, the visible objects and captions, the focus and the stored preferences. Open builds
 * a visit to the menu, and OpenAgain takes a callback that writes the store for a further visit,
 * so the next build sees those values. Screens slide, so the tests run some simulated time between
 * an action and the checks that depend on its end. The missing-caption test skips Open and applies
 * the scene load itself, because the build has to throw inside its own try block.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/ScrollView.h"
#include "game/progression/menu/MenuWidgets.h"
#include "game/progression/roster/ProfileManager.h"
#include "game/progression/screens/HeadsScreen.h"
#include "scenes/MenuScene.h"

namespace
{
using game::Menues;
using game::PrefKeys;
using menu_test::MenuScene;

// The three rounds share one menu visit, so a round has to end in the main menu for the next click
// to find its button, and the last Escape relies on the same state.
TEST_F(MenuScene, TheBackKeyClosesTheOpenScreenQuitsFromTheMainMenuAndDoesNothingInUpgrades)
{
    Open();
    Seconds(0.5);
    struct Case
    {
        const char* button;
        Menues state;
        // False where the back key is ignored; that round leaves through the exit button instead.
        bool closes;
    };
    const Case cases[] = {
        {"CareerButton", Menues::menuCareer, true},
        {"HeadsButton", Menues::menuPlayers, true},
        {"UpgradesButton", Menues::menuUpgrades, false},
    };
    for (const Case& c : cases)
    {
        Click(c.button);
        Seconds(0.5);
        // Stops the test here if the screen did not open, because an Escape sent to the main menu
        // would quit and blur the cause.
        ASSERT_EQ(flow()._menues, c.state) << c.button;
        EXPECT_FALSE(Shown("MainMenu")) << "the main menu hides once the screen slid in";
        EXPECT_EQ(TextOf(Object("ExitButton")), "BACK");
        Tap(engine::Key::Escape);
        Seconds(0.5);
        if (c.closes)
        {
            EXPECT_EQ(flow()._menues, Menues::mainMenu) << c.button;
            EXPECT_TRUE(Shown("MainMenu"));
            EXPECT_EQ(TextOf(Object("ExitButton")), "EXIT");
        }
        else
        {
            EXPECT_EQ(flow()._menues, Menues::menuUpgrades) << "the back key does nothing in upgrades";
            Click("ExitButton"); // the exit button closes it
            Seconds(0.5);
            EXPECT_EQ(flow()._menues, Menues::mainMenu);
            EXPECT_TRUE(Shown("MainMenu"));
            EXPECT_FALSE(Shown("MenuUpgrades"));
        }
        // Checked in every round, so a quit caused by closing a screen is pinned to its button and
        // not mistaken for the deliberate one after the loop.
        EXPECT_FALSE(app().QuitRequested()) << c.button;
    }
    Tap(engine::Key::Escape);
    EXPECT_TRUE(app().QuitRequested()) << "the back key in the main menu quits";
}

TEST_F(MenuScene, TheBackKeyFirstClosesTheTopAwardsPageAndTheLanguageList)
{
    Open();
    // The calls number the pages from one and PageOpen from zero: CallAwardPanel_1 opens page 0
    // and CallAwardPanel_3 opens page 2 above it.
    awards().CallAwardPanel_1();
    awards().CallAwardPanel_3();
    // One press closes only the page opened last, so page 0 has to survive until the second press.
    Tap(engine::Key::Escape);
    EXPECT_FALSE(awards().PageOpen(2));
    EXPECT_TRUE(awards().PageOpen(0));
    Tap(engine::Key::Escape);
    // PageOpen can be read right after the tap, but the panel itself is checked only after 0.4
    // seconds, when its closing has run.
    Seconds(0.4);
    EXPECT_FALSE(Shown("AllAwardsPanel"));
    Click("LanguageButton");
    EXPECT_TRUE(Shown("LanguagePanel"));
    Tap(engine::Key::Escape);
    EXPECT_FALSE(Shown("LanguagePanel"));
    // The three Escapes were spent on two pages and a list; a press that fell through to the main
    // menu would have requested a quit.
    EXPECT_FALSE(app().QuitRequested());
}

TEST_F(MenuScene, ReturningFromAMatchResetsTheGameRestartsAndRandomMark)
{
    Open();
    OpenAgain(
        [this]
        {
            // The seeded values 6, 1 and 0 all differ from the expected 0, 0 and 2, so the checks
            // cannot pass on values that were merely left alone.
            store().SetInt(PrefKeys::k_game, 6);
            store().SetInt(PrefKeys::k_isRandGame, 1);
            store().SetInt(PrefKeys::k_canRestart, 0);
            store().Save();
        });
    EXPECT_EQ(prefs().game, 0);
    EXPECT_EQ(prefs().isRandGame, 0);
    // The store is checked as well as the prefs fields, since a reset of the loaded fields alone
    // would leave the old keys on disk for the next visit.
    EXPECT_EQ(store().GetInt(PrefKeys::k_game), 0);
    EXPECT_EQ(store().GetInt(PrefKeys::k_isRandGame), 0);
    EXPECT_EQ(store().GetInt(PrefKeys::k_canRestart), 2);
    EXPECT_EQ(flow()._menues, Menues::mainMenu);
}

TEST_F(MenuScene, TheRatingPageOpensAfterTwentyMatchStartsUntilThePageWasOpened)
{
    Open();
    EXPECT_FALSE(awards().PageOpen(2)) << "a fresh install asks nothing";
    // Makes one more menu visit with the given number of match starts; the review flag is left as
    // it stands, which the last visit depends on.
    const auto visitAfter = [this](int matches)
    {
        OpenAgain(
            [this, matches]
            {
                store().SetInt(PrefKeys::k_playedGames, matches);
                store().SetInt(PrefKeys::k_day, 1); // no daily reward in the way
                store().Save();
            });
    };
    // The limit is exclusive: 20 starts keep the page shut and 21 open it.
    visitAfter(20);
    EXPECT_FALSE(awards().PageOpen(2)) << "20 starts are not yet above 20";
    visitAfter(21);
    // The click below needs the page to be there, so a failure ends the test at this point.
    ASSERT_TRUE(awards().PageOpen(2));
    Click("OpenPageButton");
    EXPECT_EQ(store().GetInt(PrefKeys::k_reviewDone), 1);
    // 40 starts are well above the limit, so only the review flag written by the click can keep
    // the page closed.
    visitAfter(40);
    EXPECT_FALSE(awards().PageOpen(2)) << "the page was opened once";
}

TEST_F(MenuScene, TheSoundButtonFlipsTheStoredSwitchAndMutesMusicAndClicks)
{
    Open();
    auto& music = *Object("MainTheme").GetComponent<engine::AudioSource>();
    auto& clicks = *Object("Buttons").GetComponent<engine::AudioSource>();
    // The stored 0 goes with muted sources, and the two clicks then go to 1 and back to 0 with the
    // mute following in the opposite sense.
    ASSERT_EQ(store().GetInt(PrefKeys::k_soundOn), 0) << "a fresh install starts silent";
    EXPECT_TRUE(music.Mute());
    Click("SoundButton");
    EXPECT_EQ(store().GetInt(PrefKeys::k_soundOn), 1);
    EXPECT_FALSE(music.Mute());
    EXPECT_FALSE(clicks.Mute());
    EXPECT_TRUE(music.Loop());
    Click("SoundButton");
    EXPECT_EQ(store().GetInt(PrefKeys::k_soundOn), 0);
    EXPECT_TRUE(clicks.Mute());
}

TEST_F(MenuScene, TheKeyboardWalksIntoTheCareerAndOutAgain)
{
    Open();
    Seconds(0.5);
    // This press only makes the focus visible and does not activate the button, which is why a
    // second Return is needed further down to open the career.
    Tap(engine::Key::Return);
    EXPECT_EQ(Focused(), "CareerButton") << "the first key shows the focus on the first button";
    Tap(engine::Key::Down);
    EXPECT_EQ(Focused(), "RandomButton");
    // Undoes the step down, so the next Return lands on the career button and not on the quick
    // match.
    Tap(engine::Key::Up);
    Tap(engine::Key::Return);
    Seconds(0.5);
    EXPECT_EQ(flow()._menues, Menues::menuCareer);
    EXPECT_EQ(Focused(), "League0") << "the focus follows into the screen";
    Tap(engine::Key::Right);
    EXPECT_EQ(Focused(), "League1");
    Tap(engine::Key::Return);
    // The dialog needs a frame before its page and its focus can be read.
    Frames(1);
    EXPECT_TRUE(awards().PageOpen(1)) << "a locked league opens the unlock dialog";
    EXPECT_EQ(Focused(), "NoButton") << "the dialog keeps the focus (no yes button without the money)";
    Tap(engine::Key::Return);
    Seconds(0.4);
    EXPECT_FALSE(awards().AnyOpen());
    Tap(engine::Key::Escape);
    Seconds(0.5);
    EXPECT_EQ(flow()._menues, Menues::mainMenu);
    // Asks only that some button has the focus; which one it must be is pinned down by the next
    // test.
    EXPECT_NE(Focused(), "") << "the focus comes back to the main menu";
}

// Covers both ways out of a screen, since leaving by the exit button moves the focus away from the
// opener first and Escape does not.
TEST_F(MenuScene, AScreenClosedByKeyboardHandsTheFocusBackToTheButtonThatOpenedIt)
{
    Open();
    Seconds(0.5);
    auto& focus = app().canvases().Focus();
    const auto button = [this](const char* name)
    {
        return Object(name).GetComponent<engine::ui::Button>();
    };
    struct Case
    {
        const char* opener;
        Menues state;
        bool byEscape; ///< else the exit button, which reads BACK there
    };
    // Upgrades has no Escape row because the back key does nothing there.
    const Case cases[] = {
        {"CareerButton", Menues::menuCareer, true},      {"CareerButton", Menues::menuCareer, false},
        {"HeadsButton", Menues::menuPlayers, true},      {"HeadsButton", Menues::menuPlayers, false},
        {"UpgradesButton", Menues::menuUpgrades, false},
    };
    for (const Case& c : cases)
    {
        // Sets the focus directly, so the round does not depend on how the arrow keys walk the
        // main menu.
        focus.Focus(button(c.opener));
        Tap(engine::Key::Return);
        Seconds(0.5);
        ASSERT_EQ(flow()._menues, c.state) << c.opener;
        if (c.byEscape)
        {
            Tap(engine::Key::Escape);
        }
        else
        {
            focus.Focus(button("ExitButton"));
            Tap(engine::Key::Return);
        }
        Seconds(0.5);
        ASSERT_EQ(flow()._menues, Menues::mainMenu) << c.opener;
        // The exit button reads EXIT again by now, so a focus left on it would turn the player's
        // next Return into a quit.
        EXPECT_EQ(Focused(), c.opener) << "not the exit button, which quits on the next press";
    }
    // The last round came from the upgrades button, so this Return has to open upgrades again.
    Tap(engine::Key::Return);
    Seconds(0.5);
    EXPECT_FALSE(app().QuitRequested());
    EXPECT_EQ(flow()._menues, Menues::menuUpgrades) << "the next press opens the screen again";
}

TEST_F(MenuScene, TheHeadsScreenOpensByKeyboardOnTheCurrentHeadScrolledIntoView)
{
    // Used below as a position in the grid and in openedPlayers; the item shown there is looked up
    // through plInd, as position and item number are different indexes.
    const int last = static_cast<int>(m_content.roster.Players.size()) - 1;
    Open();
    // Has to come before Preview, otherwise the preview of a locked head would raise the buy
    // dialog.
    prefs().openedPlayers[static_cast<std::size_t>(last)] = 1;
    // The last head of the grid made current, with every head shown, so its cell starts far down.
    auto& roster = Behaviour<game::ProfileManager>();
    roster.Preview(roster.profBut0[static_cast<std::size_t>(last)].plInd);
    roster.SetSkillsAndSprite();
    roster.SetShowcase();
    roster.ViewAllPlayers();
    Seconds(0.5);
    ASSERT_FALSE(awards().AnyOpen()) << "the head was owned: no buy dialog";
    app().canvases().Focus().Focus(Object("HeadsButton").GetComponent<engine::ui::Button>());
    Tap(engine::Key::Return);
    Seconds(0.5);
    ASSERT_EQ(flow()._menues, Menues::menuPlayers);
    const auto& view = Behaviour<game::HeadsScreenView>();
    engine::ui::Button* cell = view.main[static_cast<std::size_t>(last)].button;
    EXPECT_EQ(app().canvases().Focus().Focused(), cell) << Focused();
    EXPECT_TRUE(app().canvases().Focus().Visible());
    const engine::RectF shown = engine::ui::RectTransform::LayoutOf(view.grid->gameObject()).CanvasRect();
    const engine::RectF r = engine::ui::RectTransform::LayoutOf(cell->gameObject()).CanvasRect();
    // Only the vertical edges are compared, because the grid scrolls by rows; one unit of slack on
    // both sides absorbs rounding in the layout.
    EXPECT_GE(r.y, shown.y - 1.0f);
    EXPECT_LE(r.y + r.h, shown.y + shown.h + 1.0f) << "the focused cell is scrolled into view";
}

TEST_F(MenuScene, QuickMatchOpensARandomGame)
{
    Open();
    Click("RandomButton");
    // The click only asks for the level, and the frames let the pending load take place before the
    // active scene is read.
    Frames(2);
    ASSERT_NE(world().scenes().ActiveScene(), nullptr);
    EXPECT_EQ(world().scenes().ActiveScene()->Name(), scenes::k_levelName);
    EXPECT_EQ(store().GetInt(PrefKeys::k_isRandGame), 1);
}

} // namespace

namespace
{
TEST_F(MenuScene, ACaptionTheContentLacksStopsTheBuildNamingIt)
{
    // Removes a single caption before the scene is built, so the error can only be about this key.
    m_content.menu.captions.erase("rate.later");
    // LoadScene only queues the load; the building, and with it the exception, happens in
    // ApplyPendingLoad, which is called directly so that the catch below receives it.
    world().scenes().LoadScene(scenes::k_menuName);
    try
    {
        world().ApplyPendingLoad();
        ADD_FAILURE() << "the menu was built without its caption";
    }
    catch (const std::exception& e)
    {
        // The message has to name the file, the section and the key, so that whoever edits the
        // content can find the gap.
        EXPECT_NE(std::string(e.what()).find("menu.json: captions: the menu needs \"rate.later\""),
                  std::string::npos)
            << e.what();
    }
}
} // namespace

namespace
{
TEST_F(MenuScene, TheRandomCheckPageOfTheDebugConsoleCountsOneDrawAFrame)
{
    Open();
    // The visit has made two draws by the time Open returns, so 998 more frames at one draw each
    // give the total of 1000 checked below.
    Frames(998);
    const std::vector<std::string> lines = app().console().TextPageLines(game::RandomChech::k_pageName);
    ASSERT_EQ(lines.size(), 10u);
    double sum = 0.0;
    for (const std::string& line : lines)
    {
        const auto colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        // A line reads as a label, a colon, a space and the share in percent; the offset of 2
        // skips the colon and the space.
        const double share = std::stod(line.substr(colon + 2));
        // Ten bins share 100 percent, so about 10 is expected in each. With 1000 draws the spread
        // is roughly one percentage point, which puts 5 and 15 far outside chance.
        EXPECT_GT(share, 5.0) << line << ": a uniform draw fills every bin";
        EXPECT_LT(share, 15.0) << line;
        sum += share;
    }
    // The shares come back from printed text, so rounding may move their sum slightly off 100.
    EXPECT_NEAR(sum, 100.0, 0.5);
    EXPECT_EQ(Behaviour<game::RandomChech>().total, 1000);
    world().scenes().LoadScene(scenes::k_levelName);
    Frames(1);
    EXPECT_TRUE(app().console().TextPageLines(game::RandomChech::k_pageName).empty())
        << "the page goes with the menu";
}
} // namespace
