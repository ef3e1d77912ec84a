#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// A switch of an options container as the console shows it.
struct BoolOption
{
    std::string label;
    std::function<bool()> getter;
    std::function<void(bool)> setter;
};

/// The in-game debug console: a Dear ImGui window, opened and closed with F1, that lists the
/// switches of the registered option containers as checkboxes and sets them when clicked.
///
/// Wiring (the Application): create the Input first, then `DebugConsole console(&input);`,
/// `world.AddSystem(console); world.SetService<DebugConsole>(&console);
/// renderer.AddOverlay(console);`, and tear down in reverse. Without a Renderer (tests) pass a
/// `contextProvider`: OnRender then draws into the context it returns. The console draws only
/// through RenderContext (its font atlas is a texture made from an Image), and reads the mouse
/// and the first finger from the Input. Main thread only.
class DebugConsole : public FrameSystem, public IRenderOverlay
{
public:
    /// Over the interface canvas.
    static constexpr int k_overlayOrder = 1000;
    static constexpr Key k_toggleKey = Key::F1;

    /// `input` may be null (open it with SetOpen; no pointer then); it must outlive the console.
    explicit DebugConsole(Input* input, std::function<RenderContext*()> contextProvider = {});
    ~DebugConsole() override;
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    bool IsOpen() const { return m_open; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!m_open); }

    /// Adds a container of switches shown under `name`; a container of the same name is replaced.
    /// Getters and setters are called on the main thread while the console draws or is asked;
    /// exceptions they throw are logged and contained.
    void RegisterOptions(std::string name, std::vector<BoolOption> options);
    void UnregisterOptions(std::string_view name);
    /// Adds a page of read-only lines shown under `name` (replacing a page of that name); `lines`
    /// is called on the main thread each time the console draws or is asked.
    void RegisterTextPage(std::string name, std::function<std::vector<std::string>()> lines);
    void UnregisterTextPage(std::string_view name);
    /// The lines page `name` shows now; empty when there is no such page.
    std::vector<std::string> TextPageLines(std::string_view name) const;

    struct OptionState
    {
        std::string container;
        std::string label;
        bool value = false;
    };
    /// Every registered switch with its current value, in registration order.
    std::vector<OptionState> ListOptions() const;
    /// Sets a switch as a click would; false (and a log line) when there is no such switch.
    bool SetOption(std::string_view container, std::string_view label, bool value);
    /// Where a switch's checkbox was drawn in the last frame, output pixels; none when not shown.
    std::optional<RectF> OptionRect(std::string_view container, std::string_view label) const;

    void OnRender() override;
    int OverlayOrder() const override { return k_overlayOrder; }
    void Draw(RenderContext& context) override;

private:
    struct Impl;
    struct Container
    {
        std::string name;
        std::vector<BoolOption> options;
    };

    struct TextPage
    {
        std::string name;
        std::function<std::vector<std::string>()> lines;
    };
    std::vector<TextPage> m_pages;

    void OnPointer(const PointerEvent& event);
    bool Read(const Container& container, const BoolOption& option) const;
    void Write(const Container& container, const BoolOption& option, bool value);

    Input* m_input;
    std::function<RenderContext*()> m_contextProvider;
    EventList<const KeyEvent&>::Id m_keySubscription = 0;
    EventList<const PointerEvent&>::Id m_pointerSubscription = 0;
    bool m_open = false;
    std::vector<Container> m_containers;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
