/*
 * Draws the registered canvases and routes pointer and virtual button events to their widgets.
 * Drawing and hit testing walk the same sorted canvases, one forwards and one backwards, so the
 * topmost graphic is the one hit. A press that finds a handler creates a capture, and later moves
 * and the release of that pointer go through it wherever the pointer is. Events arrive in output
 * pixels and are divided by Scale() to give canvas units, so the output size must be current
 * before either is used.
 */
#include "engine/ui/CanvasSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

#include <algorithm>

namespace engine::ui
{

namespace
{

constexpr const char* k_tag = "UI";

RectF ScaleRect(const RectF& r, float s)
{
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

// Exact comparison is enough: a tiny difference only costs one more SetClip call.
bool SameClip(const std::optional<RectF>& a, const std::optional<RectF>& b)
{
    if (a.has_value() != b.has_value())
    {
        return false;
    }
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// Climbs from the object through its parents; a null object, as from a missed hit test, gives
// false.
bool IsSelfOrDescendant(const GameObject* object, const GameObject& ancestor)
{
    for (; object;
         object = object->transform().Parent() ? &object->transform().Parent()->gameObject() : nullptr)
    {
        if (object == &ancestor)
        {
            return true;
        }
    }
    return false;
}

} // namespace

CanvasSystem::CanvasSystem(Input* input, std::function<RenderContext*()> contextProvider)
    : m_input(input), m_contextProvider(std::move(contextProvider))
{
    // The callbacks capture `this`, so the destructor must remove both subscriptions, and the
    // input must still exist then.
    if (m_input)
    {
        m_pointerSubscription = m_input->PointerEvents().Add([this](const PointerEvent& e) { OnPointer(e); });
        m_virtualSubscription =
            m_input->VirtualButtonEvents().Add([this](const VirtualButtonEvent& e) { OnVirtualButton(e); });
        if (m_input->OutputSize().x > 0.0f && m_input->OutputSize().y > 0.0f)
        {
            m_output = m_input->OutputSize();
        }
    }
}

CanvasSystem::~CanvasSystem()
{
    if (m_input)
    {
        m_input->PointerEvents().Remove(m_pointerSubscription);
        m_input->VirtualButtonEvents().Remove(m_virtualSubscription);
    }
    for (const Ref<Canvas>& canvas : m_canvases)
    {
        if (Canvas* c = canvas.Get())
        {
            // Canvases may outlive the system; a null pointer makes them fall back to the
            // reference size and skip RemoveCanvas.
            c->m_system = nullptr;
        }
    }
}

float CanvasSystem::ScaleFor(Vec2 outputPixels)
{
    if (outputPixels.x <= 0.0f || outputPixels.y <= 0.0f)
    {
        return 1.0f;
    }
    // The smaller ratio makes the whole reference canvas fit: 2560 x 1080 gives min(2, 1.5) = 1.5.
    return std::min(outputPixels.x / k_referenceSize.x, outputPixels.y / k_referenceSize.y);
}

Vec2 CanvasSystem::CanvasSizeFor(Vec2 outputPixels)
{
    if (outputPixels.x <= 0.0f || outputPixels.y <= 0.0f)
    {
        return k_referenceSize;
    }
    // The axis with room to spare grows beyond the reference: 2560 x 1080 at scale 1.5 gives about
    // 1706.7 x 720 units.
    return outputPixels / ScaleFor(outputPixels);
}

void CanvasSystem::SetOutputSize(Vec2 pixels)
{
    // An empty size is ignored and the last usable one stays, so the scale does not jump while
    // there is no output area.
    if (pixels.x > 0.0f && pixels.y > 0.0f)
    {
        m_output = pixels;
    }
}

void CanvasSystem::AddCanvas(Canvas& canvas)
{
    for (const Ref<Canvas>& c : m_canvases)
    {
        if (c.Get() == &canvas)
        {
            return;
        }
    }
    canvas.m_system = this;
    // Numbers rise in the order of registration and break ties between equal sort orders.
    canvas.m_sequence = m_nextSequence++;
    m_canvases.emplace_back(&canvas);
}

void CanvasSystem::RemoveCanvas(Canvas& canvas)
{
    // Also sweeps out references whose canvas has died.
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> CanvasSystem::SortedCanvases() const
{
    std::vector<Canvas*> canvases;
    for (const Ref<Canvas>& c : m_canvases)
    {
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled())
        {
            canvases.push_back(canvas);
        }
    }
    // No two canvases share a sequence number, so the order is complete and needs no stable sort.
    std::sort(canvases.begin(), canvases.end(),
              [](const Canvas* a, const Canvas* b)
              {
                  return a->m_sortOrder != b->m_sortOrder ? a->m_sortOrder < b->m_sortOrder
                                                          : a->m_sequence < b->m_sequence;
              });
    return canvases;
}

void CanvasSystem::OnRender()
{
    if (!m_contextProvider)
    {
        return;
    }
    if (RenderContext* context = m_contextProvider())
    {
        Draw(*context);
    }
}

void CanvasSystem::Draw(RenderContext& context)
{
    SetOutputSize(context.OutputSize());
    const float scale = Scale();
    // The clip last set on the context, in pixels. It starts as none, so the context is expected
    // to arrive without a clip.
    std::optional<RectF> activeClip;
    for (Canvas* canvas : SortedCanvases())
    {
        auto visit = [&](GameObject& object, const RectLayout& layout, const std::optional<RectF>& clip)
        {
            bool clipSet = false;
            for (const auto& component : object.Components())
            {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (!graphic || !graphic->IsAlive() || !graphic->IsActiveAndEnabled())
                {
                    continue;
                }
                // The clip is set at the object's first drawable graphic, so objects without one
                // cause no clip changes.
                if (!clipSet)
                {
                    const std::optional<RectF> wanted =
                        clip ? std::optional<RectF>(ScaleRect(*clip, scale)) : std::nullopt;
                    if (!SameClip(wanted, activeClip))
                    {
                        context.SetClip(wanted ? &*wanted : nullptr);
                        activeClip = wanted;
                    }
                    clipSet = true;
                }
                const GraphicDrawArgs args{context, *this, ScaleRect(layout.CanvasRect(), scale),
                                           layout.frame.scale * scale};
                object.world().Invoke(*graphic, "Draw", [&] { graphic->Draw(args); });
            }
        };
        WalkCanvasTree(canvas->gameObject(), canvas->RootLayout(), std::nullopt, true, visit);
    }
    // Whatever is drawn after the canvases must not inherit the last clip.
    if (activeClip)
    {
        context.SetClip(nullptr);
    }
}

GameObject* CanvasSystem::HitTest(Vec2 pixels) const
{
    const Vec2 point = pixels / Scale();
    const std::vector<Canvas*> canvases = SortedCanvases();
    // Last drawn canvas first, so the first canvas with a hit settles it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    {
        GameObject* hit = nullptr;
        auto visit = [&](GameObject& object, const RectLayout& layout, const std::optional<RectF>& clip)
        {
            // Leaves out this object only; the walk goes on to the others, which may have another
            // clip.
            if (clip && !Contains(*clip, point))
            {
                return;
            }
            for (const auto& component : object.Components())
            {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (graphic && graphic->IsAlive() && graphic->RaycastTarget() &&
                    graphic->IsActiveAndEnabled() && Contains(layout.CanvasRect(), point))
                {
                    hit = &object; // later in drawing order is on top
                    return;
                }
            }
        };
        WalkCanvasTree((*it)->gameObject(), (*it)->RootLayout(), std::nullopt, true, visit);
        if (hit)
        {
            return hit;
        }
    }
    return nullptr;
}

TextureHandle CanvasSystem::TextureOf(const std::shared_ptr<const engine::Image>& image,
                                      RenderContext& context)
{
    if (!image || image->Empty())
    {
        return nullptr;
    }
    auto it = m_sprites.find(image.get());
    // The key is an address, which a new image can reuse after the old one is freed. Comparing the
    // locked weak reference tells the two apart.
    if (it != m_sprites.end() && it->second.image.lock() == image)
    {
        return it->second.texture;
    }
    // Entries of dead images are dropped only when a new texture is needed, so a cache hit costs
    // no sweep.
    std::erase_if(m_sprites, [](const auto& entry) { return entry.second.image.expired(); });
    TextureHandle texture = context.CreateSharedTexture(image);
    m_sprites[image.get()] = SpriteTexture{image, texture};
    return texture;
}

// Runs one hook on a captured component, or nothing when it has died since the press. The captured
// PointerHandler pointer is a plain one, so it may be used only inside `call`, after the reference
// has been resolved here. Behaviours go through World::Invoke; for other components a
// std::exception is caught and logged, so the event's remaining steps still run.
template <class F> void CanvasSystem::CallHandler(const Ref<Component>& component, const char* hook, F&& call)
{
    Component* c = component.Get();
    if (!c)
    {
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(c))
    {
        c->world().Invoke(*behaviour, hook, call);
        return;
    }
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        Logger::Default().Write(LogSeverity::Error, k_tag, std::string(hook) + " threw: " + e.what());
    }
}

void CanvasSystem::OnPointer(const PointerEvent& event)
{
    // The event's position is in pixels of the current output, so the size is refreshed before
    // Scale() is used.
    if (m_input && m_input->OutputSize().x > 0.0f && m_input->OutputSize().y > 0.0f)
    {
        m_output = m_input->OutputSize();
    }
    const Vec2 position = event.position / Scale();
    switch (event.phase)
    {
    case PointerPhase::Down:
        // Asked for presses only: a pointer captured earlier still gets its moves and its release,
        // so no widget stays held.
        if (m_pointerBlocker && m_pointerBlocker())
        {
            break; // something drawn over every canvas takes this press
        }
        PointerDown(event, position);
        break;
    case PointerPhase::Move:
        PointerMove(event, position);
        break;
    case PointerPhase::Up:
        PointerUp(event, position);
        break;
    }
}

void CanvasSystem::PointerDown(const PointerEvent& event, Vec2 position)
{
    // A second press from a pointer that is already captured is ignored, which keeps one capture
    // per id.
    if (std::any_of(m_captures.begin(), m_captures.end(), [&](const Capture& c) { return c.id == event.id; }))
    {
        return;
    }
    GameObject* hit = HitTest(event.position);
    Capture capture;
    capture.id = event.id;
    capture.pressPixels = event.position;
    capture.pressCanvas = position;
    capture.lastCanvas = position;
    // Climbs from the hit object towards the canvas and takes the nearest widget that accepts a
    // press and the nearest that accepts a drag. They may differ: a button inside a draggable list
    // gets the press while the list gets the drag.
    for (GameObject* object = hit; object;
         object = object->transform().Parent() ? &object->transform().Parent()->gameObject() : nullptr)
    {
        for (const auto& component : object->Components())
        {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (!handler || !component->IsAlive() || (behaviour && !behaviour->IsActiveAndEnabled()))
            {
                continue;
            }
            if (!capture.pressHandler && handler->AcceptsPress())
            {
                capture.press = Ref<Component>(component.get());
                capture.pressHandler = handler;
            }
            if (!capture.dragHandler && handler->AcceptsDrag())
            {
                capture.drag = Ref<Component>(component.get());
                capture.dragHandler = handler;
            }
        }
        // The canvas object's own components have been tried by now; objects above it belong to
        // another tree.
        if (object->GetComponent<Canvas>())
        {
            break;
        }
    }
    if (!capture.pressHandler && !capture.dragHandler)
    {
        return;
    }
    // Stored before the hooks run; they use the local copy, so changes to the list do not affect
    // them.
    m_captures.push_back(capture);
    const PointerData data{event.id, position, position, {}};
    if (capture.pressHandler)
    {
        CallHandler(capture.press, "OnPointerDown", [&] { capture.pressHandler->OnPointerDown(data); });
    }
    if (capture.dragHandler)
    {
        CallHandler(capture.drag, "OnPotentialDrag", [&] { capture.dragHandler->OnPotentialDrag(data); });
    }
}

void CanvasSystem::PointerMove(const PointerEvent& event, Vec2 position)
{
    auto it = std::find_if(m_captures.begin(), m_captures.end(),
                           [&](const Capture& c) { return c.id == event.id; });
    if (it == m_captures.end())
    {
        return;
    }
    // The delta is taken before lastCanvas moves on. That update comes before the early return, so
    // a capture with only a press also gives PointerUp a correct delta.
    const PointerData data{event.id, position, it->pressCanvas, position - it->lastCanvas};
    it->lastCanvas = position;
    if (!it->dragHandler || !it->drag)
    {
        return;
    }
    // Copies: handlers may press other pointers' widgets, but never this list; still, do not
    // hold an iterator across their calls.
    Capture capture = *it;
    bool beginDrag = false;
    bool cancelPress = false;
    if (!capture.dragging)
    {
        // A widget that takes both press and drag, such as a slider, drags from the first move.
        // With two widgets the pointer must first travel the threshold, measured in output pixels
        // from the press, so a slightly shaky tap remains a click.
        const bool sameWidget = capture.press.Get() == capture.drag.Get();
        if (sameWidget || (event.position - capture.pressPixels).Length() >= k_dragThresholdPixels)
        {
            beginDrag = true;
            cancelPress = !sameWidget && capture.pressHandler;
            // The stored capture changes before any hook runs, while the copy keeps the old press
            // handler for the cancel below. With the press cleared, the later release sends no
            // OnPointerUp.
            it->dragging = true;
            if (cancelPress)
            {
                it->press = {};
                it->pressHandler = nullptr;
            }
        }
    }
    // The press is cancelled before the drag begins, so the button is let go without a click by
    // the time the other widget starts moving.
    if (cancelPress)
    {
        CallHandler(capture.press, "OnPointerCancel", [&] { capture.pressHandler->OnPointerCancel(data); });
    }
    if (beginDrag)
    {
        CallHandler(capture.drag, "OnBeginDrag", [&] { capture.dragHandler->OnBeginDrag(data); });
    }
    // The copy still holds the state from before this move, so beginDrag is needed for the
    // starting move to deliver its delta too.
    if (capture.dragging || beginDrag)
    {
        CallHandler(capture.drag, "OnDrag", [&] { capture.dragHandler->OnDrag(data); });
    }
}

void CanvasSystem::PointerUp(const PointerEvent& event, Vec2 position)
{
    auto it = std::find_if(m_captures.begin(), m_captures.end(),
                           [&](const Capture& c) { return c.id == event.id; });
    if (it == m_captures.end())
    {
        return;
    }
    const Capture capture = *it;
    // Removed before the hooks run, so the pointer already counts as free in them and can be
    // captured anew.
    m_captures.erase(it);
    const PointerData data{event.id, position, capture.pressCanvas, position - capture.lastCanvas};
    // The drag ends before the press is released, so a widget that takes both gets OnEndDrag
    // first.
    if (capture.dragging && capture.dragHandler)
    {
        CallHandler(capture.drag, "OnEndDrag", [&] { capture.dragHandler->OnEndDrag(data); });
    }
    if (capture.pressHandler)
    {
        if (Component* press = capture.press.Get())
        {
            // Hit tested afresh at the release point. A hit on a child, such as a label on the
            // button, counts as inside; a graphic of another widget lying on top does not.
            const bool inside = IsSelfOrDescendant(HitTest(event.position), press->gameObject());
            CallHandler(capture.press, "OnPointerUp",
                        [&] { capture.pressHandler->OnPointerUp(data, inside); });
        }
    }
}

// Presses and releases the buttons whose object bears the event's name. The press records which
// buttons it reached and the release goes to exactly those, so a button renamed or hidden in
// between is still handled. One that was disabled meanwhile has already dropped its holders, and
// Button::Release then does nothing.
void CanvasSystem::OnVirtualButton(const VirtualButtonEvent& event)
{
    if (!event.pressed)
    {
        auto it = m_virtualPressed.find(event.name);
        if (it == m_virtualPressed.end())
        {
            return;
        }
        // Taken out of the map first, because a click handler may cause new virtual button events
        // that change it.
        const std::vector<Ref<Button>> buttons = std::move(it->second);
        m_virtualPressed.erase(it);
        for (const Ref<Button>& button : buttons)
        {
            if (Button* b = button.Get())
            {
                b->world().Invoke(*b, "OnPointerUp", [&] { b->Release(k_virtualPointer, true); });
            }
        }
        return;
    }
    // Collected before anything is pressed, since press handlers may alter the tree being walked.
    std::vector<Button*> matches;
    for (Canvas* canvas : SortedCanvases())
    {
        auto visit = [&](GameObject& object, const RectLayout&, const std::optional<RectF>&)
        {
            if (object.Name() != event.name)
            {
                return;
            }
            for (Button* button : object.GetComponents<Button>())
            {
                if (button->IsActiveAndEnabled() && button->Interactable())
                {
                    matches.push_back(button);
                }
            }
        };
        WalkCanvasTree(canvas->gameObject(), canvas->RootLayout(), std::nullopt, true, visit);
    }
    // A repeated press without a release adds the same buttons again, which is harmless to their
    // state: Button::Press ignores a source that already holds, and Button::Release one that no
    // longer does.
    auto& pressed = m_virtualPressed[event.name];
    for (Button* button : matches)
    {
        pressed.emplace_back(button);
        button->world().Invoke(*button, "OnPointerDown", [&] { button->Press(k_virtualPointer); });
    }
}

} // namespace engine::ui
