/*
 * Prepares a league tournament from its first game by filling the prefs, the match-setup carrier
 * and the store before calling the menu flow, or hands a random game straight to that flow.
 */
#include "game/progression/menu/MenuMatchStart.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/content/ContentDatabase.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"

namespace game
{

// The league indexes the content's list directly, so it must be a valid entry.
void MenuMatchStart::StartCareerGame(int league) const
{
    prefs->lg = league;
    prefs->game = 0;
    prefs->isRandGame = 0;
    // SetLeagueData: the carrier plays this league's games.
    setup->_careerGames = content->career.leagues[static_cast<std::size_t>(league)].games;
    setup->Set_Tournament_Data(0, league);
    store->SetInt(PrefKeys::k_canRestart, k_tournamentRestarts);
    prefs->doCh = true;
    flow->SetStadium();
}

void MenuMatchStart::StartRandomGame() const
{
    flow->LoadRandomLevel();
}

} // namespace game
