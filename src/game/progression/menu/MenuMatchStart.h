#pragma once

namespace engine
{
class PreferenceStore;
}

namespace game
{

class AllPrefsScript;
class Buffer;
class GameManager;
struct ContentDatabase;

/// The one place the menu sets up a match: through the match-setup carrier and the menu flow's
/// scene loads.
struct MenuMatchStart
{
    AllPrefsScript* prefs = nullptr;
    Buffer* setup = nullptr;
    GameManager* flow = nullptr;
    engine::PreferenceStore* store = nullptr;
    const ContentDatabase* content = nullptr;

    /// Restarts allowed in a tournament.
    static constexpr int k_tournamentRestarts = 3;

    /// League `league`'s tournament at game 0: the store's league and game, the carrier's games
    /// and first match, "CanRestart", the stadium; the level opens once the league's animation
    /// has played (Anim_Leagues.LoadTournament).
    void StartCareerGame(int league) const;
    /// A random game, loaded at once.
    void StartRandomGame() const;
};

} // namespace game
