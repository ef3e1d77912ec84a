#pragma once

#include "game/progression/autopilot/CareerStrategy.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine
{
class Application;
}

namespace scenes
{

struct CareerOptions
{
    std::uint32_t seed = 1;
    game::CareerStrategy strategy = game::CareerStrategy::UpgradesFirst;
    /// The career stops after this many matches even when it is not won.
    int matchLimit = 1000;
    /// Matches a simulated day holds: the date moves on by a day every that many matches, so the
    /// daily reward comes at the first menu visit after.
    int matchesPerDay = 8;
};

/// One league of the career: from the win of the previous league's tenth game to the win of its own.
struct CareerLeague
{
    std::string name;
    /// Matches played in this stretch, and how many of them replayed the previous league to earn
    /// this one's price.
    int matches = 0;
    int earningMatches = 0;
    int wins = 0;
    /// Matches that did not end within the simulator's limit and were quit.
    int unfinished = 0;
    /// Restart buttons pressed after a defeat, and tournaments started with the league button.
    int restarts = 0;
    int tournaments = 0;
    /// Coins earned (goals and daily rewards) and spent (leagues, upgrades, heads).
    long long earned = 0;
    long long spent = 0;
    /// The league's own games: times played and won.
    std::array<int, 10> played{};
    std::array<int, 10> won{};
    /// What was bought, in order ("speed 3", "head Tiago Ferreirinha", "league 1").
    std::vector<std::string> bought;
    /// At the end of the stretch (or where the career stopped).
    std::string head;
    std::array<int, 3> levels{};
    int money = 0;
    bool finished = false;
};

struct CareerReport
{
    std::vector<CareerLeague> leagues;
    int matches = 0;
    int wins = 0;
    /// The tenth game of the last league was won.
    bool finished = false;
    /// Why it stopped, when not finished.
    std::string stopped;
    /// It stopped on a failure (a button it needed never came up), not at the match limit.
    bool failed = false;
};

/// Plays the career from the menu as a player would, with the match autopilot on the human's
/// buttons and `options.strategy` spending the money: it presses the menu's own buttons (the daily
/// reward's take button, the league cards and the unlock dialog, the shop's upgrade tabs and buy
/// button, the roster's heads and its buy dialog) and the level's (continue, restart, back to the
/// menu), and moves the application's date on as simulated days pass. It plays until the tenth game
/// of the last league is won or `options.matchLimit` matches are played, then writes the report to
/// `out`. The application must be headless, composed with the game's scenes and in the menu, on an
/// empty data folder. A button it needs that never comes up stops the run: the report so far is
/// written with the failure, and CareerReport::failed is set.
CareerReport RunCareer(engine::Application& app, const CareerOptions& options, std::ostream& out);

void WriteCareerReport(std::ostream& out, const CareerOptions& options, const CareerReport& report);

} // namespace scenes
