#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace physics_test
{

/// Parameter tables print their case name (not raw bytes) in test output.
template <class Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

/// A World with a registered PhysicsWorld, stepped one fixed step per frame.
class PhysicsTest : public ::testing::Test
{
public:
    PhysicsTest()
    {
        engine::Logger::Default().SetConsoleOutput(false);
        world.AddSystem(physics);
        world.SetService<engine::PhysicsWorld>(&physics);
    }
    ~PhysicsTest() override
    {
        world.Shutdown();
        world.RemoveSystem(physics);
    }

    /// Runs `count` frames of exactly one fixed step each.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            world.RunFrame(world.time().FixedDeltaTime());
        }
    }

    engine::GameObject& Object(const char* name, engine::Vec2 position = {}, int layer = 0)
    {
        engine::GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }

    /// A dynamic circle body.
    engine::Rigidbody2D& Ball(const char* name, engine::Vec2 position, float radius = 0.25f, int layer = 0)
    {
        engine::GameObject& o = Object(name, position, layer);
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>(radius);
        return rb;
    }

    /// A static ground line along y = `height` from x = -50 to 50.
    engine::EdgeCollider2D& Ground(float height = 0.0f, int layer = 12)
    {
        engine::GameObject& o = Object("ground", {0.0f, height}, layer);
        return o.AddComponent<engine::EdgeCollider2D>(
            std::vector<engine::Vec2>{{-50.0f, 0.0f}, {50.0f, 0.0f}});
    }

    engine::World world{1};
    engine::PhysicsWorld physics;
};

/// Counts and records the trigger calls its object receives, as "<hook>:<other object>".
class TriggerRecorder : public engine::Behaviour
{
public:
    /// `external` (optional) gets a copy of every call and outlives a destroyed recorder.
    explicit TriggerRecorder(std::vector<std::string>* external = nullptr) : m_external(external) {}

    void OnTriggerEnter2D(engine::Collider2D& other) override { Record("enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Record("stay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Record("exit", other); }

    int Count(const std::string& hook) const
    {
        int n = 0;
        for (const auto& c : calls)
        {
            n += c.rfind(hook + ":", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> calls;
    /// Runs after recording, for hooks that change the world.
    std::function<void(const std::string& hook, engine::Collider2D& other)> onCall;

private:
    void Record(const std::string& hook, engine::Collider2D& other)
    {
        calls.push_back(hook + ":" + other.gameObject().Name());
        if (m_external)
        {
            m_external->push_back(calls.back());
        }
        if (onCall)
        {
            onCall(hook, other);
        }
    }

    std::vector<std::string>* m_external;
};

} // namespace physics_test
