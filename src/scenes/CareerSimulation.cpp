/*
 * Plays a whole career unattended by stepping the application and pressing its buttons, then
 * writes a text report. RunCareer builds a CareerRun, whose Run alternates between a menu visit
 * (awards, shopping, choice of league) and a tournament of matches until every league is won or
 * the match limit is reached. The report doubles as the run's memory: its finished flags decide
 * through Target() which league comes next and which entry the statistics go to. Steps that fail
 * throw std::runtime_error, which RunCareer turns into a report of the progress so far.
 */
#include "scenes/CareerSimulation.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "game/content/ContentDatabase.h"
#include "game/match/clock/TimeManager.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "scenes/GameScenes.h"
#include "scenes/MatchSimulation.h"

#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>

namespace scenes
{

namespace
{
using game::CareerStrategy;
using game::Purchase;

/// Frames (1/120 s) the autopilot gives a menu screen's or a panel's animation before it goes on.
constexpr int k_settleFrames = 60;
/// Frames it waits at most for a button to come up or a scene to open.
constexpr int k_waitFrames = 120 * 60;
/// Purchases in one menu visit at most: more means a purchase that does not take.
constexpr int k_purchasesPerVisit = 100;
constexpr int k_gamesPerLeague = game::CareerContent::k_gamesPerLeague;
// Values of the progress store's plLg: 2 makes playerIndex an index into itemList_2, and other
// values are read as an index into itemList.
constexpr int k_mainGroup = 1;
constexpr int k_legendGroup = 2;

// The enum's number is part of the button's name, so value 1 gives "Upgrade_1". Shop uses the same
// number to index the levels in the order speed, kick, jump, so renumbering the enum affects both.
std::string UpgradeButton(game::SkillUpgrade upgrade)
{
    return "Upgrade_" + std::to_string(static_cast<int>(upgrade));
}

// Drives one career from the open menu to its end. It borrows the application, the world and the
// content, which must outlive it, and owns the report it fills in along the way.
class CareerRun
{
public:
    CareerRun(engine::Application& app, const CareerOptions& options)
        : m_app(app), m_world(app.world()), m_options(options)
    {
        m_content = m_world.Service<game::ContentDatabase>();
        if (!m_content)
        {
            throw std::runtime_error("career simulation: the application holds no content");
        }
        // One entry per league in content order, so a single index serves the report, the content
        // and the store's opndLeagues. The vector does not change size after this, which keeps
        // references returned by Section() valid for the whole run.
        for (const game::League& league : m_content->career.leagues)
        {
            m_report.leagues.push_back({});
            m_report.leagues.back().name = league.name;
        }
        // The callback captures this, which is why the destructor unsubscribes and copying is
        // deleted: a copy would hold the same subscription number and end it twice, while the
        // callback still counted for the first object.
        m_subscription = m_world.scenes().SubscribeActiveSceneChanged([this](engine::Scene*, engine::Scene&)
                                                                      { ++m_sceneChanges; });
    }
    ~CareerRun() { m_world.scenes().UnsubscribeActiveSceneChanged(m_subscription); }
    CareerRun(const CareerRun&) = delete;
    CareerRun& operator=(const CareerRun&) = delete;

    CareerReport Run()
    {
        if (!InScene(k_menuIndex))
        {
            throw std::runtime_error("career simulation: the menu is not open");
        }
        SetDate();
        while (!Done())
        {
            VisitMenu();
            if (Done())
            {
                break;
            }
            PlayTournament();
        }
        // Target() equals the number of leagues once each of them is finished, so this is the "all
        // won" test.
        m_report.finished = Target() >= static_cast<int>(m_report.leagues.size());
        if (!m_report.finished && m_report.stopped.empty())
        {
            m_report.stopped = "the match limit of " + std::to_string(m_options.matchLimit) + " was reached";
        }
        // Winning a league closes its entry in PlayTournament. An unfinished career still has an
        // open one, which gets its final levels, head and money here.
        if (!m_report.finished)
        {
            CloseSection(Section());
        }
        return m_report;
    }

    /// The report as it stands, the current stretch closed where the career stopped.
    CareerReport SoFar()
    {
        // Prefs() throws when it finds no progress store, and from here that would escape
        // RunCareer's handler, so the stretch is closed only while the menu or the level scene is
        // active.
        if (InScene(k_menuIndex) || InScene(k_levelIndex))
        {
            CloseSection(Section());
        }
        return m_report;
    }

private:
    // ---- the application ------------------------------------------------------------------

    bool InScene(int buildIndex) const
    {
        const engine::Scene* active = m_world.scenes().ActiveScene();
        return active && active->BuildIndex() == buildIndex;
    }

    void Frames(int count)
    {
        // A quit request is tested before each step and once more after the loop, so one raised by
        // the last step is noticed too. The exception then unwinds the whole run.
        for (int i = 0; i < count && !m_app.QuitRequested(); ++i)
        {
            m_app.Step();
        }
        if (m_app.QuitRequested())
        {
            throw std::runtime_error("career simulation: the game quit");
        }
    }

    /// Steps until `done` holds; false when it did not within `frames`.
    bool StepUntil(const std::function<bool()>& done, int frames = k_waitFrames)
    {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step. The default limit is 120 * 60 = 7200 frames, or 60
        // seconds of game time at 1/120 s each.
        for (int i = 0; i < frames; ++i)
        {
            if (done())
            {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    static bool Inside(const engine::GameObject& object, const char* ancestor)
    {
        // Starts at the parent, so an object that itself bears the ancestor's name does not count
        // as inside it.
        for (const engine::Transform* t = object.transform().Parent(); t; t = t->Parent())
        {
            if (t->gameObject().Name() == ancestor)
            {
                return true;
            }
        }
        return false;
    }

    /// The shown, pressable button `name` (inside `under` when given); null when there is none.
    engine::ui::Button* Pressable(const std::string& name, const char* under = nullptr) const
    {
        const engine::Scene* scene = m_world.scenes().ActiveScene();
        if (!scene)
        {
            return nullptr;
        }
        // Several objects may share a name. Hidden, disabled or wrongly placed ones are passed
        // over, and the first one that meets all the conditions is returned.
        for (const auto& object : scene->Objects())
        {
            if (object->Name() != name || !object->ActiveInHierarchy() || (under && !Inside(*object, under)))
            {
                continue;
            }
            auto* button = object->GetComponent<engine::ui::Button>();
            if (button && button->IsActiveAndEnabled() && button->Interactable())
            {
                return button;
            }
        }
        return nullptr;
    }

    /// How the objects named `name` stand, for the message of a button that never came up.
    std::string Describe(const std::string& name) const
    {
        std::string text;
        const engine::Scene* scene = m_world.scenes().ActiveScene();
        if (!scene)
        {
            return "no scene is open";
        }
        // Lists every object of that name, not just those under the wanted ancestor, giving for
        // example "hidden, pressable; shown, no button". The word "pressable" reflects
        // Interactable() alone.
        for (const auto& object : scene->Objects())
        {
            if (object->Name() == name)
            {
                auto* button = object->GetComponent<engine::ui::Button>();
                text +=
                    std::string(text.empty() ? "" : "; ") +
                    (object->ActiveInHierarchy() ? "shown" : "hidden") +
                    (button ? (button->Interactable() ? ", pressable" : ", not pressable") : ", no button");
            }
        }
        return text.empty() ? "no such object in " + scene->Name() : text;
    }

    /// Presses and releases the button as a tap does, waiting for it to come up; a button that
    /// never does stops the run (a missing way through the menu).
    void Press(const std::string& name, const char* under = nullptr)
    {
        if (!StepUntil([&] { return Pressable(name, under) != nullptr; }))
        {
            throw std::runtime_error("career simulation: the button \"" + name +
                                     "\" never came up to press (" + Describe(name) + ")" +
                                     (m_report.matches > 0
                                          ? " (after match " + std::to_string(m_report.matches) + ")"
                                          : std::string()));
        }
        constexpr engine::PointerId k_finger = 1;
        // Looked up again because StepUntil reports only success. No frame has passed since its
        // last test, so the button is still there.
        engine::ui::Button* button = Pressable(name, under);
        button->Press(k_finger);
        button->Release(k_finger, true);
        // Gives the game one frame to act on the tap, since callers such as Shop read the store
        // straight after a press.
        Frames(1);
    }

    game::AllPrefsScript& Prefs() const
    {
        // Searched for on each call instead of being cached, because the run moves between scenes
        // and a kept pointer could outlive the object it names.
        auto* prefs = m_world.FindObjectOfType<game::AllPrefsScript>(true);
        if (!prefs)
        {
            throw std::runtime_error("career simulation: the open scene has no progress store");
        }
        return *prefs;
    }

    /// The date of the day the matches played so far fall on.
    void SetDate()
    {
        using namespace std::chrono;
        // Integer division groups the matches into days, and the max keeps a setting of 0 or less
        // from dividing by zero. With 10 matches a day, 25 matches give day 2, which is 3 January
        // 2026; day 31 carries over to 1 February.
        const int day = m_report.matches / std::max(1, m_options.matchesPerDay);
        const year_month_day date{sys_days{year{2026} / January / 1} + days{day}};
        m_app.SetToday({static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day()))});
    }

    // ---- the career's position ------------------------------------------------------------

    bool Done() const
    {
        return Target() >= static_cast<int>(m_report.leagues.size()) ||
               m_report.matches >= m_options.matchLimit || !m_report.stopped.empty();
    }
    /// The first league whose tenth game is not won yet.
    int Target() const
    {
        // Leagues count as won in order, so the search stops at the first gap. When all are won
        // the result is one past the last index, and callers must test for that before indexing
        // with it.
        int l = 0;
        while (l < static_cast<int>(m_report.leagues.size()) &&
               m_report.leagues[static_cast<std::size_t>(l)].finished)
        {
            ++l;
        }
        return l;
    }
    CareerLeague& Section()
    {
        // The clamp keeps the last league's entry in use after the career is won, when Target() is
        // past the end. It needs at least one league.
        return m_report.leagues[static_cast<std::size_t>(
            std::min<int>(Target(), static_cast<int>(m_report.leagues.size()) - 1))];
    }

    /// Money moved since the last look: gains are earned, losses spent, in the current stretch.
    void CountMoney()
    {
        // Works from the difference to the last balance seen: 500 then 650 adds 150 to earned, and
        // 400 after that adds 250 to spent. Calls must fall between a gain and a purchase, or the
        // two would cancel out in part. The first look compares with 0, so a starting balance
        // counts as earned.
        const int money = Prefs().moneyCount;
        if (money > m_money)
        {
            Section().earned += money - m_money;
        }
        else
        {
            Section().spent += m_money - money;
        }
        m_money = money;
    }

    void CloseSection(CareerLeague& section)
    {
        const game::AllPrefsScript& prefs = Prefs();
        section.levels = {prefs.upgrSpeed, prefs.upgrKick, prefs.upgrJump};
        section.head = CurrentHeadName(prefs);
        section.money = prefs.moneyCount;
    }

    std::string CurrentHeadName(const game::AllPrefsScript& prefs) const
    {
        // A negative index turns into a huge unsigned value here, fails the range tests and ends
        // up as "?".
        const auto item = static_cast<std::size_t>(prefs.playerIndex);
        if (prefs.plLg == k_legendGroup && item < m_content->itemList_2.size())
        {
            return m_content->itemList_2[item].name;
        }
        return item < m_content->itemList.size() ? m_content->itemList[item].name : "?";
    }

    // ---- the menu ---------------------------------------------------------------------------

    void VisitMenu()
    {
        if (!StepUntil([this] { return InScene(k_menuIndex); }))
        {
            throw std::runtime_error("career simulation: the menu did not open");
        }
        Frames(k_settleFrames);
        // Looked at before the awards, after them and after each purchase, so that rewards and
        // spending are recorded separately.
        CountMoney();
        auto* awards = m_world.FindObjectOfType<game::AllAwardsScript>(true);
        if (awards && awards->PageOpen(0))
        {
            Press("TakeButton");
        }
        // Asked after the first press, so this page is also handled if it has opened by then.
        // Without an awards object both pages are skipped.
        if (awards && awards->PageOpen(2))
        {
            Press("LaterButton");
        }
        Frames(k_settleFrames);
        CountMoney();
        Shop();
        ChooseLeague();
    }

    game::ShopView View() const
    {
        const game::AllPrefsScript& prefs = Prefs();
        game::ShopView view;
        view.money = prefs.moneyCount;
        view.reserve = Reserve();
        view.levels = {prefs.upgrSpeed, prefs.upgrKick, prefs.upgrJump};
        view.prices = m_content->upgrades.prices_Speed;
        AddHeads(view, prefs, k_mainGroup, m_content->itemList, m_content->roster.moneyCoast,
                 prefs.openedPlayers);
        AddHeads(view, prefs, k_legendGroup, m_content->itemList_2, m_content->roster.moneyCoast_2,
                 prefs.openedPlayers_2);
        return view;
    }

    template <class Items>
    static void AddHeads(game::ShopView& view, const game::AllPrefsScript& prefs, int group,
                         const Items& items, const std::vector<int>& prices, const std::vector<int>& opened)
    {
        // Two indices are in play: item is the place in the list, which the store's playerIndex
        // uses, while position (plInd) selects the price, the owned flag and the button. Heads
        // without a price are left out, and a position beyond the end of opened counts as not
        // owned.
        for (std::size_t item = 0; item < items.size(); ++item)
        {
            const auto position = static_cast<std::size_t>(items[item].plInd);
            if (position >= prices.size())
            {
                continue;
            }
            if (prefs.plLg == group && prefs.playerIndex == static_cast<int>(item))
            {
                // This indexes view.heads, not the item list, and is taken before the push so that
                // it names the entry about to be added. If item 3 is current and item 1 was left
                // out for lack of a price, the value is 2.
                view.current = static_cast<int>(view.heads.size());
            }
            view.heads.push_back({group, static_cast<int>(position), static_cast<int>(item), items[item].name,
                                  prices[position], position < opened.size() && opened[position] == 1,
                                  items[item].skill_Speed + items[item].skill_Kick + items[item].skill_Jump});
        }
    }

    /// The next league's price once the current one is won and the next is still locked.
    int Reserve() const
    {
        const int target = Target();
        const game::AllPrefsScript& prefs = Prefs();
        // The range test comes first because Target() may be one past the end, where opndLeagues
        // must not be read. An unlocked league needs no reserve.
        if (target >= static_cast<int>(m_report.leagues.size()) ||
            prefs.opndLeagues[static_cast<std::size_t>(target)] == 1)
        {
            return 0;
        }
        return m_content->career.leagues[static_cast<std::size_t>(target)].lg_cost;
    }

    // The menu screen the autopilot takes itself to be on. It is tracked by Open from its own
    // presses, not read from the game.
    enum class Screen
    {
        Main,
        Upgrades,
        Heads,
    };

    void Open(Screen screen)
    {
        if (m_screen == screen)
        {
            return;
        }
        // Screens are reached through the main menu. Going from Upgrades to Heads presses
        // ExitButton, then HeadsButton, then Country_All, with a settling pause after each.
        if (m_screen != Screen::Main)
        {
            Press("ExitButton"); // back to the main menu
            Frames(k_settleFrames);
        }
        m_screen = screen;
        if (screen == Screen::Upgrades)
        {
            Press("UpgradesButton");
        }
        else if (screen == Screen::Heads)
        {
            Press("HeadsButton");
            Frames(k_settleFrames);
            Press("Country_All");
        }
        Frames(k_settleFrames);
    }

    void Shop()
    {
        for (int n = 0; n < k_purchasesPerVisit; ++n)
        {
            // Rebuilt for each purchase, since the previous one changed the money, the levels or
            // the owned heads that the strategy chooses from.
            const game::ShopView view = View();
            const Purchase purchase = game::NextPurchase(m_options.strategy, view);
            if (purchase.kind == Purchase::Kind::None)
            {
                break;
            }
            const int before = Prefs().moneyCount;
            if (purchase.kind == Purchase::Kind::Upgrade)
            {
                Open(Screen::Upgrades);
                Press(UpgradeButton(purchase.upgrade));
                Press("Buy");
                // The view dates from before the purchase, so the expected level is one above it.
                // At level 4 with 300 coins and a price of 120, the store must then show level 5
                // and 180 coins; otherwise the run stops instead of pressing on with a sale that
                // did not happen.
                const int level = view.levels[static_cast<std::size_t>(purchase.upgrade)] + 1;
                if (Prefs().moneyCount != before - purchase.price ||
                    View().levels[static_cast<std::size_t>(purchase.upgrade)] != level)
                {
                    throw std::runtime_error(std::string("career simulation: the shop did not sell level ") +
                                             std::to_string(level) + " of " +
                                             SkillUpgradeName(purchase.upgrade));
                }
                Section().bought.push_back(std::string(SkillUpgradeName(purchase.upgrade)) + " " +
                                           std::to_string(level));
            }
            else
            {
                const game::RosterHead& head = view.heads[static_cast<std::size_t>(purchase.head)];
                Open(Screen::Heads);
                // Buttons are numbered by position, not by item: position 5 is "Head_5" in the
                // main group and "Head_2_5" in the legend group.
                Press((head.group == k_legendGroup ? "Head_2_" : "Head_") + std::to_string(head.position));
                if (!head.owned)
                {
                    Press("YesButton"); // the dialog page of the awards panel
                }
                const game::AllPrefsScript& prefs = Prefs();
                // The balance, the group and the item are compared together, so a head that was
                // paid for but not put on also stops the run.
                if (prefs.moneyCount != before - purchase.price || prefs.plLg != head.group ||
                    prefs.playerIndex != head.item)
                {
                    throw std::runtime_error("career simulation: the roster did not make " + head.name +
                                             " the current head");
                }
                // Bought() sorts entries by their first word, so these must not begin with "speed
                // ", "kick " or "jump ".
                Section().bought.push_back((head.owned ? "chose " : "head ") + head.name);
            }
            CountMoney();
        }
        // ChooseLeague looks for CareerButton next, so the shopping ends on the main menu, even
        // when the purchase limit ended the loop.
        Open(Screen::Main);
    }

    /// Opens the career screen, unlocks the next league when it is due and paid for, and starts
    /// the tournament of the first league not won yet (or, while its price is not earned, of the
    /// one before, to earn it).
    void ChooseLeague()
    {
        const int target = Target();
        Press("CareerButton");
        Frames(k_settleFrames);
        auto& prefs = Prefs();
        // Indexing with the target is valid because Run calls VisitMenu only while Done() is
        // false, which means that a league is still to be won.
        const auto t = static_cast<std::size_t>(target);
        const int price = m_content->career.leagues[t].lg_cost;
        if (prefs.opndLeagues[t] != 1 && prefs.moneyCount >= price)
        {
            Press("League" + std::to_string(target));
            Press("YesButton");
            Frames(k_settleFrames);
            if (Prefs().opndLeagues[t] != 1)
            {
                throw std::runtime_error("career simulation: league " + std::to_string(target) +
                                         " did not unlock");
            }
            Section().bought.push_back("league " + std::to_string(target));
            CountMoney();
        }
        int league = target;
        // Walks down to the nearest unlocked league. If league 2 is the target but is locked and
        // too dear, an open league 1 is played for money. League 0 is taken without a test.
        while (league > 0 && Prefs().opndLeagues[static_cast<std::size_t>(league)] != 1)
        {
            --league;
        }
        m_league = league;
        // Counted for the target league even when an earlier one is played, because the replay
        // serves to pay for the target.
        ++Section().tournaments;
        Press("League" + std::to_string(league));
        m_screen = Screen::Main;
    }

    // ---- the level --------------------------------------------------------------------------

    void PlayTournament()
    {
        for (;;)
        {
            if (!StepUntil([this] { return InScene(k_levelIndex); }))
            {
                throw std::runtime_error("career simulation: the level did not open");
            }
            // The next game opens in a scene with the same build index, so InScene cannot tell the
            // old level from the new one. Comparing this count with m_sceneChanges can.
            const int changes = m_sceneChanges;
            // Kept from before the match, because the store may have moved on to another game by
            // the time the result is handled.
            const int game = Prefs().game;
            CountMoney();
            SimulationOptions options;
            // Adding the number of matches already played gives each match its own repeatable
            // seed: with seed 7, the first match uses 7 and the fourth uses 10.
            const std::optional<SimulatedMatch> match =
                PlayOpenLevel(m_app, options, m_options.seed + static_cast<std::uint32_t>(m_report.matches));
            if (!match)
            {
                throw std::runtime_error("career simulation: the level has no head, ball or clock");
            }
            ++m_report.matches;
            SetDate();
            CareerLeague& section = Section();
            ++section.matches;
            section.earningMatches += m_league != Target() ? 1 : 0;
            const bool victory = match->result == game::TimeManager::k_resultVictory;
            // The per-game figures describe the target league, so replays of an earlier one are
            // left out. The range test protects the array index.
            if (m_league == Target() && game >= 0 && game < k_gamesPerLeague)
            {
                ++section.played[static_cast<std::size_t>(game)];
                section.won[static_cast<std::size_t>(game)] += victory ? 1 : 0;
            }
            if (victory)
            {
                ++section.wins;
                ++m_report.wins;
            }
            // One log line a match, so that a long run can be followed (and summed) while it plays.
            engine::Logger::Default().Write(engine::LogSeverity::Log,
                                            "career match " + std::to_string(m_report.matches) + ": league " +
                                                std::to_string(m_league) + " game " + std::to_string(game) +
                                                " " +
                                                (victory              ? "victory"
                                                 : match->result == 0 ? "unfinished"
                                                                      : "defeat"));
            if (match->result == 0)
            {
                // A match that does not end is given up as a player would: pause, quit, yes.
                ++section.unfinished;
                Press("PauseButton");
                // The ancestor names pick the buttons of these two panels where others may carry
                // the same short name.
                Press("Quit", "PauseMenu");
                Press("Yes", "QuitPanel");
                if (!StepUntil([this] { return InScene(k_menuIndex); }))
                {
                    throw std::runtime_error("career simulation: quitting match " +
                                             std::to_string(m_report.matches) + " did not lead to the menu");
                }
                return;
            }
            // The result panel, or the next game's level already on its way.
            StepUntil([&] { return m_sceneChanges != changes || Pressable("Continue", "ResultMenu"); });
            // Done before the league can be marked finished, since Section() moves on to the next
            // league from then on. Prize money already in the store is thus credited to the league
            // that won it.
            CountMoney();
            // Games count from 0, so this is the last one. Replaying an earlier league does not
            // finish anything.
            if (victory && game == k_gamesPerLeague - 1 && m_league == Target())
            {
                section.finished = true;
                // Uses the reference taken before the flag was set, as Section() would already
                // return the following league.
                CloseSection(section);
            }
            // If the scene has already changed, the result panel went with it and there is nothing
            // left to press.
            if (m_sceneChanges == changes)
            {
                // A lost game is replayed at once when the panel offers it and the match limit
                // leaves room. Otherwise Continue is pressed, followed by MenuButton after a
                // defeat.
                if (!victory && Pressable("RestartButton", "ResultMenu") &&
                    m_report.matches < m_options.matchLimit)
                {
                    ++Section().restarts;
                    Press("RestartButton", "ResultMenu");
                }
                else
                {
                    Press("Continue", "ResultMenu");
                    if (!victory)
                    {
                        Press("MenuButton");
                    }
                }
            }
            if (!StepUntil([&] { return m_sceneChanges != changes; }))
            {
                throw std::runtime_error("career simulation: the level after match " +
                                         std::to_string(m_report.matches) + " did not close");
            }
            // Back in the menu the tournament is over. In another level the loop goes on with its
            // match, unless the career is won or the limit is reached.
            if (InScene(k_menuIndex) || Done())
            {
                return;
            }
        }
    }

    engine::Application& m_app;
    engine::World& m_world;
    CareerOptions m_options;
    const game::ContentDatabase* m_content = nullptr;
    CareerReport m_report;
    int m_subscription = 0;
    int m_sceneChanges = 0;
    // Balance at the last CountMoney() call.
    int m_money = 0;
    // League being played, which lies below Target() while money is earned for a locked one.
    int m_league = 0;
    Screen m_screen = Screen::Main;
};

std::string Coins(long long amount)
{
    return std::to_string(amount) + "C";
}

/// The levels bought of each upgrade as "speed 1-16", then the other purchases in order.
std::string Bought(const std::vector<std::string>& bought)
{
    // Folds single levels into ranges: "speed 1", "head A", "speed 2", "speed 3" becomes "speed
    // 1-3, head A". Skills come first in a fixed order, and the rest keep the order of purchase.
    std::vector<std::string> parts;
    for (const char* kind : {"speed", "kick", "jump"})
    {
        std::string first;
        std::string last;
        for (const std::string& entry : bought)
        {
            // Searching backwards from position 0 makes this a prefix test, and the trailing space
            // makes it match the whole first word.
            if (entry.rfind(std::string(kind) + " ", 0) == 0)
            {
                last = entry.substr(entry.rfind(' ') + 1);
                first = first.empty() ? last : first;
            }
        }
        if (!first.empty())
        {
            // First and last suffice because Shop records each skill's levels one by one in rising
            // order. A single level is written without a dash, as "kick 4".
            parts.push_back(std::string(kind) + " " + first + (first == last ? "" : "-" + last));
        }
    }
    for (const std::string& entry : bought)
    {
        const std::string kind = entry.substr(0, entry.find(' '));
        if (kind != "speed" && kind != "kick" && kind != "jump")
        {
            parts.push_back(entry);
        }
    }
    std::string text;
    for (const std::string& part : parts)
    {
        text += (text.empty() ? "" : ", ") + part;
    }
    return text.empty() ? "nothing" : text;
}
} // namespace

void WriteCareerReport(std::ostream& out, const CareerOptions& options, const CareerReport& report)
{
    out << "career: seed " << options.seed << ", strategy " << game::CareerStrategyName(options.strategy)
        << ", " << options.matchesPerDay << " matches a day, at most " << options.matchLimit << " matches\n";
    int restarts = 0;
    long long earned = 0;
    long long spent = 0;
    for (std::size_t l = 0; l < report.leagues.size(); ++l)
    {
        const CareerLeague& league = report.leagues[l];
        // Added up before the skip below, so money moved in a stretch without matches still
        // reaches the totals.
        restarts += league.restarts;
        earned += league.earned;
        spent += league.spent;
        if (league.matches == 0 && !league.finished)
        {
            continue;
        }
        out << "league " << l << " (" << league.name << "): " << league.matches << " matches ("
            << league.earningMatches << " replaying the league before to earn its price), " << league.wins
            << " wins, " << league.unfinished << " unfinished, " << league.restarts << " restarts, "
            << league.tournaments << " tournaments; earned " << Coins(league.earned) << ", spent "
            << Coins(league.spent) << (league.finished ? "" : "; not won") << "\n";
        out << "  games won/played:";
        for (int g = 0; g < k_gamesPerLeague; ++g)
        {
            out << " " << league.won[static_cast<std::size_t>(g)] << "/"
                << league.played[static_cast<std::size_t>(g)];
        }
        out << "\n  bought: " << Bought(league.bought) << "\n";
        out << "  at the end: head " << league.head << ", speed " << league.levels[0] << ", kick "
            << league.levels[1] << ", jump " << league.levels[2] << ", money " << Coins(league.money) << "\n";
    }
    // A won career takes precedence over the other two endings, which both print the reason held
    // in stopped.
    out << "totals: " << report.matches << " matches, " << report.wins << " wins, " << restarts
        << " restarts; earned " << Coins(earned) << ", spent " << Coins(spent) << "; "
        << (report.finished ? "career won"
            : report.failed ? "the career simulation failed: " + report.stopped
                            : "career not finished: " + report.stopped)
        << "\n";
}

CareerReport RunCareer(engine::Application& app, const CareerOptions& options, std::ostream& out)
{
    // Built outside the try block so that the handler can still ask it for the report. An
    // exception from the constructor, such as the one for missing content, therefore goes to the
    // caller and no report is written.
    CareerRun run(app, options);
    CareerReport report;
    try
    {
        report = run.Run();
    }
    catch (const std::runtime_error& e)
    {
        // The report so far, then the failure: a run that stops midway still shows where.
        report = run.SoFar();
        report.failed = true;
        report.stopped = e.what();
    }
    WriteCareerReport(out, options, report);
    return report;
}

} // namespace scenes
