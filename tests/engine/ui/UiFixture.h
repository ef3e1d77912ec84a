#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/FakeRenderContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>

namespace ui_test
{

constexpr double k_frame = 1.0 / 60.0;

/// A World with the Input and a CanvasSystem drawing into a fake context every frame, and one
/// canvas at 1280 x 720.
class UiFixture : public ::testing::Test
{
public:
    UiFixture()
    {
        input.SetOutputSize(context.size);
        world.AddSystem(input);
        world.AddSystem(canvases);
        world.SetService<engine::Input>(&input);
        world.SetService<engine::ui::CanvasSystem>(&canvases);
        canvasObject = &world.CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::ui::Canvas>();
    }
    ~UiFixture() override
    {
        world.Shutdown();
        world.RemoveSystem(canvases);
        world.RemoveSystem(input);
    }

    void Frame(double seconds = k_frame) { world.RunFrame(seconds); }
    /// Frames drawn without keeping their calls: the context records only the last one.
    void DrawFrame()
    {
        context.calls.clear();
        Frame();
    }
    void SetOutput(engine::Vec2 size)
    {
        context.size = size;
        input.SetOutputSize(size);
    }

    /// A node with a RectTransform placed at `anchor` (the pivot there too).
    engine::GameObject& Node(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size)
    {
        engine::GameObject& o = world.CreateGameObject(name);
        o.transform().SetParent(&parent.transform(), false);
        o.AddComponent<engine::ui::RectTransform>().Place(anchor, position, size);
        return o;
    }
    /// A solid-coloured button of `size` centred on `centre` (canvas units from the top-left).
    engine::ui::Button& MakeButton(const std::string& name, engine::Vec2 centre,
                                   engine::Vec2 size = {100, 100})
    {
        engine::GameObject& o = Node(name, *canvasObject, {0.0f, 0.0f}, centre - size * 0.5f, size);
        o.AddComponent<engine::ui::Image>();
        return o.AddComponent<engine::ui::Button>();
    }
    void Pointer(engine::PointerId id, engine::PointerPhase phase, engine::Vec2 pixels)
    {
        input.InjectPointer(id, phase, pixels);
    }
    void Tap(engine::PointerId id, engine::Vec2 pixels)
    {
        Pointer(id, engine::PointerPhase::Down, pixels);
        Pointer(id, engine::PointerPhase::Up, pixels);
        Frame();
    }

    engine::World world{1};
    engine::Input input;
    FakeRenderContext context;
    engine::ui::CanvasSystem canvases{&input, [this]
                                      {
                                          return &context;
                                      }};
    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

} // namespace ui_test
