/*
 * Calls the match's link functions with a null or empty hub and checks that each one throws
 * instead of quietly doing nothing. A table pairs each call with the link it needs, and one loop
 * runs them all. The error must be a std::logic_error whose text holds both the link's name and
 * "BuildLevel".
 */
#include "game/match/Scripts.h"
#include "game/match/clock/ClockLinks.h"
#include "game/match/opponent/OpponentLinks.h"
#include "game/match/player/PlayerLinks.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

// A link the level lacks stops the call with a message naming the link and the fix, instead of
// letting the match count nothing.
namespace
{

struct LinkCase
{
    const char* name;
    // Wrapping the call delays it until the loop runs it inside the try block.
    std::function<void()> call;
    const char* link;
};

TEST(MissingLink, TheScoreTheClockAndTheOpponentsLinksAreNeverTakenAsIdle)
{
    const LinkCase cases[] = {
        {"goal of the human", [] { game::player_links::CountGoal(nullptr, true); }, "Score"},
        {"goal of the opponents", [] { game::player_links::CountGoal(nullptr, false); }, "Score"},
        {"opponent reading the score", [] { game::opponent_links::ReadGoals(nullptr); }, "Score"},
        {"clock deciding the result", [] { game::ClockLinks().MatchScore(); }, "Score"},
        {"result panels", [] { (void)game::ClockLinks().MatchResult(); }, "TimeManager"},
        {"opponent reading the clock", [] { (void)game::opponent_links::MatchPeriods(nullptr); },
         "TimeManager"},
        {"opponent reading the match phase", [] { (void)game::opponent_links::ReadMatchPhase(nullptr); },
         "PlayerMovement"},
        {"opponent on the ground", [] { (void)game::opponent_links::OpponentGrounded(nullptr, 0); },
         "GroundTrigger1"},
        {"opponent chasing the ball", [] { (void)game::opponent_links::BallBody(nullptr); }, "BallScript"},
        {"opponent struck", [] { (void)game::opponent_links::FirstOpponentStruck(nullptr); }, "JumpScript"},
    };
    for (const LinkCase& c : cases)
    {
        // Adds the case's name to any failure reported in this round of the loop, as all the cases
        // share the same lines.
        SCOPED_TRACE(c.name);
        try
        {
            c.call();
            // Reached only when the call returned without throwing. It doesn't end the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for a level without its " << c.link;
        }
        catch (const std::logic_error& e)
        {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.link), std::string::npos) << what;
            EXPECT_NE(what.find("BuildLevel"), std::string::npos) << "says how to add it: " << what;
        }
    }
}

} // namespace
