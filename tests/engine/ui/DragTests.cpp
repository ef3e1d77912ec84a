/*
 * Tests the widgets that follow a dragged pointer: sliders, scrollbars and scroll views. Positions
 * are canvas units picked so that each expected value can be worked out from the track or content
 * size. Pointer events wait for the next Frame, so a test alternates the two and reads the widget
 * afterwards. The scroll tests go on to count frames, because gliding and springing back depend on
 * elapsed time, at 60 frames to the second.
 */
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

#include <cmath>
#include <vector>

namespace ui_test
{
namespace
{

using engine::PointerPhase;
using engine::Vec2;
using engine::ui::Direction;
using engine::ui::RectTransform;

/// A 400 x 40 slider track from x 440 to 840 at y 340..380, with a fill child.
class SliderFixture : public UiFixture
{
protected:
    SliderFixture()
    {
        engine::GameObject& o = Node("Volume", *canvasObject, {0, 0}, {440, 340}, {400, 40});
        o.AddComponent<engine::ui::Image>();
        engine::GameObject& fillArea = Node("FillArea", o, {0, 0}, {0, 0}, {400, 40});
        engine::GameObject& fillObject = Node("Fill", fillArea, {0, 0}, {0, 0}, {0, 0});
        fill = fillObject.GetComponent<RectTransform>();
        // With no size of its own the fill is sized by its anchors alone: an AnchorMax.x of 0.25
        // covers 100 of the 400 units.
        fill->SetSizeDelta({0, 0});
        slider = &o.AddComponent<engine::ui::Slider>();
        slider->SetRange(0, 10);
        slider->SetFillRect(fill);
        // Connected after the range and fill are set, so the list starts with the first change
        // made by a test.
        slider->OnValueChanged().Add([this](float v) { values.push_back(v); });
        Frame();
    }

    engine::ui::Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> values;
};

TEST_F(SliderFixture, PressAndDragSetTheValueAlongTheTrack)
{
    // The press is (540 - 440) / 400 = 0.25 along the track, which is 2.5 in the range 0 to 10.
    Pointer(1, PointerPhase::Down, {540, 360});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.25f) << "the fill covers up to the value";

    Pointer(1, PointerPhase::Move, {740, 300}); // off the track vertically: still dragging
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    // This lies 760 / 400 = 1.9 along the track, which is held at 1. The lift at the same spot
    // changes nothing, so the list below ends with three values.
    Pointer(1, PointerPhase::Move, {1200, 360});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f) << "clamped at the maximum";
    Pointer(1, PointerPhase::Up, {1200, 360});
    Frame();
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

TEST_F(SliderFixture, WholeNumbersAndReversedDirections)
{
    slider->SetWholeNumbers(true);
    slider->SetDirection(Direction::RightToLeft);
    Pointer(1, PointerPhase::Down, {540, 360}); // a quarter from the left: three quarters of the range
    Frame();
    // The fill follows the rounded value: 8 of 10 leaves 0.2 free on the left, where the raw 7.5
    // would leave 0.25.
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f) << "7.5 rounds to a whole number";
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.2f) << "the fill grows from the right";
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
}

TEST_F(SliderFixture, NonInteractableSliderIgnoresPointers)
{
    slider->SetInteractable(false);
    Tap(1, {540, 360});
    EXPECT_TRUE(values.empty());
    // Turning interaction off stops pointers only. A value set by code is stored and reported to
    // listeners as usual.
    slider->SetValue(3);
    EXPECT_EQ(values, (std::vector<float>{3.0f})) << "code can still set it";
}

TEST_F(UiFixture, ScrollbarDragsItsHandleAndJumpsToATrackPress)
{
    engine::GameObject& bar = Node("Opacity", *canvasObject, {0, 0}, {100, 100}, {500, 40});
    bar.AddComponent<engine::ui::Image>();
    engine::GameObject& handle = Node("Handle", bar, {0, 0}, {0, 0}, {0, 0});
    handle.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    handle.AddComponent<engine::ui::Image>();
    auto& scrollbar = bar.AddComponent<engine::ui::Scrollbar>();
    // The handle takes 0.2 * 500 = 100 units and leaves 400 free, so value 0.5 puts its left edge
    // at 100 + 0.5 * 400 = 300.
    scrollbar.SetSize(0.2f);
    scrollbar.SetHandleRect(handle.GetComponent<RectTransform>());
    scrollbar.SetValue(0.5f);
    Frame();
    // Handle: 100 units wide, centred at 350.
    EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->CanvasRect().x, 300.0f);

    Pointer(1, PointerPhase::Down, {360, 120}); // on the handle, 10 right of its centre
    Frame();
    EXPECT_FLOAT_EQ(scrollbar.Value(), 0.5f) << "grabbing the handle does not move it";
    // The handle keeps the 10 unit offset from the grab, so only the distance moved counts: 100 /
    // 400 adds 0.25.
    Pointer(1, PointerPhase::Move, {460, 120});
    Frame();
    EXPECT_FLOAT_EQ(scrollbar.Value(), 0.75f) << "100 units of 400 free";
    Pointer(1, PointerPhase::Up, {460, 120});
    Frame();

    // The handle now covers 400 to 500, so this press hits the bare track. Centred at 150 the
    // handle starts at 100, the bar's own left edge, which is value 0.
    Tap(1, {150, 120}); // the track's start: the handle centres there, as far as it can
    EXPECT_FLOAT_EQ(scrollbar.Value(), 0.0f);
}

/// A 400 x 200 viewport at (100, 100) over 2000 x 200 content, anchored at the left.
class ScrollFixture : public UiFixture
{
protected:
    ScrollFixture()
    {
        engine::GameObject& view = Node("Leagues", *canvasObject, {0, 0}, {100, 100}, {400, 200});
        view.AddComponent<engine::ui::Image>();
        view.AddComponent<engine::ui::RectMask>();
        scroll = &view.AddComponent<engine::ui::ScrollView>();
        // Only x may move. The content position runs from 0 at the start to 400 - 2000 = -1600 at
        // the end, getting smaller as the content moves left.
        scroll->SetVertical(false);
        engine::GameObject& content = Node("Content", view, {0, 0}, {0, 0}, {2000, 200});
        scroll->SetContent(content.GetComponent<RectTransform>());
        Frame();
    }

    /// Drags a finger from x 400 left by `step` pixels per frame for `frames` frames, then lifts it.
    void Fling(float step, int frames)
    {
        Vec2 p{400, 200};
        Pointer(1, PointerPhase::Down, p);
        Frame();
        for (int i = 0; i < frames; ++i)
        {
            p.x -= step;
            Pointer(1, PointerPhase::Move, p);
            Frame();
        }
        // The lift is only queued. The caller's next Frame delivers it and starts the glide, so
        // the position read right after Fling is still the dragged one.
        Pointer(1, PointerPhase::Up, p);
    }

    engine::ui::ScrollView* scroll = nullptr;
};

TEST_F(ScrollFixture, ReleasedContentGlidesOnWithADecayingVelocity)
{
    // Six steps of 20 units bring the content to -120. At 60 frames a second that is about 1200
    // units a second, so the velocity bound of -200 below is a loose one.
    Fling(20, 6);
    const float released = scroll->ContentPosition().x;
    EXPECT_FLOAT_EQ(released, -120.0f) << "the content followed the finger";
    Frame(); // the lift takes effect
    const float v0 = scroll->Velocity().x;
    EXPECT_LT(v0, -200.0f) << "about 20 units a frame at 60 frames a second";

    std::vector<float> steps;
    float last = scroll->ContentPosition().x;
    for (int i = 0; i < 60; ++i)
    {
        Frame();
        // Taken as old minus new, so that movement to the left gives positive steps.
        steps.push_back(last - scroll->ContentPosition().x);
        last = scroll->ContentPosition().x;
    }
    for (std::size_t i = 1; i < steps.size(); ++i)
    {
        EXPECT_GT(steps[i - 1], steps[i]) << "it keeps moving left, slower each frame";
        EXPECT_GT(steps[i], 0.0f);
    }
    // Sixty frames are one second. The velocity is multiplied by the deceleration rate once per
    // second, so the ratio of the two velocities is the rate itself.
    EXPECT_NEAR(scroll->Velocity().x / v0, scroll->DecelerationRate(), 0.01f)
        << "a second keeps the deceleration rate of the velocity";
}

TEST_F(ScrollFixture, StopMovementStopsTheGlide)
{
    Fling(20, 6);
    Frame();
    // The first frame delivers the lift and this one glides, so StopMovement acts on content that
    // is really moving.
    Frame();
    scroll->StopMovement();
    const float at = scroll->ContentPosition().x;
    for (int i = 0; i < 10; ++i)
    {
        Frame();
    }
    EXPECT_EQ(scroll->Velocity().x, 0.0f);
    EXPECT_EQ(scroll->ContentPosition().x, at);
}

TEST_F(ScrollFixture, TouchingGlidingContentStopsIt)
{
    Fling(20, 6);
    Frame();
    // A different finger from the one that flung the content: a press anywhere on the view has to
    // end the glide, with no drag needed.
    Pointer(2, PointerPhase::Down, {300, 200});
    Frame();
    EXPECT_EQ(scroll->Velocity().x, 0.0f);
}

TEST_F(ScrollFixture, ScrollsWhileTheGameIsPaused)
{
    // Stops game time before the drag starts, so both the measured velocity and the glide must
    // come from real time.
    world.time().SetTimeScale(0.0f);
    Fling(20, 6);
    Frame();
    const float at = scroll->ContentPosition().x;
    Frame();
    EXPECT_LT(scroll->ContentPosition().x, at) << "real time drives the glide";
}

TEST_F(ScrollFixture, ClampedContentStopsAtTheEdges)
{
    scroll->SetMovementType(engine::ui::MovementType::Clamped);
    Pointer(1, PointerPhase::Down, {300, 200});
    Frame();
    Pointer(1, PointerPhase::Move, {500, 200});
    Frame();
    EXPECT_EQ(scroll->ContentPosition().x, 0.0f) << "the start edge holds";
    // The same press goes on without a lift. The finger is now 3300 units left of where it went
    // down, far more than the 1600 the content can move.
    Pointer(1, PointerPhase::Move, {-3000, 200});
    Frame();
    EXPECT_FLOAT_EQ(scroll->ContentPosition().x, -1600.0f) << "the end edge: 2000 - 400";
}

TEST_F(ScrollFixture, ElasticContentSpringsBackAfterOverscroll)
{
    // This test keeps the movement type the view starts with. A drag of 200 units past the start
    // edge must stretch the content by something between 0 and 200, and one second must bring it
    // back to within half a unit.
    Pointer(1, PointerPhase::Down, {200, 200});
    Frame();
    Pointer(1, PointerPhase::Move, {400, 200});
    Frame();
    const float stretched = scroll->ContentPosition().x;
    EXPECT_GT(stretched, 0.0f);
    EXPECT_LT(stretched, 200.0f) << "dragged past the edge it moves less than the finger";
    Pointer(1, PointerPhase::Up, {400, 200});
    for (int i = 0; i < 60; ++i)
    {
        Frame();
    }
    EXPECT_NEAR(scroll->ContentPosition().x, 0.0f, 0.5f);
}

TEST_F(ScrollFixture, TheMouseWheelOverTheViewScrollsItWithinItsEdges)
{
    // The wheel goes to the view under the pointer, so the mouse has to be moved there first.
    // Since the view does not scroll vertically, the wheel's y drives x.
    Pointer(engine::k_mousePointer, PointerPhase::Move, {300, 200});
    input.InjectWheel({0, -2}); // towards the player: a sideways view shows what is to the right
    Frame();
    EXPECT_FLOAT_EQ(scroll->ContentPosition().x, -2.0f * engine::ui::ScrollView::k_wheelStep);
    // Together with the first two notches this makes 42, which must cover 1600 units. If
    // k_wheelStep fell below about 38.1, the loop would stop short of the edge.
    for (int i = 0; i < 40; ++i)
    {
        input.InjectWheel({0, -1});
        Frame();
    }
    EXPECT_FLOAT_EQ(scroll->ContentPosition().x, -1600.0f) << "the wheel stops at the end edge";
    // One notch back must show at once, so the notches spent against the edge may not have piled
    // up.
    input.InjectWheel({0, 1});
    Frame();
    EXPECT_FLOAT_EQ(scroll->ContentPosition().x, -1600.0f + engine::ui::ScrollView::k_wheelStep);

    // Beside the view, or under a modal overlay, the wheel leaves it alone.
    const float at = scroll->ContentPosition().x;
    Pointer(engine::k_mousePointer, PointerPhase::Move, {900, 600});
    input.InjectWheel({0, 3});
    Frame();
    EXPECT_EQ(scroll->ContentPosition().x, at);
    // The pointer returns to the view, so this time only the blocker can be what holds the wheel
    // back.
    canvases.SetPointerBlocker([] { return true; });
    Pointer(engine::k_mousePointer, PointerPhase::Move, {300, 200});
    input.InjectWheel({0, 3});
    Frame();
    EXPECT_EQ(scroll->ContentPosition().x, at);
    canvases.SetPointerBlocker({});
}

} // namespace
} // namespace ui_test
