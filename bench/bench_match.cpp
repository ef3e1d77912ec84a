// A whole match of two 90-second periods on the real level scene, headless, with the autopilot
// pressing the human's buttons against the computer opponents, against a fair bare Box2D program
// stepping the same bodies for the same frames in the same run.
//
// BM_MatchVsBareBox2D: each iteration opens the level of league 5, game 2 (two opponents), copies
// the level's physics world at kick-off into a b2World of its own (the same bodies, fixtures,
// masses, joints and layer filter), plays the match to its end through the engine (everything: the
// behaviours, the clock, the physics layer, the interface; no drawing, as headless), then runs the
// copy for as many 1/120 s frames as a bare game would: per frame one ground ray per head (with
// a layer mask), then the 0.01 s steps the frame holds, each driven by a bare driver (heads chase
// the ball and swing their legs, the ball is thrown in again now and then) and followed by the
// sensor begin and end events a contact listener collected in it. The level load is timed apart
// (load_ms); the manual time is the engine's match from kick-off to the end.
//
// BM_MatchFrame: one 1/120 s frame of a running match (game logic and physics), and its share of
// the 8.33 ms frame budget.

#include "BenchGoals.h"
#include "BenchMatch.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsDetail.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/autopilot/Autopilot.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelMatchSetup.h"
#include "scenes/GameScenes.h"
#include "scenes/MatchSimulation.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace
{

constexpr int k_league = 5;
constexpr int k_game = 2; // two opponents
constexpr const char* k_dataFolder = "noggin-bench-match";

void SetUpCareerMatch(engine::Application& app, int league, int game)
{
    game::RequestMatchStart(app.world(), {game::MatchStart::Kind::Career, league, game});
}

// ---------------------------------------------------------------------------------------------
// The bare copy

/// Layer filter as a bare program writes it: a layer per fixture and a mask per layer.
class LayerFilter final : public b2ContactFilter
{
public:
    std::vector<int> layers; ///< indexed by the fixture's user data
    std::vector<std::uint32_t> masks;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        const int la = layers[a->GetUserData().pointer];
        const int lb = layers[b->GetUserData().pointer];
        return (masks[static_cast<std::size_t>(la)] >> lb & 1u) != 0;
    }
};

/// Sensor begin and end events, kept until the step's end as a bare game would hand them on.
class SensorEvents final : public b2ContactListener
{
public:
    struct Event
    {
        b2Fixture* a;
        b2Fixture* b;
        bool begin;
    };
    std::vector<Event> events;
    std::uint64_t delivered = 0;

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    void Deliver()
    {
        for (const Event& e : events)
        {
            benchmark::DoNotOptimize(e.a);
            ++delivered;
        }
        events.clear();
    }

private:
    void Record(b2Contact* contact, bool begin)
    {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() || b->IsSensor())
        {
            events.push_back({a, b, begin});
        }
    }
};

/// The nearest fixture on the masked layers along a ray, as a bare ground check asks for it.
class MaskedRay final : public b2RayCastCallback
{
public:
    MaskedRay(const LayerFilter& filter, std::uint32_t mask) : m_filter(filter), m_mask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override
    {
        const int layer = m_filter.layers[fixture->GetUserData().pointer];
        if ((m_mask >> layer & 1u) == 0)
        {
            return -1.0f;
        }
        hit = true;
        return fraction;
    }

    bool hit = false;

private:
    const LayerFilter& m_filter;
    std::uint32_t m_mask;
};

struct BareWorld
{
    b2World world{b2Vec2(0.0f, -9.81f)};
    LayerFilter filter;
    SensorEvents sensors;
    std::vector<b2Body*> heads;
    std::vector<b2RevoluteJoint*> legs;
    b2Body* ball = nullptr;
};

std::unique_ptr<BareWorld> CopyWorld(engine::PhysicsWorld& physics, float headRadius)
{
    namespace pd = engine::physics_detail;
    pd::WorldImpl& impl = pd::Access::Impl(physics);
    b2World& source = impl.World();
    auto bare = std::make_unique<BareWorld>();
    bare->world.SetGravity(source.GetGravity());
    bare->world.SetAllowSleeping(source.GetAllowSleeping());
    for (int layer = 0; layer < engine::physics_tuning::k_layerCount; ++layer)
    {
        bare->filter.masks.push_back(impl.Mask(layer));
    }
    bare->world.SetContactFilter(&bare->filter);
    bare->world.SetContactListener(&bare->sensors);

    std::unordered_map<const b2Body*, b2Body*> copies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext())
    {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.allowSleep = b->IsSleepingAllowed();
        def.enabled = b->IsEnabled();
        b2Body* copy = bare->world.CreateBody(&def);
        bool headCircle = false;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            const auto* collider = reinterpret_cast<const engine::Collider2D*>(f->GetUserData().pointer);
            fd.userData.pointer = bare->filter.layers.size();
            bare->filter.layers.push_back(collider ? pd::Access::State(*collider).layer : 0);
            copy->CreateFixture(&fd);
            const b2Shape* shape = f->GetShape();
            headCircle |= !f->IsSensor() && shape->GetType() == b2Shape::e_circle &&
                          std::fabs(shape->m_radius - headRadius) < 1e-3f && b->GetType() == b2_dynamicBody;
        }
        if (b->GetType() == b2_dynamicBody)
        {
            b2MassData mass;
            b->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
        if (headCircle)
        {
            bare->heads.push_back(copy);
        }
        else if (b->IsBullet())
        {
            bare->ball = copy;
        }
        copies[b] = copy;
    }
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext())
    {
        if (j->GetType() != e_revoluteJoint)
        {
            continue;
        }
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef def;
        def.bodyA = copies[r->GetBodyA()];
        def.bodyB = copies[r->GetBodyB()];
        def.localAnchorA = r->GetLocalAnchorA();
        def.localAnchorB = r->GetLocalAnchorB();
        def.referenceAngle = r->GetReferenceAngle();
        def.enableLimit = r->IsLimitEnabled();
        def.lowerAngle = r->GetLowerLimit();
        def.upperAngle = r->GetUpperLimit();
        def.enableMotor = r->IsMotorEnabled();
        def.motorSpeed = r->GetMotorSpeed();
        def.maxMotorTorque = r->GetMaxMotorTorque();
        def.collideConnected = r->GetCollideConnected();
        bare->legs.push_back(static_cast<b2RevoluteJoint*>(bare->world.CreateJoint(&def)));
    }
    return bare;
}

/// The bare program's game side: heads run at the ball and swing their legs near it; the ball is
/// thrown in again from the centre when it stalls.
void DriveBare(BareWorld& bare, int step)
{
    if (!bare.ball)
    {
        return;
    }
    const b2Vec2 ball = bare.ball->GetPosition();
    if (step % 900 == 0)
    {
        bare.ball->SetTransform({-20.0f, -4.0f}, 0.0f);
        bare.ball->SetLinearVelocity({(step / 900) % 2 == 0 ? 7.0f : -7.0f, 8.0f});
    }
    for (std::size_t i = 0; i < bare.heads.size(); ++i)
    {
        b2Body& head = *bare.heads[i];
        const float dx = ball.x - head.GetPosition().x;
        const b2Vec2 v = head.GetLinearVelocity();
        head.SetLinearVelocity({std::clamp(dx * 2.0f, -14.0f, 14.0f), v.y});
        if (i < bare.legs.size())
        {
            const bool near = std::fabs(dx) < 4.0f;
            bare.legs[i]->SetMotorSpeed(near ? 15.0f : -14.0f);
        }
    }
}

/// One 1/120 s frame of the bare game: the ground rays, then the frame's fixed steps.
struct BareLoop
{
    BareWorld& bare;
    std::uint32_t groundMask;
    float rayReach;
    double accumulator = 0.0;
    int step = 0;
    int grounded = 0;

    void Frame()
    {
        for (b2Body* head : bare.heads)
        {
            MaskedRay ray(bare.filter, groundMask);
            const b2Vec2 from = head->GetPosition();
            bare.world.RayCast(&ray, from, from - b2Vec2(0.0f, rayReach));
            grounded += ray.hit ? 1 : 0;
        }
        accumulator += 1.0 / 120.0;
        while (accumulator >= 0.01 - 1e-9)
        {
            accumulator -= 0.01;
            DriveBare(bare, step++);
            bare.world.Step(0.01f, 8, 3);
            bare.sensors.Deliver();
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Through the engine

constexpr double k_matchRatioGoal = 1.5;

void BM_MatchVsBareBox2D(benchmark::State& state)
{
    double bareSeconds = 0.0;
    double engineSeconds = 0.0;
    double loadSeconds = 0.0;
    std::uint64_t steps = 0;
    std::uint64_t sensorEvents = 0;
    for (auto _ : state)
    {
        bench::MatchApp m(k_dataFolder);
        std::unique_ptr<BareWorld> bare;
        std::uint64_t firstStep = 0;
        auto kickOff = std::chrono::steady_clock::now();
        scenes::SimulationOptions options;
        options.seed = 11;
        options.setUpMatch = [&](engine::Application& app, int)
        {
            SetUpCareerMatch(app, k_league, k_game);
        };
        options.onLevelOpened = [&](engine::Application& app)
        {
            bare = CopyWorld(app.physics(), m.content.match.bodies.headRadius);
            firstStep = app.world().time().FixedStepCount();
            kickOff = std::chrono::steady_clock::now();
        };
        std::ostringstream report;
        const auto start = std::chrono::steady_clock::now();
        scenes::RunSimulation(m.app, options, report);
        const auto end = std::chrono::steady_clock::now();
        const double engineRun = std::chrono::duration<double>(end - kickOff).count();
        loadSeconds += std::chrono::duration<double>(kickOff - start).count();
        const std::uint64_t matchSteps = m.app.world().time().FixedStepCount() - firstStep;

        BareLoop loop{*bare, engine::LayerBit(m.content.match.pitch.groundLayer),
                      m.content.match.bodies.headRadius + 0.2f};
        const auto bareStart = std::chrono::steady_clock::now();
        // The match's steps, at the frame rate of the engine's run (frames of the pause between
        // the periods hold no step, and a bare game would skip them as well).
        while (static_cast<std::uint64_t>(loop.step) < matchSteps)
        {
            loop.Frame();
        }
        const double bareRun =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - bareStart).count();
        benchmark::DoNotOptimize(loop.grounded);
        state.SetIterationTime(engineRun);
        engineSeconds += engineRun;
        bareSeconds += bareRun;
        steps += matchSteps;
        sensorEvents += bare->sensors.delivered;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(steps) / n;
    state.counters["bare_ms"] = 1000.0 * bareSeconds / n;
    state.counters["load_ms"] = 1000.0 * loadSeconds / n;
    state.counters["sensor_events"] = static_cast<double>(sensorEvents) / n;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    bench::Record({"match through the engine / fair bare Box2D", engineSeconds / bareSeconds, "x",
                   k_matchRatioGoal, false,
                   "engine " + std::to_string(static_cast<int>(1000.0 * engineSeconds / n)) + " ms, bare " +
                       std::to_string(static_cast<int>(1000.0 * bareSeconds / n)) + " ms a match"});
}
BENCHMARK(BM_MatchVsBareBox2D)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MatchFrame(benchmark::State& state)
{
    bench::MatchApp m(k_dataFolder);
    game::Scripts* hub = bench::OpenCareerLevel(m.app, k_league, k_game);
    if (!hub)
    {
        state.SkipWithError("the level has no hub");
        return;
    }
    bench::PlayInto(m.app, *hub, 600);
    bench::MeasureFrames(state, m.app, *hub);
}
BENCHMARK(BM_MatchFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

} // namespace

NOGGIN_BENCHMARK_MAIN_WITH_GOALS()
