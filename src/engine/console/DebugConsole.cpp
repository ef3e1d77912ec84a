/*
 * Shows registered on/off options and text pages in an ImGui window, drawn with the engine's own
 * RenderContext. Pointer events are only stored as they arrive. Draw feeds them to one ImGui
 * frame, turns the resulting draw lists into engine triangles and notes where each checkbox
 * landed, which is what OptionRect answers from. Code can also list and set options without the
 * window, and both routes go through Read and Write, which log a throwing callback instead of
 * letting it escape. The console has its own ImGui context and puts back whichever one was current
 * after using it.
 */
#include "engine/console/DebugConsole.h"

#include "engine/log/Logger.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <deque>
#include <imgui.h>
#include <map>

namespace engine
{

namespace
{

constexpr const char* k_tag = "CONSOLE";
// Time step for the first frame after opening, when there is no earlier frame to measure from.
constexpr float k_firstFrameSeconds = 1.0f / 60.0f;

// The separator keeps different pairs apart: "ab" with "c" and "a" with "bc" would both be "abc"
// without it. This holds as long as the names do not contain that character.
std::string RectKey(std::string_view container, std::string_view label)
{
    std::string key(container);
    key += '\x1f';
    key += label;
    return key;
}

// Uses ImGui's own shift macros, so the result stays right whichever channel order ImGui is built
// with. Colour is not multiplied by alpha here.
Color FromImGui(ImU32 c)
{
    return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xff) / 255.0f,
            static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xff) / 255.0f,
            static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xff) / 255.0f,
            static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xff) / 255.0f};
}

/// ImGui's atlas (straight RGBA bytes) as a premultiplied 0xAARRGGBB image.
engine::Image AtlasImage(const unsigned char* pixels, int width, int height)
{
    engine::Image image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
    {
        const unsigned char* p = pixels + i * 4;
        const std::uint32_t a = p[3];
        auto premul = [a](std::uint32_t c)
        {
            // Adding 127 rounds to the nearest value instead of down: c = 3 with a = 128 gives 511
            // / 255 = 2, where plain division gives 1. With a = 255 the colour is unchanged.
            return (c * a + 127) / 255;
        };
        image.pixels[i] = (a << 24) | (premul(p[0]) << 16) | (premul(p[1]) << 8) | premul(p[2]);
    }
    return image;
}

} // namespace

struct DebugConsole::Impl
{
    ImGuiContext* context = nullptr;
    TextureHandle fontTexture;
    // Only compared with the context being drawn to, never dereferenced.
    RenderContext* fontOwner = nullptr;
    std::deque<bool> mouseTransitions; ///< each ImGui frame takes one, so quick taps are seen
    // Button state last given to ImGui; it is repeated while no transition is waiting.
    bool mouseHeld = false;
    Vec2 pointerPosition{-1.0f, -1.0f};
    bool havePointer = false;
    bool followingTouch = false;
    // Mouse position at the last Draw without a pressed pointer, used to tell whether the mouse
    // has moved since.
    Vec2 lastMouse;
    // The pointer that is down at present; empty between presses.
    std::optional<PointerId> activePointer;
    std::optional<std::chrono::steady_clock::time_point> lastFrame;
    std::map<std::string, RectF, std::less<>> rects;
    // Kept between frames, like the indices, so that their memory is reused.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// `input` may be null, and the console then gets no keys or pointer. Otherwise it must outlive the
// console, because the destructor unsubscribes from it. The context provider is asked anew on each
// OnRender.
DebugConsole::DebugConsole(Input* input, std::function<RenderContext*()> contextProvider)
    : m_input(input), m_contextProvider(std::move(contextProvider)), m_impl(std::make_unique<Impl>())
{
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_impl->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_impl->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini next to the game
    io.LogFilename = nullptr;
    io.BackendPlatformName = "noggin-input";
    io.BackendRendererName = "noggin-render-context";
    ImGui::StyleColorsDark();
    // A host that uses ImGui itself gets its context back. If there was none, the console's stays
    // current.
    ImGui::SetCurrentContext(previous ? previous : m_impl->context);

    if (m_input)
    {
        m_keySubscription = m_input->KeyEvents().Add(
            [this](const KeyEvent& e)
            {
                if (e.pressed && e.key == k_toggleKey)
                {
                    Toggle();
                }
            });
        m_pointerSubscription = m_input->PointerEvents().Add([this](const PointerEvent& e) { OnPointer(e); });
    }
}

DebugConsole::~DebugConsole()
{
    // Both callbacks capture `this`, so they have to go before the object does.
    if (m_input)
    {
        m_input->KeyEvents().Remove(m_keySubscription);
        m_input->PointerEvents().Remove(m_pointerSubscription);
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(m_impl->context);
    // The saved pointer may be the context just destroyed, which must not be made current again.
    if (previous && previous != m_impl->context)
    {
        ImGui::SetCurrentContext(previous);
    }
}

// Setting the state it already has does nothing, so queued presses survive. A real change drops
// queued presses, the rectangles of the old view and the last frame time; otherwise ten seconds
// closed would reach ImGui as one ten-second frame.
void DebugConsole::SetOpen(bool open)
{
    if (m_open == open)
    {
        return;
    }
    m_open = open;
    m_impl->mouseTransitions.clear();
    m_impl->rects.clear();
    m_impl->lastFrame.reset();
}

void DebugConsole::RegisterOptions(std::string name, std::vector<BoolOption> options)
{
    for (Container& c : m_containers)
    {
        if (c.name == name)
        {
            // Replacing in place keeps the container's position in the window and keeps names
            // unique.
            c.options = std::move(options);
            return;
        }
    }
    m_containers.push_back({std::move(name), std::move(options)});
}

void DebugConsole::UnregisterOptions(std::string_view name)
{
    std::erase_if(m_containers, [&](const Container& c) { return c.name == name; });
}

// A missing getter and a throwing one both read as false, but only the throw is logged. Draw calls
// this every frame for options under an open header, so a getter should be cheap, and one that
// keeps throwing logs every time.
bool DebugConsole::Read(const Container& container, const BoolOption& option) const
{
    if (!option.getter)
    {
        return false;
    }
    try
    {
        return option.getter();
    }
    catch (const std::exception& e)
    {
        Logger::Default().Write(LogSeverity::Error, k_tag,
                                "reading option " + container.name + "." + option.label +
                                    " threw: " + e.what());
    }
    catch (...)
    {
        Logger::Default().Write(LogSeverity::Error, k_tag,
                                "reading option " + container.name + "." + option.label + " threw");
    }
    return false;
}

void DebugConsole::Write(const Container& container, const BoolOption& option, bool value)
{
    if (!option.setter)
    {
        Logger::Default().Write(LogSeverity::Warning, k_tag,
                                "option " + container.name + "." + option.label +
                                    " has no setter; it is read-only");
        return;
    }
    try
    {
        option.setter(value);
    }
    catch (const std::exception& e)
    {
        Logger::Default().Write(LogSeverity::Error, k_tag,
                                "setting option " + container.name + "." + option.label +
                                    " threw: " + e.what());
    }
    catch (...)
    {
        Logger::Default().Write(LogSeverity::Error, k_tag,
                                "setting option " + container.name + "." + option.label + " threw");
    }
}

std::vector<DebugConsole::OptionState> DebugConsole::ListOptions() const
{
    std::vector<OptionState> states;
    for (const Container& c : m_containers)
    {
        for (const BoolOption& option : c.options)
        {
            states.push_back({c.name, option.label, Read(c, option)});
        }
    }
    return states;
}

// True means that the option was found, not that it changed: a missing or throwing setter is
// logged by Write and still gives true.
bool DebugConsole::SetOption(std::string_view container, std::string_view label, bool value)
{
    for (const Container& c : m_containers)
    {
        if (c.name != container)
        {
            continue;
        }
        for (const BoolOption& option : c.options)
        {
            if (option.label == label)
            {
                // Copies: a setter may register or unregister containers.
                const Container owner{c.name, {}};
                const BoolOption target = option;
                // Write needs only the container's name, so `owner` carries no options.
                Write(owner, target, value);
                return true;
            }
        }
    }
    Logger::Default().Write(LogSeverity::Warning, k_tag,
                            "no option \"" + std::string(label) + "\" in container \"" +
                                std::string(container) +
                                "\"; register it with DebugConsole::RegisterOptions first");
    return false;
}

// Empty unless the last Draw showed the checkbox, so also while the console is closed or the
// option's header is collapsed. The rectangle is in output pixels, the same space as pointer
// positions.
std::optional<RectF> DebugConsole::OptionRect(std::string_view container, std::string_view label) const
{
    auto it = m_impl->rects.find(RectKey(container, label));
    if (it == m_impl->rects.end())
    {
        return std::nullopt;
    }
    return it->second;
}

void DebugConsole::OnPointer(const PointerEvent& event)
{
    if (!m_open)
    {
        return;
    }
    // The console follows one pointer at a time: the first to go down.
    if (m_impl->activePointer && *m_impl->activePointer != event.id)
    {
        return;
    }
    m_impl->pointerPosition = event.position;
    m_impl->havePointer = true;
    m_impl->followingTouch = event.touch;
    // Other phases only move the position. A down and an up between two frames queue true, then
    // false, and Draw shows them to ImGui in two successive frames.
    if (event.phase == PointerPhase::Down)
    {
        m_impl->activePointer = event.id;
        m_impl->mouseTransitions.push_back(true);
    }
    else if (event.phase == PointerPhase::Up)
    {
        m_impl->activePointer.reset();
        m_impl->mouseTransitions.push_back(false);
    }
}

void DebugConsole::OnRender()
{
    if (!m_open || !m_contextProvider)
    {
        return;
    }
    if (RenderContext* context = m_contextProvider())
    {
        Draw(*context);
    }
}

void DebugConsole::Draw(RenderContext& context)
{
    if (!m_open)
    {
        return;
    }
    const Vec2 output = context.OutputSize();
    // Returning before the queue is touched keeps waiting presses for the next frame that can be
    // drawn.
    if (output.x <= 0.0f || output.y <= 0.0f)
    {
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_impl->context);
    ImGuiIO& io = ImGui::GetIO();

    // A texture is made for one render context, so a different context needs its own upload.
    if (!m_impl->fontTexture || m_impl->fontOwner != &context)
    {
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        m_impl->fontTexture = context.CreateTexture(AtlasImage(pixels, width, height));
        m_impl->fontOwner = &context;
        // ImGui hands this pointer back as each command's TextureId, which is cast to Texture when
        // drawing. The handle in `fontTexture` has to stay alive for that.
        io.Fonts->SetTexID(static_cast<ImTextureID>(m_impl->fontTexture.get()));
    }

    const auto now = std::chrono::steady_clock::now();
    float dt = k_firstFrameSeconds;
    if (m_impl->lastFrame)
    {
        // ImGui requires a positive time step, and two draws in the same clock tick would give
        // zero.
        dt = std::max(1e-4f, std::chrono::duration<float>(now - *m_impl->lastFrame).count());
    }
    m_impl->lastFrame = now;
    io.DeltaTime = dt;
    io.DisplaySize = ImVec2(output.x, output.y);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);

    if (m_input && !m_impl->activePointer)
    {
        // A hovering mouse, unless a finger was the last pointer and the mouse has not moved since.
        const Vec2 mouse = m_input->MousePosition();
        if (!m_impl->followingTouch || !(mouse == m_impl->lastMouse))
        {
            m_impl->pointerPosition = mouse;
            m_impl->followingTouch = false;
            m_impl->havePointer = true;
        }
        m_impl->lastMouse = mouse;
    }
    // ImGui reads -FLT_MAX as no mouse, so nothing is hovered before a position is known.
    io.MousePos = m_impl->havePointer ? ImVec2(m_impl->pointerPosition.x, m_impl->pointerPosition.y)
                                      : ImVec2(-FLT_MAX, -FLT_MAX);
    if (!m_impl->mouseTransitions.empty())
    {
        m_impl->mouseHeld = m_impl->mouseTransitions.front();
        m_impl->mouseTransitions.pop_front();
    }
    io.MouseDown[0] = m_impl->mouseHeld;
    io.MouseWheel = m_input ? m_input->MouseWheel().y : 0.0f;
    io.MouseWheelH = m_input ? m_input->MouseWheel().x : 0.0f;

    ImGui::NewFrame();
    // Rebuilt each frame, so options that are no longer shown lose their rectangles.
    m_impl->rects.clear();
    ImGui::SetNextWindowPos(ImVec2(16.0f, 16.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380.0f, 420.0f), ImGuiCond_FirstUseEver);
    bool keepOpen = true;
    if (ImGui::Begin("Debug console (F1)", &keepOpen))
    {
        if (m_containers.empty() && m_pages.empty())
        {
            ImGui::TextUnformatted("No options registered.");
        }
        // Copies: a setter may register or unregister containers while the list is drawn.
        const std::vector<Container> containers = m_containers;
        for (const Container& c : containers)
        {
            // The pushed name lets two containers use the same option label without sharing an
            // ImGui id.
            ImGui::PushID(c.name.c_str());
            if (ImGui::CollapsingHeader(c.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
            {
                for (const BoolOption& option : c.options)
                {
                    bool value = Read(c, option);
                    // Checkbox flips only the local copy. The next frame reads the getter again,
                    // so a change that the setter did not take jumps back.
                    if (ImGui::Checkbox(option.label.c_str(), &value))
                    {
                        Write(c, option, value);
                    }
                    const ImVec2 min = ImGui::GetItemRectMin();
                    const ImVec2 max = ImGui::GetItemRectMax();
                    m_impl->rects[RectKey(c.name, option.label)] =
                        RectF{min.x, min.y, max.x - min.x, max.y - min.y};
                }
            }
            ImGui::PopID();
        }
        const std::vector<TextPage> pages = m_pages;
        for (const TextPage& page : pages)
        {
            ImGui::PushID(page.name.c_str());
            if (ImGui::CollapsingHeader(page.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
            {
                // Lines are fetched every frame while the header is open. The lookup uses the live
                // list, so a page that a setter has just removed shows no lines.
                for (const std::string& line : TextPageLines(page.name))
                {
                    ImGui::TextUnformatted(line.c_str());
                }
            }
            ImGui::PopID();
        }
    }
    // ImGui needs End even when Begin returned false for a collapsed window.
    ImGui::End();
    ImGui::Render();

    const ImDrawData* data = ImGui::GetDrawData();
    for (int n = 0; n < data->CmdListsCount; ++n)
    {
        const ImDrawList* list = data->CmdLists[n];
        std::vector<Vertex>& vertices = m_impl->vertices;
        vertices.resize(static_cast<std::size_t>(list->VtxBuffer.Size));
        for (int i = 0; i < list->VtxBuffer.Size; ++i)
        {
            const ImDrawVert& v = list->VtxBuffer[i];
            vertices[static_cast<std::size_t>(i)] =
                Vertex{{v.pos.x - data->DisplayPos.x, v.pos.y - data->DisplayPos.y},
                       FromImGui(v.col),
                       {v.uv.x, v.uv.y}};
        }
        for (const ImDrawCmd& cmd : list->CmdBuffer)
        {
            if (cmd.UserCallback)
            {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, and must not
                // be called. Nothing needs resetting here, as the clip is set again for each
                // command.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                {
                    cmd.UserCallback(list, &cmd);
                }
                continue;
            }
            // ClipRect holds two corners, while RectF takes a corner and a size. With an 800 x 600
            // output and DisplayPos at zero, (-10, 20, 300, 700) becomes x 0, y 20, width 300,
            // height 580.
            const float x0 = std::max(0.0f, cmd.ClipRect.x - data->DisplayPos.x);
            const float y0 = std::max(0.0f, cmd.ClipRect.y - data->DisplayPos.y);
            const float x1 = std::min(output.x, cmd.ClipRect.z - data->DisplayPos.x);
            const float y1 = std::min(output.y, cmd.ClipRect.w - data->DisplayPos.y);
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0)
            {
                continue;
            }
            const RectF clip{x0, y0, x1 - x0, y1 - y0};
            context.SetClip(&clip);
            std::vector<int>& indices = m_impl->indices;
            indices.resize(cmd.ElemCount);
            for (unsigned int i = 0; i < cmd.ElemCount; ++i)
            {
                // Indices count from the command's VtxOffset, but the whole list's vertices are
                // passed: index 5 with offset 1000 means vertex 1005.
                indices[i] =
                    static_cast<int>(list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] + cmd.VtxOffset);
            }
            context.DrawTriangles(static_cast<const Texture*>(cmd.TextureId), vertices, indices);
        }
    }
    // Without this, later drawing would stay cut to the last command's rectangle.
    context.SetClip(nullptr);
    ImGui::SetCurrentContext(previous ? previous : m_impl->context);

    // The close button takes effect only here, because SetOpen clears state that the frame was
    // still using.
    if (!keepOpen)
    {
        SetOpen(false);
    }
}

void DebugConsole::RegisterTextPage(std::string name, std::function<std::vector<std::string>()> lines)
{
    // Must run before `name` is moved from. Unlike an options container, a page registered again
    // moves to the end.
    UnregisterTextPage(name);
    m_pages.push_back({std::move(name), std::move(lines)});
}

void DebugConsole::UnregisterTextPage(std::string_view name)
{
    std::erase_if(m_pages, [&](const TextPage& page) { return page.name == name; });
}

// An unknown name, a page without a function and a std::exception from it all give an empty list;
// only the exception is logged.
std::vector<std::string> DebugConsole::TextPageLines(std::string_view name) const
{
    for (const TextPage& page : m_pages)
    {
        if (page.name == name && page.lines)
        {
            try
            {
                return page.lines();
            }
            catch (const std::exception& e)
            {
                Logger::Default().Write(LogSeverity::Error,
                                        "debug console page \"" + page.name + "\": " + e.what());
            }
        }
    }
    return {};
}

} // namespace engine
