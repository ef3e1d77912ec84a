/*
 * Plays matches without a person at the buttons and measures what happens in them. RunSimulation
 * and PlayOpenLevel each build a MatchRun, which finds the level's objects through the Scripts hub
 * and attaches an autopilot; its Play then steps the application frame by frame and samples the
 * score, clock, ball and heads after each step. The outcome is a SimulatedMatch, which
 * SimulationReport sums up over a run. The Write functions print matches for people, while
 * WriteRecord and ReadRecords form a lossless text round trip whose field order must stay the same
 * on both sides.
 */
#include "scenes/MatchSimulation.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/match/ball/BallScript.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/referee/StallReferee.h"
#include "game/match/timefreeze/TimeFreeze.h"
#include "game/progression/GameManager.h"
#include "scenes/GameScenes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace scenes
{

namespace
{
/// The ball counts as standing still while it stays within this distance (m) of one spot.
constexpr float k_stillRadius = 1.0f;
/// Real seconds the autopilot waits in the between-periods pause before pressing its button, and
/// between presses (a pending video bonus takes two).
constexpr float k_breakWait = 1.5f;
constexpr float k_breakRepeat = 0.5f;
// The period number stored for golden goals; WriteMatch compares against it to print "golden goal"
// in place of a number, so a normal period must not reach 3.
constexpr int k_goldenGoalPeriod = 3;
/// The autopilot slows the game while the ball flies at the human's goal: within this distance (m)
/// of the goal line and faster than this (m/s) towards it.
constexpr float k_slowMotionReach = 30.0f;
constexpr float k_slowMotionSpeed = 12.0f;
/// A head touches the ball when their surfaces are this close (m).
constexpr float k_touchGap = 0.05f;

// Whatever secondsOnDisp holds goes between the colon and the seconds: minutes 1, a "0" and
// seconds 5 give "1:05". ReadRecords reads the clock as one word, so the text must stay free of
// spaces.
std::string ClockText(const game::TimeManager& clock)
{
    return std::to_string(clock.minutes) + ":" + clock.secondsOnDisp + std::to_string(clock.seconds);
}

// matchPeriods counts down from periodsOnBegin: starting from 2, a value of 2 gives period 1 and a
// value of 1 gives period 2.
int Period(const game::TimeManager& clock)
{
    return clock.isGoldenGoal ? k_goldenGoalPeriod : clock.periodsOnBegin - clock.matchPeriods + 1;
}

// One match from kick-off to result. Construct it, check Ready, then call Play once, since the
// goal counters and timers start from zero only at construction. It keeps raw pointers into the
// open level's objects and owns none of them, so it must not be used after that level is gone.
class MatchRun
{
public:
    /// With `load`, loads the level first; without, plays the level that is open.
    MatchRun(engine::Application& app, const SimulationOptions& options, std::uint32_t seed, bool load = true)
        : m_app(app), m_world(app.world())
    {
        // Each match draws from its own sequence, whatever ran before it.
        m_world.random().Seed(seed);
        if (load)
        {
            m_world.scenes().LoadScene(k_levelName);
            // The step lets the requested load take effect before the hub is searched for.
            m_app.Step();
        }
        m_hub = m_world.FindObjectOfType<game::Scripts>(true);
        // Leaving early keeps m_ball null, which is how Ready reports a level that cannot be
        // played. Play uses these four without checking them again.
        if (!m_hub || !m_hub->pMov || !m_hub->tM || !m_hub->ballScr || !m_hub->scoreScr)
        {
            return;
        }
        m_pilot = &AttachAutopilot(m_app, *m_hub, seed);
        m_ball = m_pilot->ball;
        if (!m_ball)
        {
            return;
        }
        m_anchor = m_ball->Position();
        m_referee = m_world.FindObjectOfType<game::StallReferee>(true);
        // Without the content service the sizes stay 0, and touches are then judged by k_touchGap
        // alone.
        if (const auto* content = m_world.Service<game::ContentDatabase>())
        {
            m_headRadius = content->match.bodies.headRadius;
            m_ballRadius = content->match.bodies.ballRadius;
            m_groundTop = content->match.pitch.groundTopY;
        }
        const game::PlayerMovement& human = *m_hub->pMov;
        m_heads.push_back({human._rb, Boot(human.HJPlayerLeg, human._rb), Circle(human._rb),
                           JumpHeight(human._rb, human.jumpForceDef), true});
        // Either opponent slot may be empty or inactive; those are left out, so the list holds the
        // human first and then up to two opponents.
        for (game::Enemy* opponent : {m_hub->enAlg, m_hub->enAlg_1})
        {
            if (opponent && opponent->gameObject().ActiveInHierarchy() && opponent->_rb)
            {
                m_heads.push_back({opponent->_rb, Boot(opponent->legHJ, opponent->_rb), Circle(opponent->_rb),
                                   JumpHeight(opponent->_rb, opponent->jumpForceDef), false});
            }
        }
        // Called last, with the autopilot attached and the heads measured: a hook that changes
        // jumpForceDef or gravity does not change the height limits already stored.
        if (options.onLevelOpened)
        {
            options.onLevelOpened(m_app);
        }
    }

    bool Ready() const { return m_ball != nullptr; }

    // Runs until the clock reports a result or `limit` unscaled seconds have passed; in the second
    // case match.result keeps its default and the match counts as unfinished. Each pass steps the
    // application first and samples afterwards, so the readings belong to the frame just
    // simulated.
    SimulatedMatch Play(double limit)
    {
        SimulatedMatch match;
        // Counted on unscaled time: a match held at time scale 0 must end as unfinished too.
        double elapsed = 0.0;
        while (elapsed < limit)
        {
            // Repeated every pass because the start panel may not be ready at first; it does
            // nothing once startGame is set.
            PressStart(m_app, *m_hub);
            m_app.Step();
            elapsed += m_world.time().UnscaledDeltaTime();
            const float dt = m_world.time().DeltaTime();
            match.gameSeconds += dt;
            // Must run before TrackHeads, which forgets the last toucher when play restarts; the
            // other way round, a goal could lose the touch that tells whether it was an own goal.
            RecordGoals(match);
            SlowMotion(match);
            LetGoWhileStruck();
            Break();
            TrackStill(match, dt);
            TrackHeads(match);
            if (m_hub->tM->isGoldenGoal)
            {
                match.goldenGoalSeconds += dt;
            }
            // Checked after the recorders, so the deciding goal and the last frame's readings are
            // already in the match.
            if (m_hub->tM->resOfGame != 0)
            {
                match.result = m_hub->tM->resOfGame;
                break;
            }
        }
        match.refereeDrops = m_referee ? m_referee->Drops() : 0;
        match.humanGoals = m_hub->scoreScr->score;
        match.opponentGoals = m_hub->scoreScr->score1;
        if (const game::BonusObjManager* bonuses = m_hub->bonObjMan)
        {
            match.pickupsTaken = bonuses->TakenCount();
            match.pickupsBlocked = bonuses->BlockedCount();
        }
        return match;
    }

private:
    /// A struck head's drive is cleared every frame, so a held button does nothing once the strike
    /// is over: the autopilot lets go while struck and presses afresh after, as a player would.
    void LetGoWhileStruck()
    {
        const bool struck = m_hub->bonObjMan && m_hub->bonObjMan->isPlayerFast != 0;
        // The two flags should be opposites, so equality means the pilot is in the wrong state:
        // struck but enabled, or recovered but still disabled. SetEnabled is thus called on
        // changes only, not every frame.
        if (struck == m_pilot->Enabled())
        {
            m_pilot->SetEnabled(!struck);
        }
    }

    /// Slow motion, as a player would use it: on while a fast ball comes at the human's goal, off
    /// once the danger is over (the budget is spent in pieces).
    void SlowMotion(SimulatedMatch& match)
    {
        game::TimeFreeze* freeze = m_hub->timFr;
        const game::PlayerMovement& player = *m_hub->pMov;
        // Outside live play the freeze is left exactly as it is, neither started nor stopped.
        if (!freeze || !player.startGame || player.restart || m_hub->tM->isBetweenTimes ||
            m_world.time().TimeScale() <= 0.0f || !player.plGatesTrigg)
        {
            return;
        }
        const float goalX = player.plGatesTrigg->Position().x;
        const engine::Vec2 at = m_ball->Position();
        // The human's goal lies towards positive x. With its line at x = 40, a ball at x = 15
        // moving at 14 m/s is 25 m away and counts as danger; the same ball at 10 m/s, or flying
        // the other way with a negative x speed, does not.
        const bool danger = goalX - at.x < k_slowMotionReach && m_ball->Velocity().x > k_slowMotionSpeed;
        if (danger && !freeze->isFreeze && !freeze->isNoFreezes)
        {
            // One call both starts and stops, so isFreeze has to be tested before it.
            freeze->TimeFreeze_StartOrStop();
            // Read again after the call, so a request that did not start slow motion is not
            // counted as a use.
            match.slowMotionUses += freeze->isFreeze ? 1 : 0;
        }
        else if (!danger && freeze->isFreeze)
        {
            freeze->TimeFreeze_StartOrStop();
        }
    }

    void RecordGoals(SimulatedMatch& match)
    {
        const game::TimeManager& clock = *m_hub->tM;
        const game::Score& score = *m_hub->scoreScr;
        // Loops rather than tests once, so two goals arriving in one step both get an entry. A
        // goal counts as an own goal when the last touch came from the side that conceded it; with
        // no known toucher it is an ordinary goal.
        for (; m_human < score.score; ++m_human)
        {
            match.goals.push_back({true, ClockText(clock), Period(clock), m_lastTouch == Toucher::Opponents});
        }
        for (; m_opponents < score.score1; ++m_opponents)
        {
            match.goals.push_back({false, ClockText(clock), Period(clock), m_lastTouch == Toucher::Human});
        }
    }

    /// The last head to touch the ball, and the highest head against its limit.
    void TrackHeads(SimulatedMatch& match)
    {
        const engine::Vec2 ball = m_ball->Position();
        for (const Head& head : m_heads)
        {
            const engine::Vec2 at = head.body->Position();
            // The head's own radius: a size pickup scales it.
            const float radius =
                head.circle ? head.circle->Radius() * std::fabs(head.circle->transform().LossyScale().x)
                            : m_headRadius;
            // Height of the head's lowest point above the pitch. A centre at y = 3 with radius 0.5
            // and the ground at -1 gives 3.5 m; a head whose own jump is 2 m has a limit of 4 m
            // and stays below it.
            const double height = at.y - radius - m_groundTop;
            const double limit = 2.0 * head.jump;
            match.headAboveLimit = match.headAboveLimit || height > limit;
            // The limit is stored with the highest head, as heads may jump differently.
            // headAboveLimit is gathered separately, because a lower head with a weaker jump can
            // be the one that breaks its limit.
            if (height > match.highestHead)
            {
                match.highestHead = height;
                match.highestHeadLimit = limit;
            }
            bool touched = (ball - at).Length() <= m_headRadius + m_ballRadius + k_touchGap;
            if (head.boot)
            {
                const engine::Bounds2D box = head.boot->Bounds();
                // Clamping the ball's centre to the boot's box gives the nearest point of the box.
                // For a box spanning x 1 to 2 and y 0 to 1, a ball at (3, 0.5) yields (2, 0.5), 1
                // m away; a centre inside the box yields itself, at distance 0.
                const engine::Vec2 nearest{std::clamp(ball.x, box.min.x, box.max.x),
                                           std::clamp(ball.y, box.min.y, box.max.y)};
                touched = touched || (ball - nearest).Length() <= m_ballRadius + k_touchGap;
            }
            if (touched)
            {
                // Heads are visited in list order, so when the human and an opponent touch the
                // ball in the same frame the opponent is kept.
                m_lastTouch = head.human ? Toucher::Human : Toucher::Opponents;
            }
        }
        // A touch from before the restart must not decide whose goal the next one is.
        if (m_hub->pMov->restart)
        {
            m_lastTouch = Toucher::None;
        }
    }

    // Presses the panel's button at fixed moments of the pause instead of every frame. The floor
    // terms number the half-second slots since k_breakWait, and a press happens when that number
    // changes: going from 1.49 s to 1.51 s moves it from -1 to 0 and presses, then again on
    // crossing 2.0 s, 2.5 s and so on while the pause lasts.
    void Break()
    {
        game::TimeManager& clock = *m_hub->tM;
        if (!clock.isBetweenTimes)
        {
            // Each pause starts its own count, so the full wait applies again.
            m_inBreak = 0.0f;
            return;
        }
        const float before = m_inBreak;
        // Unscaled time keeps the count running even if the pause holds the time scale at 0.
        m_inBreak += m_world.time().UnscaledDeltaTime();
        if (m_inBreak >= k_breakWait && std::floor((m_inBreak - k_breakWait) / k_breakRepeat) !=
                                            std::floor((before - k_breakWait) / k_breakRepeat))
        {
            clock.CallBackBetweenTimesPanel();
        }
    }

    // Measures how long the ball stays around one spot in game time. The anchor does not follow
    // small movements, so a slow roll still ends the spell once the ball is more than
    // k_stillRadius from where it began. Any interruption of play restarts the spell too, which
    // keeps kick-off waits and pauses out of longestStill.
    void TrackStill(SimulatedMatch& match, float dt)
    {
        const game::PlayerMovement& player = *m_hub->pMov;
        const bool inPlay = player.startGame && !player.freezeOnStart && !player.restart &&
                            !m_hub->tM->isBetweenTimes && m_world.time().TimeScale() > 0.0f;
        const engine::Vec2 ball = m_ball->Position();
        if (!inPlay || (ball - m_anchor).Length() > k_stillRadius)
        {
            m_anchor = ball;
            m_still = 0.0;
            return;
        }
        m_still += dt;
        match.longestStill = std::max(match.longestStill, m_still);
    }

    enum class Toucher
    {
        // Nobody has touched the ball since the restart, so a goal now is not an own goal.
        None,
        Human,
        Opponents,
    };
    // What TrackHeads needs for each head, gathered once in the constructor. The pointers are
    // borrowed from the level.
    struct Head
    {
        const engine::Rigidbody2D* body;
        /// The boot's collider, whose kicks touch the ball too; null when the head has none.
        const engine::Collider2D* boot;
        /// The head's circle (the body's first), null when it has none.
        const engine::CircleCollider2D* circle;
        /// m its lowest point rises in its own jump from the ground.
        float jump;
        // Tells which side a touch is credited to.
        bool human;
    };

    static const engine::CircleCollider2D* Circle(const engine::Rigidbody2D* head)
    {
        return head ? head->gameObject().GetComponent<engine::CircleCollider2D>() : nullptr;
    }

    /// m a take-off at `speed` (m/s) lifts `head` under the world's gravity.
    float JumpHeight(const engine::Rigidbody2D* head, float speed) const
    {
        // From v² / 2g: a take-off at 10 m/s under a pull of 20 m/s² rises 100 / 40 = 2.5 m. The
        // world's y gravity is negative, hence the sign change. Without physics, a body or a
        // downward pull the result is 0, which also avoids dividing by zero.
        const auto* physics = m_world.Service<engine::PhysicsWorld>();
        const float g = physics && head ? -physics->Gravity().y * head->GravityScale() : 0.0f;
        return g > 0.0f ? speed * speed / (2.0f * g) : 0.0f;
    }

    /// The collider of the leg hinged to `head`.
    static const engine::Collider2D* Boot(const engine::HingeJoint2D* leg, const engine::Rigidbody2D* head)
    {
        if (!leg)
        {
            return nullptr;
        }
        const engine::Rigidbody2D* own = leg->gameObject().GetComponent<engine::Rigidbody2D>();
        // The hinge may sit on either of the two bodies it joins. When it sits on the head, the
        // leg is the connected body; otherwise the hinge's own body is the leg.
        const engine::Rigidbody2D* body = own == head ? leg->ConnectedBody() : own;
        return body ? body->gameObject().GetComponentInChildren<engine::Collider2D>() : nullptr;
    }

    engine::Application& m_app;
    engine::World& m_world;
    std::vector<Head> m_heads;
    Toucher m_lastTouch = Toucher::None;
    float m_headRadius = 0.0f;
    float m_ballRadius = 0.0f;
    float m_groundTop = 0.0f;
    game::Scripts* m_hub = nullptr;
    engine::Rigidbody2D* m_ball = nullptr;
    game::Autopilot* m_pilot = nullptr;
    const game::StallReferee* m_referee = nullptr;
    // Where the current still spell began; TrackStill moves it when the ball gets away or play
    // stops.
    engine::Vec2 m_anchor;
    double m_still = 0.0;
    float m_inBreak = 0.0f;
    // Goals of each side already written to the match; RecordGoals catches them up with the score.
    int m_human = 0;
    int m_opponents = 0;
};
} // namespace

// Adds the pilot to the active scene, so the level must be open already. The scene holds it, and
// the returned reference lasts no longer than that object. Without a ball script, pilot.ball is
// left as constructed, and MatchRun treats a null there as an unplayable level.
game::Autopilot& AttachAutopilot(engine::Application& app, game::Scripts& hub, std::uint32_t seed)
{
    engine::World& world = app.world();
    game::Autopilot::Setup setup;
    setup.seed = seed;
    if (const auto* content = world.Service<game::ContentDatabase>())
    {
        setup.headRadius = content->match.bodies.headRadius;
        setup.ballRadius = content->match.bodies.ballRadius;
        setup.groundTop = content->match.pitch.groundTopY;
    }
    auto& pilot =
        world.scenes().ActiveScene()->CreateGameObject("Autopilot").AddComponent<game::Autopilot>(setup);
    pilot.player = hub.pMov;
    if (hub.ballScr)
    {
        // The script's own body reference may still be unset, in which case the component is
        // looked up directly.
        pilot.ball = hub.ballScr->_rb ? hub.ballScr->_rb
                                      : hub.ballScr->gameObject().GetComponent<engine::Rigidbody2D>();
    }
    return pilot;
}

void PressStart(engine::Application& /*app*/, game::Scripts& hub)
{
    // As the player's press of the start panel's play button.
    if (hub.gM && hub.pMov && !hub.pMov->startGame)
    {
        hub.gM->StartGame();
    }
}

// A match without a result counts neither here nor in Defeats; WriteTotals gets the unfinished
// ones by subtracting both.
int SimulationReport::Victories() const
{
    return static_cast<int>(std::count_if(matches.begin(), matches.end(),
                                          [](const SimulatedMatch& m)
                                          { return m.result == game::TimeManager::k_resultVictory; }));
}

int SimulationReport::Defeats() const
{
    return static_cast<int>(std::count_if(matches.begin(), matches.end(),
                                          [](const SimulatedMatch& m)
                                          { return m.result == game::TimeManager::k_resultDefeat; }));
}

// Taken from the final scores of both sides, so own goals are included.
int SimulationReport::Goals() const
{
    int goals = 0;
    for (const SimulatedMatch& m : matches)
    {
        goals += m.humanGoals + m.opponentGoals;
    }
    return goals;
}

int SimulationReport::PickupsTaken() const
{
    int n = 0;
    for (const SimulatedMatch& m : matches)
    {
        n += m.pickupsTaken;
    }
    return n;
}

int SimulationReport::PickupsBlocked() const
{
    int n = 0;
    for (const SimulatedMatch& m : matches)
    {
        n += m.pickupsBlocked;
    }
    return n;
}

int SimulatedMatch::OwnGoals() const
{
    return static_cast<int>(
        std::count_if(goals.begin(), goals.end(), [](const SimulatedGoal& g) { return g.own; }));
}

int SimulationReport::OwnGoals() const
{
    int own = 0;
    for (const SimulatedMatch& m : matches)
    {
        own += m.OwnGoals();
    }
    return own;
}

double SimulationReport::HighestHead() const
{
    double highest = 0.0;
    for (const SimulatedMatch& m : matches)
    {
        highest = std::max(highest, m.highestHead);
    }
    return highest;
}

// Counts matches, not heads: a match where two heads broke their limits adds one.
int SimulationReport::HeadsAboveLimit() const
{
    return static_cast<int>(std::count_if(matches.begin(), matches.end(),
                                          [](const SimulatedMatch& m) { return m.headAboveLimit; }));
}

int SimulationReport::RefereeDrops() const
{
    int drops = 0;
    for (const SimulatedMatch& m : matches)
    {
        drops += m.refereeDrops;
    }
    return drops;
}

// The threshold is inclusive and looks at the longest single spell, so several short ones in a
// match do not add up.
int SimulationReport::StuckMatches() const
{
    return static_cast<int>(std::count_if(matches.begin(), matches.end(),
                                          [](const SimulatedMatch& m)
                                          { return m.longestStill >= k_stuckSeconds; }));
}

// Takes a zero-based index and prints it from one. A result that is neither victory nor defeat
// prints as "unfinished".
void WriteMatch(std::ostream& out, int index, const SimulatedMatch& match)
{
    const char* result = match.result == game::TimeManager::k_resultVictory  ? "victory"
                         : match.result == game::TimeManager::k_resultDefeat ? "defeat"
                                                                             : "unfinished";
    out << "match " << index + 1 << ": you " << match.humanGoals << " - " << match.opponentGoals
        << " opponents, " << result << "\n";
    for (const SimulatedGoal& goal : match.goals)
    {
        out << "  goal " << goal.clock << " "
            << (goal.period == k_goldenGoalPeriod ? std::string("golden goal")
                                                  : "period " + std::to_string(goal.period))
            << " " << (goal.human ? "you" : "opponents") << (goal.own ? " (own goal)" : "") << "\n";
    }
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "  longest still " << match.longestStill << " s, golden goal " << match.goldenGoalSeconds
        << " s, highest head " << match.highestHead << " m (limit " << match.highestHeadLimit << " m"
        << (match.headAboveLimit ? ", a head above twice its jump" : "") << "), " << match.OwnGoals()
        << " own goals, " << match.refereeDrops << " referee drops\n";
    // The stream belongs to the caller, so fixed notation is switched off again; the precision
    // stays as set, which is why each writer sets its own.
    out.unsetf(std::ios::fixed);
    out << "  pickups: " << match.pickupsTaken << " taken, " << match.pickupsBlocked
        << " blocked; slow motion " << match.slowMotionUses << " times\n";
}

void WriteTotals(std::ostream& out, const SimulationReport& report)
{
    const int n = static_cast<int>(report.matches.size());
    // An empty run prints averages of 0 instead of dividing by zero.
    const double perMatch = n > 0 ? static_cast<double>(report.Goals()) / n : 0.0;
    const int unfinished = n - report.Victories() - report.Defeats();
    out << "totals: " << n << " matches, " << report.Victories() << " victories, " << report.Defeats()
        << " defeats, " << unfinished << " unfinished; " << report.Goals() << " goals (";
    out.setf(std::ios::fixed);
    out.precision(2);
    out << perMatch << " a match), " << report.OwnGoals() << " own goals; " << report.RefereeDrops()
        << " referee drops; ball stuck in " << report.StuckMatches() << " matches; highest head "
        << report.HighestHead() << " m; a head above twice its jump in " << report.HeadsAboveLimit()
        << " matches\n";
    out << "pickups: " << report.PickupsTaken() << " ("
        << (n > 0 ? static_cast<double>(report.PickupsTaken()) / n : 0.0) << " a match), "
        << report.PickupsBlocked() << " blocked\n";
    out.unsetf(std::ios::fixed);
}

// The ratio shows how much faster than real time the run went: 600 s of play in 20 s prints 30.0.
// A measured time of 0 prints 0.
void WriteSpeed(std::ostream& out, const SimulationReport& report)
{
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "simulated " << report.gameSeconds << " s of play in " << report.realSeconds
        << " s: " << (report.realSeconds > 0.0 ? report.gameSeconds / report.realSeconds : 0.0)
        << " simulated seconds per real second\n";
    out.unsetf(std::ios::fixed);
}

void WriteReport(std::ostream& out, const SimulationReport& report)
{
    for (std::size_t i = 0; i < report.matches.size(); ++i)
    {
        WriteMatch(out, static_cast<int>(i), report.matches[i]);
    }
    WriteTotals(out, report);
    WriteSpeed(out, report);
}

namespace
{
std::string Exact(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Goes through strtod because stream extraction does not dependably accept the hexadecimal form.
// The whole word must be consumed, so "1.5x" is refused. `ok` is only ever cleared here, which
// lets a caller chain several reads and test once.
double ReadExact(std::istringstream& line, bool& ok)
{
    std::string word;
    line >> word;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    ok = ok && !word.empty() && end == word.c_str() + word.size();
    return value;
}
} // namespace

// One "match" line followed by one line per goal. The goal count closes the match line because
// ReadRecords uses it to know how many "goal" lines belong to this match; a field added here needs
// its counterpart there, at the same position.
void WriteRecord(std::ostream& out, const SimulatedMatch& match)
{
    out << "match " << match.humanGoals << " " << match.opponentGoals << " " << match.result << " "
        << Exact(match.longestStill) << " " << Exact(match.gameSeconds) << " "
        << Exact(match.goldenGoalSeconds) << " " << Exact(match.highestHead) << " "
        << Exact(match.highestHeadLimit) << " " << match.headAboveLimit << " " << match.pickupsTaken << " "
        << match.pickupsBlocked << " " << match.slowMotionUses << " " << match.refereeDrops << " "
        << match.goals.size() << "\n";
    for (const SimulatedGoal& goal : match.goals)
    {
        out << "goal " << goal.human << " " << goal.period << " " << goal.own << " " << goal.clock << "\n";
    }
}

// Rebuilds what WriteRecord wrote, and throws on the first line that does not fit. goalsLeft
// decides what may come next: a match only at 0, a goal only above 0. After a match with 2 goals,
// exactly two goal lines must follow before another match. Empty input gives an empty list, but a
// blank line counts as malformed.
std::vector<SimulatedMatch> ReadRecords(std::istream& in)
{
    std::vector<SimulatedMatch> matches;
    std::size_t goalsLeft = 0;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number)
    {
        std::istringstream line(text);
        std::string kind;
        line >> kind;
        bool ok = true;
        if (kind == "match" && goalsLeft == 0)
        {
            SimulatedMatch match;
            line >> match.humanGoals >> match.opponentGoals >> match.result;
            ok = !line.fail();
            match.longestStill = ReadExact(line, ok);
            match.gameSeconds = ReadExact(line, ok);
            match.goldenGoalSeconds = ReadExact(line, ok);
            match.highestHead = ReadExact(line, ok);
            match.highestHeadLimit = ReadExact(line, ok);
            line >> match.headAboveLimit >> match.pickupsTaken >> match.pickupsBlocked >>
                match.slowMotionUses >> match.refereeDrops >> goalsLeft;
            matches.push_back(std::move(match));
        }
        else if (kind == "goal" && goalsLeft > 0)
        {
            SimulatedGoal goal;
            line >> goal.human >> goal.period >> goal.own >> goal.clock;
            // A goal is accepted only after a match announced it, so back() has an element.
            matches.back().goals.push_back(goal);
            --goalsLeft;
        }
        else
        {
            ok = false;
        }
        std::string rest;
        // A word left over after the expected fields is an error too, which catches records with
        // more fields than this reader knows.
        if (!ok || line.fail() || (line >> rest))
        {
            throw std::runtime_error("match record line " + std::to_string(number) +
                                     " is malformed: " + text);
        }
    }
    // Input cut off between goal lines has no bad line to report, so it is caught here.
    if (goalsLeft > 0)
    {
        throw std::runtime_error("match records end inside a match's goals");
    }
    return matches;
}

// Plays the level as it stands, without loading one, yet still reseeds the world's random numbers
// and adds an autopilot. Returns nothing when the level lacks a piece MatchRun needs, so that case
// is distinct from an unfinished match.
std::optional<SimulatedMatch> PlayOpenLevel(engine::Application& app, const SimulationOptions& options,
                                            std::uint32_t seed)
{
    MatchRun run(app, options, seed, false);
    if (!run.Ready())
    {
        return std::nullopt;
    }
    return run.Play(options.matchLimitSeconds);
}

SimulationReport RunSimulation(engine::Application& app, const SimulationOptions& options, std::ostream& out)
{
    SimulationReport report;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.matches; ++i)
    {
        // Runs before MatchRun loads the level, so what it sets is in place when the level is
        // built.
        if (options.setUpMatch)
        {
            options.setUpMatch(app, i);
        }
        // Consecutive seeds give each match its own sequence: with a base seed of 5, the third
        // match runs on 7. Unsigned addition wraps at the top of the range.
        MatchRun run(app, options, options.seed + static_cast<std::uint32_t>(i));
        if (!run.Ready())
        {
            out << "match " << i + 1 << ": the level has no head, ball or clock\n";
            // Ends the whole run, not just this match; the totals below cover the matches played
            // so far.
            break;
        }
        SimulatedMatch match = run.Play(options.matchLimitSeconds);
        WriteMatch(out, i, match);
        report.gameSeconds += match.gameSeconds;
        // Moved from last, after the printing and the time sum have used it.
        report.matches.push_back(std::move(match));
    }
    // Includes level loading and set-up, so the reported speed covers the whole run and not just
    // the stepping.
    report.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    WriteTotals(out, report);
    WriteSpeed(out, report);
    return report;
}

} // namespace scenes
