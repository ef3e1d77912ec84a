#include "PhysicsFixture.h"

#include <cmath>

using namespace engine;
using physics_test::PhysicsTest;

namespace
{
using physics_test::PrintTo;

/// A head (circle, rotation held) with a leg hanging below it on a hinge at the leg's top.
class HingeTest : public PhysicsTest
{
public:
    HingeTest()
    {
        physics.SetGravity({0.0f, 0.0f});
        head = &Ball("head", {0.0f, 0.0f}, 1.0f);
        head->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        head->SetMass(10.0f);
        GameObject& legObject = Object("leg", {0.0f, -1.3f});
        leg = &legObject.AddComponent<Rigidbody2D>();
        legObject.AddComponent<BoxCollider2D>(Vec2{0.3f, 1.0f});
        hinge = &legObject.AddComponent<HingeJoint2D>();
        hinge->SetConnectedBody(head);
        hinge->SetAnchor({0.0f, 0.5f});
    }

    void Drive(float speed, JointAngleLimits2D limits)
    {
        hinge->SetUseMotor(true);
        hinge->SetMotor({speed, 500.0f});
        hinge->SetUseLimits(true);
        hinge->SetLimits(limits);
    }

    Rigidbody2D* head = nullptr;
    Rigidbody2D* leg = nullptr;
    HingeJoint2D* hinge = nullptr;
};
} // namespace

TEST_F(HingeTest, KickTowardsMinusNinetyAndBack)
{
    EXPECT_NEAR(hinge->JointAngle(), 0.0f, 1e-4f);
    Drive(-600.0f, {-90.0f, 0.0f});
    Steps(3);
    EXPECT_LT(hinge->JointSpeed(), -300.0f);
    Steps(47);
    EXPECT_NEAR(hinge->JointAngle(), -90.0f, 2.0f);
    // The angle is the head's rotation minus the leg's: the leg has turned counter-clockwise.
    EXPECT_NEAR(leg->Rotation(), 90.0f, 2.0f);
    EXPECT_NEAR(leg->transform().Rotation(), leg->Rotation(), 1e-3f);

    Drive(600.0f, {-90.0f, 0.0f}); // reversed at the limit: it must come away from it
    Steps(3);
    EXPECT_GT(hinge->JointAngle(), -85.0f);
    Steps(47);
    EXPECT_NEAR(hinge->JointAngle(), 0.0f, 2.0f);
    // The leg stayed on its hinge below the head.
    const Vec2 anchor = leg->transform().TransformPoint(hinge->Anchor());
    EXPECT_NEAR(anchor.x, head->Position().x, 0.02f);
    EXPECT_NEAR(anchor.y, head->Position().y - 0.8f, 0.02f);
}

TEST_F(HingeTest, RepeatedKicksWithLimitsSwitchedPerPhaseNeverStick)
{
    // Kicking: limits [-90, 0], motor at -speed until the leg is out; resting: limits [-1, 0],
    // motor at +0.9 speed until it is back. Limits and speed are written every step.
    const float speed = 600.0f;
    bool kicking = true;
    int kicks = 0;
    for (int step = 0; step < 400; ++step)
    {
        if (kicking && hinge->JointAngle() <= -89.0f)
        {
            kicking = false;
            ++kicks;
        }
        else if (!kicking && hinge->JointAngle() >= -1.0f)
        {
            kicking = true;
        }
        if (kicking)
        {
            Drive(-speed, {-90.0f, 0.0f});
        }
        else
        {
            Drive(0.9f * speed, {-1.0f, 0.0f});
        }
        Steps(1);
        ASSERT_GE(hinge->JointAngle(), -92.0f) << "step " << step;
        ASSERT_LE(hinge->JointAngle(), 2.0f) << "step " << step;
    }
    EXPECT_GE(kicks, 10);
}

namespace
{
struct MotorCase
{
    const char* name;
    float speed;
};

class MotorDirectionTest : public HingeTest, public ::testing::WithParamInterface<MotorCase>
{
};
} // namespace

TEST_P(MotorDirectionTest, PositiveSpeedRaisesTheAngleAndTurnsTheLegClockwise)
{
    const float speed = GetParam().speed;
    hinge->SetUseMotor(true);
    hinge->SetMotor({speed, 500.0f});
    Steps(20);
    EXPECT_NEAR(hinge->JointSpeed(), speed, 5.0f);
    EXPECT_NEAR(hinge->JointAngle(), speed * 0.2f, 5.0f);
    EXPECT_NEAR(leg->Rotation(), -speed * 0.2f, 5.0f);
    EXPECT_NEAR(leg->AngularVelocity(), -speed, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, MotorDirectionTest,
                         ::testing::Values(MotorCase{"Positive", 300.0f}, MotorCase{"Negative", -300.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HingeTest, MotorTorqueIsCapped)
{
    hinge->SetUseMotor(true);
    hinge->SetMotor({600.0f, 0.01f}); // far too weak to spin the leg up in a second
    Steps(100);
    EXPECT_LT(std::fabs(hinge->JointSpeed()), 100.0f);
}

TEST_F(HingeTest, ReferenceAngleIsTakenOnceAndCanBeSet)
{
    // Turn the leg about its hinge by hand with the joint off: the first reference stays when
    // the joint comes back.
    hinge->SetEnabled(false);
    const Vec2 pivot{0.0f, -0.8f};
    leg->SetRotation(30.0f);
    leg->SetPosition(pivot - Rotate(hinge->Anchor(), 30.0f));
    hinge->SetEnabled(true);
    EXPECT_NEAR(hinge->ReferenceAngle(), 0.0f, 1e-4f);
    EXPECT_NEAR(hinge->JointAngle(), -30.0f, 1e-3f);

    hinge->SetReferenceAngle(-30.0f);
    EXPECT_NEAR(hinge->JointAngle(), 0.0f, 1e-3f);
    hinge->SetUseLimits(true);
    hinge->SetLimits({-5.0f, 5.0f}); // around the new reference: the leg stays where it is
    Steps(20);
    EXPECT_NEAR(leg->Rotation(), 30.0f, 5.5f);
}

TEST_F(PhysicsTest, HingeWithoutConnectedBodyPinsToTheWorld)
{
    GameObject& o = Object("pendulum", {0.0f, -1.0f});
    auto& bob = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>(Vec2{0.2f, 2.0f});
    auto& hinge = o.AddComponent<HingeJoint2D>();
    hinge.SetAnchor({0.0f, 1.0f}); // the world point (0, 0)
    EXPECT_NEAR(hinge.ConnectedAnchor().x, 0.0f, 1e-5f);
    bob.SetVelocity({3.0f, 0.0f});
    float lowest = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        Steps(1);
        const Vec2 pin = o.transform().TransformPoint(hinge.Anchor());
        ASSERT_NEAR(pin.x, 0.0f, 0.02f) << "step " << i;
        ASSERT_NEAR(pin.y, 0.0f, 0.02f) << "step " << i;
        lowest = std::min(lowest, hinge.JointAngle());
    }
    EXPECT_LT(lowest, -10.0f); // it swung (counter-clockwise: the angle falls)
}

TEST_F(HingeTest, DestroyedConnectedBodyFreesTheLeg)
{
    ScopedLogCapture capture;
    world.Destroy(head->gameObject());
    Steps(1); // destroyed at the end of this frame
    leg->SetVelocity({0.0f, -2.0f});
    Steps(50);
    EXPECT_LT(leg->Position().y, -1.8f); // nothing holds it
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "connected body was destroyed"));
}
