/*
 * Mirrors the stored progress into public fields and writes them back on request. Awake settles
 * the store and version, counts the opening and loads the fields; LateUpdate then carries out the
 * requests that other behaviours raise through doCh and setMoney. Loading and saving share one
 * walk over the mirrored keys, so both cover the same set. For a match started from the command
 * line, the three career position fields are held in a DirectMatchPosition instead, and the stored
 * ones stay untouched.
 */
#include "game/progression/AllPrefsScript.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/common/Money.h"
#include "game/progression/PrefKeys.h"

#include <utility>

namespace game
{

namespace
{

/// Marks a float field that is stored but never loaded back.
struct WriteOnly
{
    float& field;
};

} // namespace

// Validate runs before the counts are used as sizes. These sizes also decide which numbered keys
// ForEachMirrored visits, because it walks the vectors rather than the defaults.
AllPrefsScript::AllPrefsScript(Setup setup) : m_setup(std::move(setup))
{
    const ProgressDefaults& d = m_setup.defaults;
    d.Validate();
    wonGames.assign(d.gamesPerLeague, std::vector<int>(d.leagueCount, 0));
    opndLeagues.assign(d.leagueCount, 0);
    upgrBalls.assign(d.ballCount, 0);
    openedPlayers.assign(d.mainHeadCount, 0);
    openedPlayers_2.assign(d.legendHeadCount, 0);
}

void AllPrefsScript::Awake()
{
    // A store passed in Setup wins over the World's service. Without either, m_store stays null,
    // the fields keep their defaults and LateUpdate returns at once.
    m_store = m_setup.store ? m_setup.store : world().Service<engine::PreferenceStore>();
    if (!m_store)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Error,
                                        "AllPrefsScript on \"" + gameObject().Name() +
                                            "\": no preference store; run it under an engine::Application "
                                            "or pass Setup::store. Progress is neither loaded nor stored.");
        return;
    }

    // Money is handled apart from the mirrored fields: Load and Save skip it, and LateUpdate
    // writes it when setMoney is raised.
    moneyCount = money::Clamp(m_store->GetInt(PrefKeys::k_moneyCount));

    std::optional<std::string> version = m_setup.version;
    if (!version)
    {
        if (auto* app = world().Service<engine::Application>())
        {
            version = app->info().version;
        }
    }
    if (version)
    {
        CheckVersion(*version);
    }
    else
    {
        engine::Logger::Default().Write(engine::LogSeverity::Error,
                                        "AllPrefsScript on \"" + gameObject().Name() +
                                            "\": no application version; run it under an "
                                            "engine::Application or pass Setup::version. The version "
                                            "check is skipped.");
    }

    // Read after CheckVersion, because that call may have emptied the store or added missing
    // values.
    launches = m_store->GetInt(PrefKeys::k_launches);
    // Keeps the count from before this opening: with 4 stored, a level start leaves pldG at 4
    // while the store moves on to 5.
    pldG = m_store->GetInt(PrefKeys::k_playedGames);

    const int buildIndex = gameObject().scene().BuildIndex();
    if (buildIndex == k_menuBuildIndex)
    {
        if (launches == 0)
        {
            WriteFirstLaunch(false);
        }
        // Only the store is raised here; the field catches up in Load below. On the first menu
        // visit launches is 0, the store gets 1, and Load brings 1 back, which is the value the
        // level branch tests for.
        m_store->SetInt(PrefKeys::k_launches, launches + 1);
        m_store->SetInt(PrefKeys::k_menuTrigger1, 1);
        // Back in the menu the career position holds again. At once: a level opened in this same
        // frame would otherwise still find it and keep a pointer past its deferred destruction.
        if (auto* direct = world().FindObjectOfType<DirectMatchPosition>(true))
        {
            world().DestroyImmediate(direct->gameObject());
        }
    }
    else if (buildIndex == k_levelBuildIndex)
    {
        // The first menu visit after a reset keeps the sound off; the first match switches it on.
        if (launches == 1)
        {
            m_store->SetInt(PrefKeys::k_soundOn, 1);
        }
        m_store->SetInt(PrefKeys::k_playedGames, m_store->GetInt(PrefKeys::k_playedGames) + 1);
    }

    // Requests a full store in the first LateUpdate. Load has to come after the writes above,
    // since otherwise that store would put the old launches value back over the new count.
    doCh = true;
    Load();
}

// An unchanged version leaves the other values alone. The version is written last because
// DeleteAll would otherwise erase it again.
void AllPrefsScript::CheckVersion(const std::string& version)
{
    const std::string stored = m_store->GetString(PrefKeys::k_version);
    if (stored != version)
    {
        if (stored.empty())
        {
            // A store that never saw a version is not a player's progress: start from nothing.
            m_store->DeleteAll();
        }
        else
        {
            // An update keeps the player's purchases and career; it only adds values that a newer
            // version starts from and the old store lacks.
            WriteFirstLaunch(true);
        }
    }
    m_store->SetString(PrefKeys::k_version, version);
}

// With onlyMissing false every listed key is overwritten; with true, a key that exists keeps its
// value, even if that value is 0.
void AllPrefsScript::WriteFirstLaunch(bool onlyMissing)
{
    for (const FirstLaunchValue& entry : m_setup.defaults.firstLaunch)
    {
        if (onlyMissing && m_store->HasKey(entry.key))
        {
            continue;
        }
        // get_if yields null when the entry holds a float, which sends it to the SetFloat branch.
        if (const int* value = std::get_if<int>(&entry.value))
        {
            m_store->SetInt(entry.key, *value);
        }
        else
        {
            m_store->SetFloat(entry.key, std::get<float>(entry.value));
        }
    }
}

// Requests raised during the frame are gathered into one pass, so several behaviours setting doCh
// cost a single store.
void AllPrefsScript::LateUpdate()
{
    if (!m_store)
    {
        return;
    }
    if (doCh)
    {
        // Saving must come first: Load replaces the fields with stored values, so the reverse
        // order would throw away the changes that doCh announced.
        Save();
        Load();
        doCh = false;
        ++m_saveCount;
    }
    if (setMoney)
    {
        m_store->SetInt(PrefKeys::k_moneyCount, moneyCount);
        setMoney = false;
    }
    // Runs every frame, not just after a save, so a changed league or game reaches the surviving
    // object even when nobody raised doCh.
    KeepDirectPosition();
    // Held within 0 to the cap here and stored by the next frame step.
    if (moneyCount != money::Clamp(moneyCount))
    {
        moneyCount = money::Clamp(moneyCount);
        setMoney = true;
    }
}

// Walks the mirrored fields in the order they are stored. Reads happen in the same order; the
// order has no effect on what is read. "MoneyCount" and "PlayedGames" are not among them.
template <class Visit> void AllPrefsScript::ForEachMirrored(Visit&& visit)
{
    // The row is the game within the league and the column the league, so wonGames[2][1] goes with
    // Won(2, 1). A new mirrored field needs one visit call in this method to be both loaded and
    // saved.
    for (std::size_t row = 0; row < wonGames.size(); ++row)
    {
        for (std::size_t column = 0; column < wonGames[row].size(); ++column)
        {
            visit(PrefKeys::Won(static_cast<int>(row), static_cast<int>(column)), wonGames[row][column]);
        }
    }
    for (std::size_t i = 0; i < opndLeagues.size(); ++i)
    {
        visit(PrefKeys::OpenedLeague(static_cast<int>(i)), opndLeagues[i]);
    }
    visit(PrefKeys::k_camera, _camera);
    visit(PrefKeys::k_upgradeSpeed, upgrSpeed);
    visit(PrefKeys::k_upgradeKick, upgrKick);
    visit(PrefKeys::k_upgradeJump, upgrJump);
    visit(PrefKeys::k_upgradeSlowdown, upgrSlowdown);
    visit(PrefKeys::k_upgradeShield, upgrShield);
    visit(PrefKeys::k_upgradeMoney, upgrMoney);
    for (std::size_t i = 0; i < upgrBalls.size(); ++i)
    {
        visit(PrefKeys::UpgradeBall(static_cast<int>(i)), upgrBalls[i]);
    }
    visit(PrefKeys::k_league, lg);
    visit(PrefKeys::k_everydayReward, evrdReward);
    visit(PrefKeys::k_playerLeague, plLg);
    visit(PrefKeys::k_enemyLeague, enLg);
    // The wrapper selects the visitor's WriteOnly overload: the reader ignores it, while the
    // writer stores the float.
    visit(PrefKeys::k_skillSpeed, WriteOnly{skill_Speed});
    visit(PrefKeys::k_skillKick, WriteOnly{skill_Kick});
    visit(PrefKeys::k_skillJump, WriteOnly{skill_Jump});
    visit(PrefKeys::k_winsNoConcGoals, winsNoConcGoals);
    visit(PrefKeys::k_buttonIndex, buttonIndex);
    visit(PrefKeys::k_controls, controls);
    visit(PrefKeys::k_game, game);
    visit(PrefKeys::k_award, award);
    visit(PrefKeys::k_taskGoals, tGoals);
    visit(PrefKeys::k_isRandGame, isRandGame);
    visit(PrefKeys::k_launches, launches);
    visit(PrefKeys::k_bestResult, bestResult);
    visit(PrefKeys::k_winsTotal, winsTotal);
    for (std::size_t i = 0; i < openedPlayers.size(); ++i)
    {
        visit(PrefKeys::OpenedPlayers(static_cast<int>(i)), openedPlayers[i]);
    }
    for (std::size_t i = 0; i < openedPlayers_2.size(); ++i)
    {
        visit(PrefKeys::OpenedPlayers2(static_cast<int>(i)), openedPlayers_2[i]);
    }
    visit(PrefKeys::k_isWin, isW);
    visit(PrefKeys::k_stadium, stadium);
    visit(PrefKeys::k_tribunes, tribunes);
    visit(PrefKeys::k_ballNumber, ballN);
    visit(PrefKeys::k_playerIndexRandom, playerIndexRand);
    visit(PrefKeys::k_playerIndex, playerIndex);
    visit(PrefKeys::k_enemyIndex, enemyIndex);
    visit(PrefKeys::k_moneyWin, moneyWin);
}

namespace
{
/// The keys of the career position, which a match started from the command line leaves alone.
bool IsPositionKey(std::string_view key)
{
    return key == PrefKeys::k_league || key == PrefKeys::k_game || key == PrefKeys::k_isRandGame;
}
} // namespace

// Position keys are skipped only once the direct object holds values. Until then the stored
// position is loaded, which gives the match its starting league and game.
void AllPrefsScript::Load()
{
    struct Reader
    {
        engine::PreferenceStore& store;
        bool direct;
        void operator()(std::string_view key, int& field) const
        {
            if (!direct || !IsPositionKey(key))
            {
                field = store.GetInt(key);
            }
        }
        void operator()(std::string_view, WriteOnly) const {}
    };
    const DirectMatchPosition* direct = m_setup.direct;
    const bool held = direct && direct->held;
    ForEachMirrored(Reader{*m_store, held});
    if (held)
    {
        lg = direct->lg;
        game = direct->game;
        isRandGame = direct->isRandGame;
    }
}

void AllPrefsScript::Save()
{
    struct Writer
    {
        engine::PreferenceStore& store;
        bool direct;
        void operator()(std::string_view key, int& field) const
        {
            if (!direct || !IsPositionKey(key))
            {
                store.SetInt(key, field);
            }
        }
        void operator()(std::string_view key, WriteOnly skill) const { store.SetFloat(key, skill.field); }
    };
    // Tests for the object itself, not for held as Load does, so even the first save leaves the
    // career position in the store alone.
    ForEachMirrored(Writer{*m_store, m_setup.direct != nullptr});
    // Sets held before LateUpdate calls Load. Without this, that first Load would read the career
    // position from the store over the match's own fields.
    KeepDirectPosition();
}

// Does nothing in an ordinary career game, where no direct object is set.
void AllPrefsScript::KeepDirectPosition()
{
    if (DirectMatchPosition* direct = m_setup.direct)
    {
        direct->lg = lg;
        direct->game = game;
        direct->isRandGame = isRandGame;
        direct->held = true;
    }
}

} // namespace game
