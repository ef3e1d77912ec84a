#pragma once

#include "engine/core/Behaviour.h"
#include "game/ExecutionOrders.h"
#include "game/match/setup/MatchSetup.h"

#include <optional>

namespace engine
{
class World;
}

namespace game
{

/// The match a level is opened for when no menu set it up: a career game of a league, a random
/// game, or the stored career position. Leagues and games count from 0.
struct MatchStart
{
    enum class Kind
    {
        Career,
        Random,
        /// The progress store's career game (or random game), played and advanced as from the menu;
        /// `league` and `game` are not used.
        Stored,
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

class DirectMatchPosition;
class Scripts;
/// The position a level plays instead of the stored career position: for a Career or Random
/// `request` a fresh one on an object that survives loads; without a request the one a direct
/// match left (its restarts and next games); none for a Stored request, which also removes any.
DirectMatchPosition* DirectPositionFor(engine::World& world, const std::optional<MatchStart>& request);

/// Works out the level's match set-up value once, after setting the match up (when asked to) as the
/// menu would before opening it: the progress store's league and
/// game (or its random mark), the stadium and stands of that match, and the match-setup carrier's
/// two sides from the league's career games (or drawn at random). Runs at creation after the
/// progress store has loaded and before the heads read the carrier. Without a start (or with a
/// Stored one), the match is the stored career position, or a random game when the store says the
/// last one was random. A career game
/// asked for by `start` begins its tournament with PrefKeys::k_leagueRestarts restarts.
class LevelMatchSetup final : public engine::Behaviour
{
public:
    /// Why here: game/ExecutionOrders.h.
    static constexpr int k_executionOrder = execution_order::k_matchSetup;

    /// None: the stored position (see above). A league or game outside the content is brought
    /// within it, with a log line. Without `fillCarrier` the carrier is taken as the menu left it.
    explicit LevelMatchSetup(std::optional<MatchStart> start, bool fillCarrier = true)
        : m_start(start), m_fillCarrier(fillCarrier)
    {
    }

    int ExecutionOrder() const override { return k_executionOrder; }
    /// Fills the carrier (when asked to), then works out `Value()` from it and the progress store.
    void Awake() override;

    /// The match the heads play; complete once the creation step has run.
    const MatchSetup& Value() const { return m_value; }

    /// The level's names index (its store, carrier and flow controller), handed over by WireLevel.
    Scripts* scr = nullptr;

private:
    void FillCarrier(Scripts* hub);

    std::optional<MatchStart> m_start;
    bool m_fillCarrier = true;
    MatchSetup m_value;
};

} // namespace game
