/*
 * Checks how the camera maps world points to pixels and back, how it treats sizes that are not
 * positive, and which camera counts as the main one. The tests share the headless fixture, whose
 * camera starts at the origin with half-height 1, so expected pixels can be worked out by hand.
 * Only the last test runs a frame, to see the renderer hand its own size to the camera.
 */
#include "RenderFixture.h"
#include "engine/log/Logger.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;

namespace
{
class CameraTest : public HeadlessRenderTest
{
protected:
    void SetUp() override
    {
        // The base creates the camera, so it must run before the pointer is used below.
        HeadlessRenderTest::SetUp();
        camera->SetOutputSize({200.0f, 100.0f}); // aspect 2
    }
};

// One row serves both directions: screen is the expected result for world, and world the expected
// result for screen. Screen y grows downwards.
struct Mapping
{
    const char* name;
    Vec2 cameraPosition;
    float cameraDegrees;
    Vec2 world;
    Vec2 screen;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
} // namespace

TEST_F(CameraTest, MapsWorldToScreenAndBackAtZoomOneAndAspectTwo)
{
    // Half-height 1 over 100 pixels: 50 pixels per unit; the view spans x -2..2 and y -1..1.
    const Mapping cases[] = {
        {"centre", {0, 0}, 0, {0, 0}, {100, 50}},
        {"right edge", {0, 0}, 0, {2, 0}, {200, 50}},
        {"top-left corner", {0, 0}, 0, {-2, 1}, {0, 0}},
        {"bottom-right corner", {0, 0}, 0, {2, -1}, {200, 100}},
        {"moved camera sees its position at the centre", {3, 4}, 0, {3, 4}, {100, 50}},
        {"moved camera, a point up and left", {3, 4}, 0, {2.5f, 4.5f}, {75, 25}},
        // Turned counter-clockwise, the camera's right is world +y and its up is world -x.
        {"turned 90: world up shows to the right", {0, 0}, 90, {0, 1}, {150, 50}},
        {"turned 90: world left shows up", {0, 0}, 90, {-1, 0}, {100, 0}},
        {"turned -90: world up shows to the left", {0, 0}, -90, {0, 1}, {50, 50}},
        {"turned 180 and moved", {1, 1}, 180, {2, 1}, {50, 50}},
    };
    for (const Mapping& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Position and rotation are both set for each row, so no pose carries over from the row
        // before.
        camera->transform().SetPosition(c.cameraPosition);
        camera->transform().SetRotation(c.cameraDegrees);
        EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
        // For the point up and left, the offset (-0.5, 0.5) at 50 pixels per unit is 25 left and
        // 25 up from (100, 50), giving (75, 25).
        ExpectNear(camera->WorldToScreen(c.world), c.screen);
        ExpectNear(camera->ScreenToWorld(c.screen), c.world);
    }
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreenWhenTurnedMovedAndZoomed)
{
    camera->transform().SetPosition({-20.0f, 13.6f});
    camera->transform().SetRotation(17.0f);
    camera->SetOrthographicSize(7.5f);
    for (float x : {0.0f, 37.0f, 199.0f})
    {
        for (float y : {0.0f, 61.0f, 100.0f})
        {
            ExpectNear(camera->WorldToScreen(camera->ScreenToWorld({x, y})), {x, y}, 1e-2f);
        }
    }
    // Half-height 7.5 times aspect 2 gives 15, and the 100 pixels of height cover 15 units.
    EXPECT_FLOAT_EQ(camera->HalfWidth(), 15.0f);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100.0f / 15.0f);
}

TEST_F(CameraTest, ScreenDegreesTurnClockwiseForCounterClockwiseWorldAngles)
{
    EXPECT_FLOAT_EQ(camera->ScreenDegrees(30.0f), -30.0f);
    camera->transform().SetRotation(30.0f);
    // The camera's own turn is taken off first: 30 - 30 leaves 0.
    EXPECT_FLOAT_EQ(camera->ScreenDegrees(30.0f), 0.0f);
}

TEST_F(CameraTest, RefusesSizesThatAreNotPositive)
{
    ScopedLogCapture log;
    camera->SetOrthographicSize(0.0f);
    camera->SetOrthographicSize(-3.0f);
    camera->SetOutputSize({0.0f, 100.0f});
    // A refused call keeps the earlier value, here the 1 set when the fixture opened.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1.0f);
    EXPECT_FLOAT_EQ(camera->OutputSize().x, 200.0f);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "orthographic size must be positive"));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "output size must be at least 1x1"));
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneCreatedFirst)
{
    Camera& second = world.CreateGameObject("second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &second);
    camera->SetEnabled(true); // enabled again: still the first created
    EXPECT_EQ(Camera::Main(world), camera);
    // An inactive object rules its camera out just as disabling the component does.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), &second);
    world.DestroyImmediate(second.gameObject());
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(CameraTest, RendererGivesTheMainCameraTheOutputSize)
{
    renderer->SetDrawHeadless(true);
    // Differs from the real output on purpose; the size from SetUp already equals it and would
    // prove nothing.
    camera->SetOutputSize({640.0f, 480.0f});
    world.RunFrame(k_frame);
    EXPECT_FLOAT_EQ(camera->OutputSize().x, static_cast<float>(k_width));
    EXPECT_FLOAT_EQ(camera->OutputSize().y, static_cast<float>(k_height));
}
