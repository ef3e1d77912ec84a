/*
 * Carries the choice of a match into a level and sets that match up. RequestMatchStart parks a
 * start in the persistent scene, TakeMatchStartRequest removes it for the level, and
 * DirectPositionFor settles whether a direct match's position replaces the stored one.
 * LevelMatchSetup::Awake then writes the chosen game to the progress store, has the stadium
 * chosen, fills the carrier and works out its value from both. Each step reads what the one before
 * it wrote, so their order matters.
 */
#include "game/match/level/LevelMatchSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"

#include <algorithm>
#include <string>

namespace game
{

namespace
{
void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, message);
}
/// The stadium and stands of the match the store now names, as the menu flow chooses them.
void ChooseStadium(Scripts& hub)
{
    if (!hub.gM)
    {
        Warn("LevelMatchSetup: the level has no menu flow controller; the stadium stays as stored");
        return;
    }
    hub.gM->SetStadium();
}
} // namespace

void RequestMatchStart(engine::World& world, const MatchStart& start)
{
    // A waiting request is overwritten in place, so repeated calls leave one object and the last
    // start wins.
    if (auto* waiting = world.FindObjectOfType<MatchStartRequest>(true))
    {
        waiting->start = start;
        return;
    }
    engine::GameObject& object = world.CreateGameObjectIn(world.persistentScene(), "MatchStartRequest");
    object.AddComponent<MatchStartRequest>(start);
}

std::optional<MatchStart> TakeMatchStartRequest(engine::World& world)
{
    auto* waiting = world.FindObjectOfType<MatchStartRequest>(true);
    if (!waiting)
    {
        return std::nullopt;
    }
    // Copied out first, because the start lives in the component that the next line destroys.
    const MatchStart start = waiting->start;
    world.DestroyImmediate(waiting->gameObject());
    return start;
}

DirectMatchPosition* DirectPositionFor(engine::World& world, const std::optional<MatchStart>& request)
{
    auto* position = world.FindObjectOfType<DirectMatchPosition>(true);
    if (!request)
    {
        return position;
    }
    if (request->kind == MatchStart::Kind::Stored)
    {
        if (position)
        {
            world.DestroyImmediate(position->gameObject());
        }
        return nullptr;
    }
    if (!position)
    {
        position = &world.CreateGameObjectIn(world.persistentScene(), "DirectMatchPosition")
                        .AddComponent<DirectMatchPosition>();
    }
    // The new match starts from the stored fields; its set-up then writes its own.
    position->held = false;
    return position;
}

void LevelMatchSetup::Awake()
{
    if (m_fillCarrier)
    {
        FillCarrier(scr);
    }
    const auto* content = world().Service<ContentDatabase>();
    // Must follow FillCarrier, whose writes to the carrier and store it reads. It also runs when
    // FillCarrier gave up early; a source that is missing is passed as null.
    m_value = MakeMatchSetup(scr ? scr->buf : nullptr, scr ? scr->alPrScr : nullptr,
                             content ? &content->career : nullptr);
}

void LevelMatchSetup::FillCarrier(Scripts* hub)
{
    AllPrefsScript* prefs = hub ? hub->alPrScr : nullptr;
    Buffer* setup = hub ? hub->buf : nullptr;
    const auto* content = world().Service<ContentDatabase>();
    if (!prefs || !setup || !content)
    {
        Warn("LevelMatchSetup: the level needs its progress store and match-setup carrier in the hub and the "
             "ContentDatabase service; the match is not set up");
        return;
    }

    MatchStart start;
    // A Stored start takes the same branch as no start: its league and game are ignored and the
    // store's are read instead.
    if (m_start && m_start->kind != MatchStart::Kind::Stored)
    {
        start = *m_start;
    }
    else
    {
        start.kind = CommonUtilsPloxen::Int2Bool(prefs->isRandGame) ? MatchStart::Kind::Random
                                                                    : MatchStart::Kind::Career;
        start.league = prefs->lg;
        start.game = prefs->game;
    }

    if (start.kind == MatchStart::Kind::Random)
    {
        // The mark is written before the stadium is chosen, since ChooseStadium is given no match
        // and relies on the store. This branch writes no league or game itself.
        prefs->isRandGame = 1;
        ChooseStadium(*hub);
        setup->SetRandomData();
        return;
    }

    const int leagues = static_cast<int>(content->career.leagues.size());
    // With 10 leagues the indices run from 0 to 9, so 12 becomes 9 and -1 becomes 0. The game is
    // then limited by the list of the league already corrected, not of the one asked for.
    const int league = std::clamp(start.league, 0, leagues - 1);
    const auto& games = content->career.leagues[static_cast<std::size_t>(league)].games;
    const int game = std::clamp(start.game, 0, static_cast<int>(games.size()) - 1);
    if (league != start.league || game != start.game)
    {
        Warn("LevelMatchSetup: league " + std::to_string(start.league) + ", game " +
             std::to_string(start.game) + " is not a career game; playing league " + std::to_string(league) +
             ", game " + std::to_string(game));
    }
    if (prefs->plLg != Buffer::k_playerGroupMain && prefs->plLg != Buffer::k_playerGroupLegend)
    {
        // A store the menu never set up has no chosen head: play the one a first launch gives.
        Warn("LevelMatchSetup: the progress store has no chosen head (PlayerLeague " +
             std::to_string(prefs->plLg) +
             "); playing the first-launch head. Open the menu once to set up a profile.");
        prefs->plLg = Buffer::k_playerGroupMain;
        prefs->playerIndex = ContentDatabase::k_firstLaunchMainItem;
    }
    // The corrected numbers go back into the store, so that whatever reads it later finds the
    // match really being played.
    prefs->isRandGame = 0;
    prefs->lg = league;
    prefs->game = game;
    if (m_start)
    {
        // A career game asked for by name starts its tournament as the league button does.
        if (auto* store = world().Service<engine::PreferenceStore>())
        {
            store->SetInt(PrefKeys::k_canRestart, PrefKeys::k_leagueRestarts);
        }
    }
    // Comes after the writes to isRandGame, lg and game; any earlier, the stadium would be picked
    // for the previous match.
    ChooseStadium(*hub);
    // The league's games are handed over before Set_Tournament_Data, which receives just the two
    // indices, the game first and the league second.
    setup->_careerGames = games;
    setup->Set_Tournament_Data(game, league);
}

} // namespace game
