#pragma once

#include "engine/core/Behaviour.h"

#include <optional>

namespace engine
{
class World;
}

namespace game
{

/// The match a level is opened for when no menu set it up: a career game of a league, or a random
/// game. Leagues and games count from 0.
struct MatchStart
{
    enum class Kind
    {
        Career,
        Random,
    };
    Kind kind = Kind::Career;
    int league = 0;
    int game = 0;
};

/// A match asked for before the level opens (the command line's direct start). It waits on an
/// object that survives loads until the next level takes it.
class MatchStartRequest final : public engine::Behaviour
{
public:
    explicit MatchStartRequest(MatchStart start) : start(start) {}
    MatchStart start;
};

/// Asks the next level to set up `start`; a later request replaces an earlier one.
void RequestMatchStart(engine::World& world, const MatchStart& start);
/// The request waiting for the level, removed from the World; none when there is none.
std::optional<MatchStart> TakeMatchStartRequest(engine::World& world);

/// Sets up the level's match as the menu would before opening it: the progress store's league and
/// game (or its random mark), the stadium and stands of that match, and the match-setup carrier's
/// two sides from the league's career games (or drawn at random). Runs at creation after the
/// progress store has loaded and before the heads read the carrier. Without a start, the match is
/// the stored career position, or a random game when the store says the last one was random. A
/// career game asked for by `start` begins its tournament with PrefKeys::k_leagueRestarts restarts.
class LevelMatchSetup final : public engine::Behaviour
{
public:
    static constexpr int k_executionOrder = -400;

    /// None: the stored position (see above). A league or game outside the content is brought
    /// within it, with a log line.
    explicit LevelMatchSetup(std::optional<MatchStart> start) : m_start(start) {}

    int ExecutionOrder() const override { return k_executionOrder; }
    void Awake() override;

private:
    std::optional<MatchStart> m_start;
};

} // namespace game
