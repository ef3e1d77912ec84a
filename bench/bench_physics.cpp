// A match-like scene stepped 18,000 times (three minutes of 0.01 s steps) through the engine's
// physics, against the same scene built and stepped on bare Box2D in the same run: the cost of
// the component layer (transform sync, shape checks, pose write-back, trigger sets and hooks).
//
// Scene: a ground chain with side walls, two goals (crossbar boxes, back and roof edges), three
// heads (circles, rotation held) each with a hinged leg (box) and a boot (box on a child object),
// a bullet ball and 16 sensor pickups. One driver, shared by both versions, chases the ball with
// the heads (the first by velocity, the others by force), kicks with the leg motors and throws
// the ball in again now and then.
//
// Variants: BM_EngineFrames runs World::RunFrame(0.01) (one fixed step per frame; the driver is
// a behaviour's FixedUpdate) and so includes the World's frame passes; BM_EngineSteps calls the
// driver and PhysicsWorld::OnFixedStep directly, the physics layer alone. BM_BareBox2D steps a
// b2World holding the same shapes, with a contact listener counting sensor begins. The argument
// OneSidedGround:1 makes the ground a one-sided chain facing the pitch (what the match needs and
// what a bare program writes); :0 keeps the engine's default two-sided line, which is a second
// chain, in both versions alike. The goal edges are single segments, two-sided either way.

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using engine::Vec2;

constexpr int k_steps = 18000;
constexpr float k_step = 0.01f;
constexpr int k_heads = 3;
constexpr int k_pickups = 16;
constexpr float k_groundY = -14.8f;
constexpr float k_left = -100.0f;
constexpr float k_right = 60.0f;
constexpr float k_headRadius = 1.2f;
constexpr float k_ballRadius = 0.5f;
constexpr Vec2 k_legSize{0.3f, 1.0f};
constexpr Vec2 k_bootSize{0.6f, 0.25f};
constexpr float k_kickSpeed = 600.0f; // degrees per second
constexpr float k_kickTorque = 400.0f;
constexpr int k_headLayer = 8;
constexpr int k_ballLayer = 9;
constexpr int k_pickupLayer = 10;
constexpr int k_groundLayer = 12;

float HeadStartX(int i)
{
    return -40.0f + 20.0f * static_cast<float>(i);
}

Vec2 PickupPosition(int i)
{
    return {-85.0f + 9.0f * static_cast<float>(i), -13.0f + 0.8f * static_cast<float>(i % 4)};
}

/// The game side of the benchmark, the same for both versions. `Access` reads and drives bodies.
template <class Access> void Drive(Access& a, int step)
{
    const Vec2 ball = a.BallPosition();
    if (ball.x < k_left || ball.x > k_right || ball.y < k_groundY - 5.0f || step % 700 == 0)
    {
        // Thrown in again from the centre, towards a side that changes every throw.
        a.ThrowBall({-20.0f, -4.0f}, {(step / 700) % 2 == 0 ? 9.0f : -9.0f, 6.0f});
    }
    for (int i = 0; i < k_heads; ++i)
    {
        const Vec2 head = a.HeadPosition(i);
        const Vec2 v = a.HeadVelocity(i);
        const float dx = ball.x - head.x;
        const float want = std::clamp(dx * 2.0f, -8.0f, 8.0f);
        const bool grounded = head.y < k_groundY + k_headRadius + 0.1f && std::fabs(v.y) < 0.5f;
        const float vy = grounded && ball.y > head.y + 2.0f && std::fabs(dx) < 4.0f ? 8.0f : v.y;
        if (i == 0)
        {
            a.SetHeadVelocity(i, {want, vy});
        }
        else
        {
            a.PushHead(i, {(want - v.x) * a.HeadMass(i) * 5.0f, 0.0f});
            if (vy != v.y)
            {
                a.SetHeadVelocity(i, {v.x, vy});
            }
        }
        if (std::fabs(dx) < 3.0f && std::fabs(ball.y - head.y) < 3.0f)
        {
            a.DriveLeg(i, -k_kickSpeed, -90.0f, 0.0f);
        }
        else
        {
            a.DriveLeg(i, 0.9f * k_kickSpeed, -1.0f, 0.0f);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Through the engine

class PickupCounter : public engine::Behaviour
{
public:
    void OnTriggerEnter2D(engine::Collider2D&) override { ++enters; }
    long enters = 0;
};

struct EngineScene
{
    bool oneSidedGround;
    engine::World world{1};
    engine::PhysicsWorld physics;
    std::array<engine::Rigidbody2D*, k_heads> heads{};
    std::array<engine::HingeJoint2D*, k_heads> legs{};
    engine::Rigidbody2D* ball = nullptr;
    std::vector<PickupCounter*> pickups;

    explicit EngineScene(bool oneSided) : oneSidedGround(oneSided)
    {
        using namespace engine;
        world.AddSystem(physics);
        world.SetService<PhysicsWorld>(&physics);
        physics.SetLayerCollision(k_pickupLayer, k_headLayer, false);

        auto make = [&](const char* name, Vec2 p, int layer) -> GameObject&
        {
            GameObject& o = world.CreateGameObject(name);
            o.transform().SetPosition(p);
            o.SetLayer(layer);
            return o;
        };
        // Listed so that the pitch is on the left of the line: left wall down, floor, right wall up.
        make("ground", {}, k_groundLayer)
            .AddComponent<EdgeCollider2D>(std::vector<Vec2>{
                {k_left, 20.0f}, {k_left, k_groundY}, {k_right, k_groundY}, {k_right, 20.0f}})
            .SetOneSided(oneSidedGround);
        for (float side : {-1.0f, 1.0f})
        {
            const float x = side < 0.0f ? k_left + 5.0f : k_right - 5.0f;
            make("crossbar", {x, -8.0f}, 0).AddComponent<BoxCollider2D>(Vec2{10.0f, 0.3f});
            make("back", {}, 0)
                .AddComponent<EdgeCollider2D>(
                    std::vector<Vec2>{{x + side * 4.5f, k_groundY}, {x + side * 4.5f, -8.0f}});
            make("roof", {}, 0)
                .AddComponent<EdgeCollider2D>(
                    std::vector<Vec2>{{x - side * 5.0f, -7.85f}, {x + side * 4.5f, -6.0f}});
        }
        for (int i = 0; i < k_heads; ++i)
        {
            const Vec2 at{HeadStartX(i), k_groundY + k_headRadius + 0.05f};
            GameObject& head = make("head", at, k_headLayer);
            heads[i] = &head.AddComponent<Rigidbody2D>();
            heads[i]->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
            head.AddComponent<CircleCollider2D>(k_headRadius);

            GameObject& leg = make("leg", at + Vec2{0.0f, -0.3f - 0.5f * k_legSize.y}, k_headLayer);
            leg.AddComponent<Rigidbody2D>();
            leg.AddComponent<BoxCollider2D>(k_legSize);
            GameObject& boot = make("boot", {}, k_headLayer);
            boot.transform().SetParent(&leg.transform(), false);
            boot.transform().SetLocalPosition({0.2f, -0.5f * k_legSize.y});
            boot.AddComponent<BoxCollider2D>(k_bootSize);
            legs[i] = &leg.AddComponent<HingeJoint2D>();
            legs[i]->SetConnectedBody(heads[i]);
            legs[i]->SetAnchor({0.0f, 0.5f * k_legSize.y});
            legs[i]->SetUseMotor(true);
            legs[i]->SetUseLimits(true);
        }
        GameObject& b = make("ball", {-20.0f, -4.0f}, k_ballLayer);
        ball = &b.AddComponent<Rigidbody2D>();
        ball->SetBullet(true);
        ball->SetDrag(0.05f);
        b.AddComponent<CircleCollider2D>(k_ballRadius).SetBounciness(0.7f);
        for (int i = 0; i < k_pickups; ++i)
        {
            GameObject& p = make("pickup", PickupPosition(i), k_pickupLayer);
            p.AddComponent<CircleCollider2D>(0.6f).SetIsTrigger(true);
            pickups.push_back(&p.AddComponent<PickupCounter>());
        }
    }
    ~EngineScene()
    {
        world.Shutdown();
        world.RemoveSystem(physics);
    }

    // Access for Drive.
    Vec2 BallPosition() const { return ball->Position(); }
    void ThrowBall(Vec2 p, Vec2 v)
    {
        ball->SetPosition(p);
        ball->SetVelocity(v);
    }
    Vec2 HeadPosition(int i) const { return heads[i]->Position(); }
    Vec2 HeadVelocity(int i) const { return heads[i]->Velocity(); }
    float HeadMass(int i) const { return heads[i]->Mass(); }
    void SetHeadVelocity(int i, Vec2 v) { heads[i]->SetVelocity(v); }
    void PushHead(int i, Vec2 f) { heads[i]->AddForce(f); }
    void DriveLeg(int i, float speed, float lower, float upper)
    {
        legs[i]->SetMotor({speed, k_kickTorque});
        legs[i]->SetLimits({lower, upper});
    }

    long PickupEnters() const
    {
        long n = 0;
        for (const PickupCounter* p : pickups)
        {
            n += p->enters;
        }
        return n;
    }
};

/// Runs the driver as game code does: in FixedUpdate.
class Driver : public engine::Behaviour
{
public:
    explicit Driver(EngineScene& scene) : m_scene(scene) {}
    void FixedUpdate() override { Drive(m_scene, m_step++); }

private:
    EngineScene& m_scene;
    int m_step = 0;
};

void BM_EngineFrames(benchmark::State& state)
{
    long enters = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>(state.range(0) != 0);
        scene->world.CreateGameObject("driver").AddComponent<Driver>(*scene);
        const auto stepsBefore = scene->world.time().FixedStepCount();
        state.ResumeTiming();
        for (int i = 0; i < k_steps; ++i)
        {
            scene->world.RunFrame(k_step);
        }
        state.PauseTiming();
        if (scene->world.time().FixedStepCount() - stepsBefore != static_cast<std::uint64_t>(k_steps))
        {
            state.SkipWithError("a frame did not take exactly one fixed step");
        }
        enters = scene->PickupEnters();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["pickup_enters"] = static_cast<double>(enters);
}
BENCHMARK(BM_EngineFrames)
    ->ArgName("OneSidedGround")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_EngineSteps(benchmark::State& state)
{
    long enters = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>(state.range(0) != 0);
        state.ResumeTiming();
        for (int i = 0; i < k_steps; ++i)
        {
            Drive(*scene, i);
            scene->physics.OnFixedStep(k_step);
        }
        state.PauseTiming();
        enters = scene->PickupEnters();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["pickup_enters"] = static_cast<double>(enters);
}
BENCHMARK(BM_EngineSteps)
    ->ArgName("OneSidedGround")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// ---------------------------------------------------------------------------------------------
// Bare Box2D

class SensorCounter final : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override
    {
        enters += contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor() ? 1 : 0;
    }
    long enters = 0;
};

struct BareScene
{
    bool oneSidedGround;

    b2World world{
        b2Vec2(engine::physics_tuning::k_defaultGravity.x, engine::physics_tuning::k_defaultGravity.y)};
    SensorCounter counter;
    std::array<b2Body*, k_heads> heads{};
    std::array<b2RevoluteJoint*, k_heads> legs{};
    b2Body* ball = nullptr;

    static b2Filter Filter(int layer)
    {
        b2Filter f;
        f.categoryBits = static_cast<uint16>(1u << layer);
        f.maskBits = 0xFFFF;
        if (layer == k_pickupLayer)
        {
            f.maskBits = static_cast<uint16>(~(1u << k_headLayer));
        }
        if (layer == k_headLayer)
        {
            f.maskBits = static_cast<uint16>(~(1u << k_pickupLayer));
        }
        return f;
    }

    b2Fixture* Add(b2Body* body, const b2Shape& shape, int layer, float density = 1.0f)
    {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = density;
        def.friction = engine::physics_tuning::k_defaultFriction;
        def.filter = Filter(layer);
        return body->CreateFixture(&def);
    }

    b2Body* Body(b2BodyType type, Vec2 p)
    {
        b2BodyDef def;
        def.type = type;
        def.position.Set(p.x, p.y);
        def.angularDamping = engine::physics_tuning::k_defaultAngularDrag;
        return world.CreateBody(&def);
    }

    /// One chain through the points (solid on their right); unless one-sided a second one back,
    /// as the engine builds a two-sided line.
    void Chain(b2Body* body, std::vector<b2Vec2> points, int layer, bool oneSided)
    {
        for (int pass = 0; pass < (oneSided ? 1 : 2); ++pass)
        {
            const std::size_t n = points.size();
            b2ChainShape chain;
            chain.CreateChain(points.data(), static_cast<int32>(n), points[0] + (points[0] - points[1]),
                              points[n - 1] + (points[n - 1] - points[n - 2]));
            Add(body, chain, layer);
            std::reverse(points.begin(), points.end());
        }
    }

    void Edge(b2Body* body, b2Vec2 a, b2Vec2 b, int layer)
    {
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        Add(body, edge, layer);
    }

    explicit BareScene(bool oneSided) : oneSidedGround(oneSided)
    {
        world.SetContactListener(&counter);
        // Wound so that the solid side faces the pitch.
        Chain(Body(b2_staticBody, {}),
              {{k_right, 20.0f}, {k_right, k_groundY}, {k_left, k_groundY}, {k_left, 20.0f}}, k_groundLayer,
              oneSidedGround);
        for (float side : {-1.0f, 1.0f})
        {
            const float x = side < 0.0f ? k_left + 5.0f : k_right - 5.0f;
            b2PolygonShape bar;
            bar.SetAsBox(5.0f, 0.15f);
            Add(Body(b2_staticBody, {x, -8.0f}), bar, 0);
            Edge(Body(b2_staticBody, {}), {x + side * 4.5f, k_groundY}, {x + side * 4.5f, -8.0f}, 0);
            Edge(Body(b2_staticBody, {}), {x - side * 5.0f, -7.85f}, {x + side * 4.5f, -6.0f}, 0);
        }
        for (int i = 0; i < k_heads; ++i)
        {
            const Vec2 at{HeadStartX(i), k_groundY + k_headRadius + 0.05f};
            heads[i] = Body(b2_dynamicBody, at);
            heads[i]->SetFixedRotation(true);
            b2CircleShape circle;
            circle.m_radius = k_headRadius;
            Add(heads[i], circle, k_headLayer);

            const Vec2 legAt = at + Vec2{0.0f, -0.3f - 0.5f * k_legSize.y};
            b2Body* leg = Body(b2_dynamicBody, legAt);
            b2PolygonShape legShape;
            legShape.SetAsBox(0.5f * k_legSize.x, 0.5f * k_legSize.y);
            Add(leg, legShape, k_headLayer);
            b2PolygonShape boot;
            boot.SetAsBox(0.5f * k_bootSize.x, 0.5f * k_bootSize.y, {0.2f, -0.5f * k_legSize.y}, 0.0f);
            Add(leg, boot, k_headLayer);

            b2RevoluteJointDef def;
            def.Initialize(leg, heads[i], {legAt.x, legAt.y + 0.5f * k_legSize.y});
            def.enableMotor = true;
            def.enableLimit = true;
            def.maxMotorTorque = k_kickTorque;
            legs[i] = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
        }
        ball = Body(b2_dynamicBody, {-20.0f, -4.0f});
        ball->SetBullet(true);
        ball->SetLinearDamping(0.05f);
        b2CircleShape ballShape;
        ballShape.m_radius = k_ballRadius;
        b2Fixture* f = Add(ball, ballShape, k_ballLayer);
        f->SetRestitution(0.7f);
        for (int i = 0; i < k_pickups; ++i)
        {
            b2CircleShape pickup;
            pickup.m_radius = 0.6f;
            b2FixtureDef def;
            def.shape = &pickup;
            def.isSensor = true;
            def.filter = Filter(k_pickupLayer);
            Body(b2_staticBody, PickupPosition(i))->CreateFixture(&def);
        }
    }

    // Access for Drive.
    Vec2 BallPosition() const { return {ball->GetPosition().x, ball->GetPosition().y}; }
    void ThrowBall(Vec2 p, Vec2 v)
    {
        ball->SetTransform({p.x, p.y}, ball->GetAngle());
        ball->SetLinearVelocity({v.x, v.y});
    }
    Vec2 HeadPosition(int i) const { return {heads[i]->GetPosition().x, heads[i]->GetPosition().y}; }
    Vec2 HeadVelocity(int i) const
    {
        return {heads[i]->GetLinearVelocity().x, heads[i]->GetLinearVelocity().y};
    }
    float HeadMass(int i) const { return heads[i]->GetMass(); }
    void SetHeadVelocity(int i, Vec2 v) { heads[i]->SetLinearVelocity({v.x, v.y}); }
    void PushHead(int i, Vec2 f) { heads[i]->ApplyForceToCenter({f.x, f.y}, true); }
    void DriveLeg(int i, float speed, float lower, float upper)
    {
        legs[i]->SetMotorSpeed(speed * engine::k_degToRad);
        legs[i]->SetMaxMotorTorque(k_kickTorque);
        legs[i]->SetLimits(lower * engine::k_degToRad, upper * engine::k_degToRad);
    }
};

void BM_BareBox2D(benchmark::State& state)
{
    long enters = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<BareScene>(state.range(0) != 0);
        state.ResumeTiming();
        for (int i = 0; i < k_steps; ++i)
        {
            Drive(*scene, i);
            scene->world.Step(k_step, engine::physics_tuning::k_velocityIterations,
                              engine::physics_tuning::k_positionIterations);
        }
        state.PauseTiming();
        enters = scene->counter.enters;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["pickup_enters"] = static_cast<double>(enters);
}
BENCHMARK(BM_BareBox2D)
    ->ArgName("OneSidedGround")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
} // namespace

BENCHMARK_MAIN();
