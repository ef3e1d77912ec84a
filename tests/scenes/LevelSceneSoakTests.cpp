#include "LevelScene.h"
#include "engine/input/Keys.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/bonus/BonusObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

// Ten minutes of play on the real level with random presses of the human's buttons: the physics
// must hold whatever the player does.
namespace
{

using engine::Key;
using level_test::LevelScene;

// Sanitized builds run a fifth as long, within the sanitizer run's time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr double k_soakSeconds = 120.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr double k_soakSeconds = 120.0;
#else
constexpr double k_soakSeconds = 600.0;
#endif
#else
constexpr double k_soakSeconds = 600.0;
#endif

// m a contact may sink in before it counts as passing through, and the longest rest on a bar (s).
constexpr float k_tolerance = 0.3f;
/// s two heads may stay pressed into each other (six frames).
constexpr float k_longestHeadsOverlap = 0.05f;
constexpr float k_longestRestOnBar = 1.0f;
/// A head rising faster than this many take-off speeds was launched, not jumping.
constexpr float k_launchFactor = 2.0f;

bool Finite(engine::Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// The radius (m) of the largest circle on `object`, as scaled now.
float CircleRadius(const engine::GameObject& object)
{
    float radius = 0.0f;
    const engine::Vec2 scale = object.transform().LossyScale();
    for (const engine::CircleCollider2D* circle : object.GetComponents<engine::CircleCollider2D>())
    {
        radius = std::max(radius, circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    }
    return radius;
}

/// How far `p` lies from the box `b` (0 inside it).
float DistanceToBox(engine::Vec2 p, const engine::Bounds2D& b)
{
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    return std::sqrt(dx * dx + dy * dy);
}

class Soak : public LevelScene
{
protected:
    struct Findings
    {
        int frames = 0;
        int outOfPitch = 0;
        int throughGround = 0;
        int throughFrame = 0;
        int notFinite = 0;
        /// s: the longest two heads stayed pressed into each other.
        float longestHeadsOverlap = 0.0f;
        int headOverBall = 0;
        float longestRestOnBar = 0.0f;
        int goals = 0;
        int matches = 0;
        int pickups = 0;
        int pickupsShown = 0; ///< most pickups on the pitch at once
        int launchedHeads = 0;
    };

    void OpenMatch()
    {
        ++findings.matches;
        goalsBefore = 0;
        pickupsBefore = findings.pickups;
        // Bonuses on, as in play.
        ASSERT_NE(hub->bonObjMan, nullptr);
        bars.clear();
        for (engine::BoxCollider2D* box : world().FindObjectsOfType<engine::BoxCollider2D>())
        {
            const std::string& name = box->gameObject().Name();
            if (name == "Crossbar" || name == "BackPost")
            {
                bars.push_back(box);
            }
        }
        ASSERT_EQ(bars.size(), 4u) << "two goals with a crossbar and a back post each";
    }

    void Check(float dt)
    {
        ++findings.frames;
        const game::PitchTuning& p = tuning().pitch;
        // The sizes as the bonuses have them now; the rugby ball counts with its short half-axis.
        const game::BallScript& ballScript = *hub->ballScr;
        const bool rugby = ballScript._col && !ballScript._col->Enabled();
        const float rb =
            CircleRadius(ballScript.gameObject()) * (rugby ? tuning().bodies.rugbyBallAspect : 1.0f);
        const float ballBottom =
            rugby && ballScript._colRugby ? ballScript._colRugby->Bounds().min.y : ball().Position().y - rb;
        const engine::Vec2 b = ball().Position();

        std::vector<engine::Rigidbody2D*> heads;
        for (engine::Rigidbody2D* body : world().FindObjectsOfType<engine::Rigidbody2D>())
        {
            if (!Finite(body->Position()) || !Finite(body->Velocity()) ||
                !std::isfinite(body->AngularVelocity()))
            {
                ++findings.notFinite;
            }
            const std::string& name = body->gameObject().Name();
            if (name == "Player" || name == "Enemy" || name == "Enemy1")
            {
                heads.push_back(body);
            }
        }
        if (b.x < p.leftEdgeX + rb - k_tolerance || b.x > p.rightEdgeX - rb + k_tolerance ||
            b.y > p.ceilingY - rb + k_tolerance)
        {
            ++findings.outOfPitch;
        }
        if (ballBottom < p.groundTopY - k_tolerance)
        {
            ++findings.throughGround;
        }
        bool restingOnBar = false;
        for (engine::BoxCollider2D* bar : bars)
        {
            const engine::Bounds2D box = bar->Bounds();
            if (DistanceToBox(b, box) < rb - k_tolerance)
            {
                ++findings.throughFrame;
            }
            const bool over = b.x > box.min.x && b.x < box.max.x;
            const float above = b.y - rb - box.max.y;
            restingOnBar |= bar->gameObject().Name() == "Crossbar" && over && above > -k_tolerance &&
                            above < k_tolerance && ball().Velocity().Length() < 1.5f;
        }
        restOnBar = restingOnBar ? restOnBar + dt : 0.0f;
        findings.longestRestOnBar = std::max(findings.longestRestOnBar, restOnBar);

        bool headsPressed = false;
        for (std::size_t i = 0; i < heads.size(); ++i)
        {
            const engine::Vec2 h = heads[i]->Position();
            const float rh = CircleRadius(heads[i]->gameObject());
            // A head grown back inside another body would be shot out of it.
            if (heads[i]->Velocity().y > k_launchFactor * tuning().playerMovement.jumpForce0)
            {
                ++findings.launchedHeads;
            }
            if ((h - b).Length() < rh + rb - k_tolerance)
            {
                ++findings.headOverBall;
            }
            for (std::size_t j = i + 1; j < heads.size(); ++j)
            {
                if ((h - heads[j]->Position()).Length() <
                    rh + CircleRadius(heads[j]->gameObject()) - k_tolerance)
                {
                    headsPressed = true;
                }
            }
        }
        // Two heads jumping into each other under the crossbar can squeeze together for a step or
        // two before the contact pushes them apart; heads that stay inside each other are the fault.
        headsOverlap = headsPressed ? headsOverlap + dt : 0.0f;
        findings.longestHeadsOverlap = std::max(findings.longestHeadsOverlap, headsOverlap);
        findings.pickups = std::max(findings.pickups, pickupsBefore + hub->bonObjMan->TakenCount());
        int shown = 0;
        for (const game::BonusObject* pickup : world().FindObjectsOfType<game::BonusObject>())
        {
            shown += pickup->gameObject().ActiveInHierarchy() ? 1 : 0;
        }
        findings.pickupsShown = std::max(findings.pickupsShown, shown);
        findings.goals += pm->GoalEventCount() - goalsBefore;
        goalsBefore = pm->GoalEventCount();
    }

    /// Holds a random set of the human's buttons, changing every 0.1 to 0.6 s; a little more often
    /// towards the goal the human attacks, and kicking, so that the play reaches both goals.
    void Press(std::mt19937& random)
    {
        static constexpr std::array<Key, 5> keys{Key::A, Key::D, Key::W, Key::K, Key::L};
        static constexpr std::array<double, 5> chance{0.55, 0.3, 0.35, 0.55, 0.2};
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            const bool down = std::bernoulli_distribution(chance[i])(random);
            if (down != pressed[i])
            {
                input().InjectKey(keys[i], down);
                pressed[i] = down;
            }
        }
    }

    Findings findings;
    std::vector<engine::BoxCollider2D*> bars;
    std::array<bool, 5> pressed{};
    float restOnBar = 0.0f;
    float headsOverlap = 0.0f;
    int goalsBefore = 0;
    int pickupsBefore = 0;
};

TEST_F(Soak, TenMinutesOfRandomPressesKeepTheBallAndHeadsSound)
{
    onMenu = [this]
    {
        store().SetInt(game::PrefKeys::k_bicycleKick, 1);
    };
    // A match with two opponents: three heads on the pitch.
    Open(game::MatchStart{game::MatchStart::Kind::Career, 5, 9});
    OpenMatch();
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> hold(0.1f, 0.6f);
    double played = 0.0;
    float untilChange = 0.0f;
    float inBreak = 0.0f;
    float sinceEnd = 0.0f;
    while (played < k_soakSeconds)
    {
        if (untilChange <= 0.0f)
        {
            Press(random);
            untilChange = hold(random);
        }
        Frames(1);
        const float dt = world().time().DeltaTime();
        played += dt;
        untilChange -= static_cast<float>(k_frame);
        Check(dt);
        if (HasFatalFailure())
        {
            return;
        }
        // The break and the end of a match, as a player goes through them.
        inBreak = tm->isBetweenTimes ? inBreak + static_cast<float>(k_frame) : 0.0f;
        if (inBreak > 1.2f)
        {
            Tap(Key::Space);
            inBreak = 0.0f;
        }
        sinceEnd = tm->resOfGame != 0 ? sinceEnd + static_cast<float>(k_frame) : 0.0f;
        if (sinceEnd > 0.5f)
        {
            OpenLevel();
            OpenMatch();
            sinceEnd = 0.0f;
        }
    }
    RecordProperty("frames", findings.frames);
    RecordProperty("goals", findings.goals);
    RecordProperty("pickups", findings.pickups);
    RecordProperty("pickups_shown", findings.pickupsShown);
    RecordProperty("matches", findings.matches);
    RecordProperty("longest_rest_on_bar_ms", static_cast<int>(findings.longestRestOnBar * 1000.0f));
    RecordProperty("longest_heads_overlap_ms", static_cast<int>(findings.longestHeadsOverlap * 1000.0f));
    EXPECT_EQ(findings.notFinite, 0);
    EXPECT_EQ(findings.outOfPitch, 0);
    EXPECT_EQ(findings.throughGround, 0);
    EXPECT_EQ(findings.throughFrame, 0) << "the ball went into a crossbar or a back post";
    EXPECT_LT(findings.longestRestOnBar, k_longestRestOnBar);
    EXPECT_LT(findings.longestHeadsOverlap, k_longestHeadsOverlap);
    EXPECT_EQ(findings.headOverBall, 0);
    EXPECT_EQ(findings.launchedHeads, 0);
    EXPECT_GT(findings.frames, static_cast<int>(k_soakSeconds / k_frame) - 1);
    // The shorter sanitized run may see no pickup taken; pickups on the pitch are the check.
    EXPECT_GT(findings.pickupsShown, 0) << "the bonuses never came into play";
}

} // namespace
