/*
 * Runs the sandbox scene without a window and checks its physics, its kick key and its drawing.
 * The fixture registers the game's scenes and starts the sandbox; the tests then advance a fixed
 * number of frames and inspect objects found by name. As googletest builds a new fixture for every
 * test, no ball position or held key carries over.
 */
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "scenes/GameScenes.h"
#include "scenes/SandboxScene.h"
#include "support/TestApp.h"

#include <cmath>
#include <gtest/gtest.h>

using testing_support::TestApp;

namespace
{
class SandboxSceneTest : public ::testing::Test
{
protected:
    SandboxSceneTest()
    {
        // Registration comes first, since StartGame needs a scene it can start.
        scenes::RegisterGameScenes(test.app());
        scenes::StartGame(test.app(), scenes::StartScene::Sandbox);
    }

    engine::GameObject& Object(const char* name)
    {
        engine::GameObject* object = test.world().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    TestApp test;
};
} // namespace

TEST_F(SandboxSceneTest, BallSettlesOnTheGroundWithoutPassingThrough)
{
    // Long enough for the ball to drop, bounce and come to rest, so both its height and its speed
    // can be checked.
    test.Frames(600);
    auto& ball = Object("Ball");
    auto* body = ball.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(ball.transform().Position().y, 0.45f, 0.05f) << "rests on the ground top at y 0";
    EXPECT_LT(body->Velocity().Length(), 0.2f);
}

TEST_F(SandboxSceneTest, KickKeySwingsTheLegToItsLimitAndBack)
{
    test.Frames(60);
    auto* hinge = Object("Leg").GetComponent<engine::HingeJoint2D>();
    ASSERT_NE(hinge, nullptr);
    // Read before the key goes down, as the reference for the resting leg.
    float rest = hinge->JointAngle();

    test.world().Service<engine::Input>()->InjectKey(engine::Key::K, true);
    test.Frames(30);
    float kicked = hinge->JointAngle();
    // Injected keys stay down until released, so the leg returns only after this call.
    test.world().Service<engine::Input>()->InjectKey(engine::Key::K, false);
    test.Frames(30);

    EXPECT_NEAR(rest, 0.0f, 2.0f);
    EXPECT_NEAR(kicked, 90.0f, 2.0f) << "the motor drives the leg to its upper limit";
    EXPECT_NEAR(hinge->JointAngle(), 0.0f, 2.0f) << "and back to rest once the key is released";
}

TEST_F(SandboxSceneTest, HeadlessFrameIsDrawnForAScreenshot)
{
    auto file = test.dataDir() / "sandbox.png";
    test.world().Service<engine::Renderer>()->RequestScreenshot(file, 30);
    // The picture is requested for frame 30, and 31 frames make sure that one has been drawn and
    // written.
    test.Frames(31);
    ASSERT_TRUE(std::filesystem::exists(file));
    // A PNG of a single colour compresses to very little, so the size tells a painted picture from
    // an empty one.
    EXPECT_GT(std::filesystem::file_size(file), 50'000u) << "a painted stadium, not a blank frame";
}
