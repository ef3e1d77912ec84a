/*
 * Gathers the texts under which progress and settings are kept, so that writers and readers of a
 * value share one spelling. Fixed keys are compile-time views that cost no allocation, while keys
 * with an index are built as new strings by the static functions. The text itself is the link to
 * saved data: changing one leaves values already stored under the old text unread. The constant's
 * own name can be changed freely.
 */
#pragma once

#include <string>
#include <string_view>

namespace game
{

/// Keys of the game's preference store. Indexed keys append the decimal index, without leading
/// zeros, to their prefix.
struct PrefKeys
{
    static constexpr std::string_view k_version = "Version";
    static constexpr std::string_view k_moneyCount = "MoneyCount";
    static constexpr std::string_view k_launches = "Launches";
    static constexpr std::string_view k_playedGames = "PlayedGames";
    static constexpr std::string_view k_camera = "Camera";
    static constexpr std::string_view k_upgradeSpeed = "UpgradeSpeed";
    static constexpr std::string_view k_upgradeKick = "UpgradeKick";
    static constexpr std::string_view k_upgradeJump = "UpgradeJump";
    static constexpr std::string_view k_upgradeSlowdown = "UpgradeSlowdown";
    static constexpr std::string_view k_upgradeShield = "UpgradeShield";
    static constexpr std::string_view k_upgradeMoney = "UpgradeMoney";
    static constexpr std::string_view k_league = "League";
    static constexpr std::string_view k_everydayReward = "EverydayReward";
    // This and "EnemyLeague" both start at 1 on a fresh install.
    static constexpr std::string_view k_playerLeague = "PlayerLeague";
    static constexpr std::string_view k_enemyLeague = "EnemyLeague";
    // The three skill keys have an underscore and the upgrade keys above do not, so one cannot be
    // formed from the other by swapping the first word.
    static constexpr std::string_view k_skillSpeed = "Skill_Speed";
    static constexpr std::string_view k_skillKick = "Skill_Kick";
    static constexpr std::string_view k_skillJump = "Skill_Jump";
    static constexpr std::string_view k_winsNoConcGoals = "WinsNoConcGoals";
    static constexpr std::string_view k_buttonIndex = "ButtonIndex";
    static constexpr std::string_view k_controls = "Controls";
    static constexpr std::string_view k_game = "Game";
    static constexpr std::string_view k_award = "Award";
    static constexpr std::string_view k_taskGoals = "TaskGoals";
    // An int used as a flag: the progress store's field is 1 for a random game and goes back to 0
    // when the menu scene wakes.
    static constexpr std::string_view k_isRandGame = "IsRandGame";
    static constexpr std::string_view k_bestResult = "BestResult";
    static constexpr std::string_view k_winsTotal = "WinsTotal";
    static constexpr std::string_view k_isWin = "IsWin";
    // Chosen together with "Tribunes" by GameManager::SetStadium. For a draw r from 0 to 1, a
    // random game gives stadiums 0 to 17 and stands 1 to 5: at r = 1, 17.99 is cut to 17 and 5.9
    // to 5.
    static constexpr std::string_view k_stadium = "Stadium";
    static constexpr std::string_view k_tribunes = "Tribunes";
    static constexpr std::string_view k_ballNumber = "BallNumber";
    static constexpr std::string_view k_playerIndexRandom = "PlayerIndexRandom";
    static constexpr std::string_view k_playerIndex = "PlayerIndex";
    static constexpr std::string_view k_enemyIndex = "EnemyIndex";
    static constexpr std::string_view k_moneyWin = "MoneyWin";

    // Read and written directly by their owners, not mirrored by the progress store.
    static constexpr std::string_view k_canRestart = "CanRestart";
    /// "CanRestart" when a league's tournament starts.
    static constexpr int k_leagueRestarts = 3;
    static constexpr std::string_view k_totalGoals = "TotalGoals";
    static constexpr std::string_view k_isBicycleKickOpened = "IsBK_Opened";
    // The stored text is spelled differently from the constant and must stay as it is for saved
    // values to be found.
    static constexpr std::string_view k_bicycleKick = "BycicleKick";
    static constexpr std::string_view k_graph = "Graph";
    static constexpr std::string_view k_tilt = "Tilt";
    static constexpr std::string_view k_buttonsSize = "ButtonsSize";
    // Stored as a float, 0.5 on a fresh install, while "ButtonsSize" beside it is an int.
    static constexpr std::string_view k_buttonsCapacity = "ButtonsCapacity";
    static constexpr std::string_view k_soundOn = "SoundOn";
    static constexpr std::string_view k_language = "Language";
    static constexpr std::string_view k_unlimFreeze = "UnlimFreeze";
    static constexpr std::string_view k_day = "Day";
    static constexpr std::string_view k_ready = "Ready";
    static constexpr std::string_view k_reviewDone = "Review_Done";
    // The digit is part of the fixed text; no function builds further keys of this form.
    static constexpr std::string_view k_menuTrigger1 = "MenuTrigger_1";
    // The "_0" here and in the next two keys is fixed text as well. The first launch sets all
    // three to 1.
    static constexpr std::string_view k_openedGamesL1 = "OpenedGamesL1_0";
    static constexpr std::string_view k_openedGamesL2 = "OpenedGamesL2_0";
    static constexpr std::string_view k_openedChallenges = "OpenedChallenges_0";

    /// "Won_<game>_<league>": career game `game` (0 to 9) of league `league` (0 to 5) won.
    static std::string Won(int game, int league);
    /// "OpenedLeague_<league>".
    static std::string OpenedLeague(int league);
    /// "UpgradeBall_<ball>".
    static std::string UpgradeBall(int ball);
    /// "OpenedPlayers_<position>": main-group head at that roster position owned.
    static std::string OpenedPlayers(int position);
    /// "OpenedPlayers_2_<position>": legend-group head at that roster position owned.
    static std::string OpenedPlayers2(int position);
};

} // namespace game
