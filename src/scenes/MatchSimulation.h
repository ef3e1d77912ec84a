#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Application;
}

namespace game
{
class Autopilot;
class Scripts;
} // namespace game

namespace scenes
{

/// One goal of a simulated match.
struct SimulatedGoal
{
    bool human = false;
    /// The clock as the screen showed it ("1:05"), and the period (1, 2; 3 for the golden goal).
    std::string clock;
    int period = 0;
    /// The side that conceded touched the ball last.
    bool own = false;
};

struct SimulatedMatch
{
    int humanGoals = 0;
    int opponentGoals = 0;
    std::vector<SimulatedGoal> goals;
    /// 1 victory, 3 defeat (the clock's result); 0: the match did not end within the limit.
    int result = 0;
    /// Longest stretch of play (s of game time) in which the ball stayed within a metre of one spot.
    double longestStill = 0.0;
    double gameSeconds = 0.0;
    /// Pickups the ball took, how many of them a shield blocked, and the autopilot's slow-motion uses.
    int pickupsTaken = 0;
    int pickupsBlocked = 0;
    int slowMotionUses = 0;
    /// s of game time from the start of the golden goal to the end; 0 without one.
    double goldenGoalSeconds = 0.0;
    /// m, the highest any head's lowest point rose above the ground.
    double highestHead = 0.0;
    /// m, the limit of the head that rose highest: twice the height its own jump takes it.
    double highestHeadLimit = 0.0;
    /// Some head (not only the highest) rose above twice its own jump.
    bool headAboveLimit = false;
    /// Times the referee dropped the ball again after play stalled.
    int refereeDrops = 0;
    int OwnGoals() const;
};

struct SimulationOptions
{
    int matches = 1;
    std::uint32_t seed = 1;
    /// Sets up the match with this index before the level is loaded (progress store, match set-up).
    std::function<void(engine::Application&, int match)> setUpMatch;
    /// Called once the level of each match is open, before its first step of play.
    std::function<void(engine::Application&)> onLevelOpened;
    /// Seconds (unscaled, so a frozen match counts too) after which a match that has not ended is
    /// given up and reported as unfinished.
    double matchLimitSeconds = 900.0;
};

struct SimulationReport
{
    std::vector<SimulatedMatch> matches;
    double gameSeconds = 0.0;
    double realSeconds = 0.0;

    int Victories() const;
    int Defeats() const;
    int Goals() const;
    int OwnGoals() const;
    /// The highest head of all matches (m above the ground).
    double HighestHead() const;
    /// Matches in which a head rose above twice its own jump.
    int HeadsAboveLimit() const;
    int RefereeDrops() const;
    /// Matches in which the ball stood still for the stuck limit or longer.
    int StuckMatches() const;
    int PickupsTaken() const;
    int PickupsBlocked() const;
};

/// Seconds of play the ball may stand still before a match counts as stuck.
inline constexpr double k_stuckSeconds = 8.0;

/// Plays `options.matches` whole matches on the level scene, headless, with the autopilot on the
/// human's buttons, and writes a line per match and per goal, then the totals, to `out`. The
/// application must be composed with the game's scenes registered; each match reloads the level.
SimulationReport RunSimulation(engine::Application& app, const SimulationOptions& options, std::ostream& out);

/// Plays the match of the level that is open (its first frame run) with the autopilot, as RunSimulation
/// plays each of its matches (`options.onLevelOpened` and the match limit apply); nullopt when the
/// level has no head, ball or clock.
std::optional<SimulatedMatch> PlayOpenLevel(engine::Application& app, const SimulationOptions& options,
                                            std::uint32_t seed);

/// Puts the autopilot on the human's head of the open level (the hub's), seeded with `seed`.
game::Autopilot& AttachAutopilot(engine::Application& app, game::Scripts& hub, std::uint32_t seed);

/// What the start button does, for a level that waits for it; nothing once the match runs.
void PressStart(engine::Application& app, game::Scripts& hub);

/// The report's text without the speed line, which depends on the machine.
void WriteMatch(std::ostream& out, int index, const SimulatedMatch& match);
void WriteTotals(std::ostream& out, const SimulationReport& report);
/// The last line: simulated seconds per real second.
void WriteSpeed(std::ostream& out, const SimulationReport& report);
/// The whole report of matches already played, as RunSimulation writes it.
void WriteReport(std::ostream& out, const SimulationReport& report);

/// A match as exact text (every double as a hex float), for a worker process to hand its matches
/// on: read back, they give the report byte for byte as if played in this process.
void WriteRecord(std::ostream& out, const SimulatedMatch& match);
/// All records of `in`; a malformed record throws std::runtime_error naming the line.
std::vector<SimulatedMatch> ReadRecords(std::istream& in);

} // namespace scenes
