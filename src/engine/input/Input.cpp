/*
 * Turns SDL events and injected ones into polled state (held, went down, went up) and into key,
 * pointer and virtual button events. HandleEvent and the Inject methods only append to a queue in
 * Impl; OnInput drains it in arrival order through Apply, which updates the state and calls the
 * handlers. The per-frame edges and the wheel sum last until OnFrameEnd, so a frame runs as
 * HandleEvent, OnInput, readers, OnFrameEnd. A key or controller press is first offered to the
 * modal layers, and one that is taken reaches neither the held state nor the events. Virtual
 * buttons are derived from their bindings each time a bound key or controller button changes.
 */
#include "engine/input/Input.h"

#include "engine/input/InputBindings.h"
#include "engine/log/Logger.h"

#include <SDL.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

namespace engine
{

// HandleEvent casts a scancode straight to Key, and the key state is indexed by that number, so
// the two numberings have to agree.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A &&
                  static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE &&
                  static_cast<int>(Key::F1) == SDL_SCANCODE_F1 &&
                  static_cast<int>(Key::Up) == SDL_SCANCODE_UP &&
                  static_cast<int>(Key::KeypadEnter) == SDL_SCANCODE_KP_ENTER &&
                  static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT && k_keyCount == SDL_NUM_SCANCODES,
              "Key values must be SDL scancodes");
// Controller button codes are cast without a table as well; reordering the enum would silently
// swap buttons.
static_assert(static_cast<int>(ControllerButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
                  static_cast<int>(ControllerButton::Start) == SDL_CONTROLLER_BUTTON_START,
              "ControllerButton values must follow SDL's controller buttons");

namespace
{

constexpr const char* k_tag = "INPUT";
/// Stick travel (fraction of full) that presses a stick direction, and the one that releases it;
/// the gap keeps a resting stick near the threshold from chattering.
constexpr float k_stickPress = 0.5f;
// With 0.5 and 0.4, travel of 0.45 keeps a held direction held but does not press a released one.
constexpr float k_stickRelease = 0.4f;

void Log(LogSeverity severity, const std::string& message)
{
    Logger::Default().Write(severity, k_tag, message);
}

} // namespace

// One record for every kind of event; `type` decides which fields mean something and the rest keep
// their defaults. Axis events use `value`, wheel events `vec`, pointer events `pointer`. The
// needed data is copied out, so the SDL_Event may go away after HandleEvent.
struct Input::Queued
{
    enum class Type
    {
        Key,
        Pointer,
        ControllerButton,
        ControllerAxis,
        ControllerRemoved,
        Wheel,
    };
    Type type = Type::Key;
    int a = 0; ///< key, controller
    int b = 0; ///< button, axis
    bool down = false;
    float value = 0.0f;
    Vec2 vec;
    PointerEvent pointer;
};

struct Input::Impl
{
    struct Controller
    {
        // Null when the entry came from an injected button rather than from an opened device, so
        // check it before closing.
        SDL_GameController* handle = nullptr;
        // Indexed by ControllerButton, with the stick directions that ApplyAxis derives included.
        std::array<bool, k_controllerButtonCount> held{};
    };

    bool useControllers = false;
    // Set only after a successful SDL_InitSubSystem, so that the destructor balances exactly the
    // start that happened.
    bool subsystemStarted = false;
    std::vector<Queued> queue;
    // Keyed by SDL's joystick instance id, which button, axis and removal events carry, not by the
    // device index of an added event.
    std::unordered_map<int, Controller> controllers;
};

Input::Input(bool useControllers) : m_impl(std::make_unique<Impl>())
{
    m_impl->useControllers = useControllers;
    if (useControllers)
    {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        {
            m_impl->subsystemStarted = true;
        }
        else
        {
            Log(LogSeverity::Warning, std::string("game controllers unavailable (SDL: ") + SDL_GetError() +
                                          "); keyboard and touch still work");
        }
    }
    // Must come after m_impl is set: SetBindings looks up held controller buttons through it.
    ResetBindings();
}

Input::~Input()
{
    // Handles are closed while the controller subsystem is still running, hence before
    // SDL_QuitSubSystem.
    for (auto& [id, controller] : m_impl->controllers)
    {
        if (controller.handle)
        {
            SDL_GameControllerClose(controller.handle);
        }
    }
    m_impl->controllers.clear();
    if (m_impl->subsystemStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Translates one SDL event into a queued record; key, pointer and button state stay unchanged
// until OnInput. Two things take effect at once: opening an added controller, and a new output
// size, which scales the pointer events handled after it but not those already queued.
void Input::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped here, so holding a key gives one press.
        if (event.key.repeat == 0)
        {
            InjectKey(static_cast<Key>(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also synthesise mouse events from touches; skipping those keeps a finger from
        // being reported twice. Of the mouse buttons only the left one acts as a pointer.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        {
            InjectPointer(k_mousePointer,
                          event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                          {static_cast<float>(event.button.x) * m_mouseScale.x,
                           static_cast<float>(event.button.y) * m_mouseScale.y});
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
        {
            InjectPointer(k_mousePointer, PointerPhase::Move,
                          {static_cast<float>(event.motion.x) * m_mouseScale.x,
                           static_cast<float>(event.motion.y) * m_mouseScale.y});
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
        {
            // A flipped wheel reports the opposite sign, so y = 1 is queued as -1 and handlers see
            // one direction convention.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InjectWheel({static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        // The reverse of the mouse check: touches synthesised from the mouse are skipped, as the
        // mouse events already cover them.
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
        {
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            // Finger ids are non-negative in practice; a negative one must not pose as the mouse.
            const PointerId id =
                event.tfinger.fingerId < 0 ? -event.tfinger.fingerId : event.tfinger.fingerId;
            // Finger positions run from 0 to 1 across the window: x = 0.5 with an output 1920 wide
            // gives 960.
            InjectPointer(id, phase, {event.tfinger.x * m_outputSize.x, event.tfinger.y * m_outputSize.y});
        }
        break;
    case SDL_WINDOWEVENT:
        // SIZE_CHANGED also arrives when the program itself resizes the window, which RESIZED does
        // not.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            // Touches are normalised to the window: follow its size (the renderer's output
            // size when it has one, which differs on high-DPI screens).
            if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID))
            {
                int ww = 0;
                int wh = 0;
                SDL_GetWindowSize(window, &ww, &wh);
                // Without a renderer the output size equals the window size, which makes the mouse
                // scale 1.
                int ow = ww;
                int oh = wh;
                if (SDL_Renderer* renderer = SDL_GetRenderer(window))
                {
                    SDL_GetRendererOutputSize(renderer, &ow, &oh);
                }
                SetOutputSize({static_cast<float>(ow), static_cast<float>(oh)},
                              {static_cast<float>(ww), static_cast<float>(wh)});
            }
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (m_impl->useControllers)
        {
            // In an added event `which` is a device index, good only for opening; the instance id
            // read below identifies the controller from then on.
            SDL_GameController* handle = SDL_GameControllerOpen(event.cdevice.which);
            if (!handle)
            {
                Log(LogSeverity::Warning, std::string("could not open a game controller: ") + SDL_GetError());
                break;
            }
            const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
            auto& controller = m_impl->controllers[instance];
            if (controller.handle)
            {
                SDL_GameControllerClose(handle); // already open: SDL reports present pads twice at start
                break;
            }
            controller.handle = handle;
            const char* name = SDL_GameControllerName(handle);
            Log(LogSeverity::Log, std::string("game controller connected: ") + (name ? name : "unnamed"));
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
    {
        // Queued rather than handled here, so that button events which arrived earlier are applied
        // before the controller goes away.
        Queued q;
        q.type = Queued::Type::ControllerRemoved;
        q.a = event.cdevice.which;
        Queue(q);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // SDL numbers further buttons, such as paddles and the touchpad, above DPadRight; they are
        // dropped so that their codes cannot pass for other ControllerButton values.
        if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX &&
            event.cbutton.button <= static_cast<int>(ControllerButton::DPadRight))
        {
            Queued q;
            q.type = Queued::Type::ControllerButton;
            q.a = event.cbutton.which;
            q.b = event.cbutton.button;
            q.down = event.type == SDL_CONTROLLERBUTTONDOWN;
            Queue(q);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
    {
        Queued q;
        q.type = Queued::Type::ControllerAxis;
        q.a = event.caxis.which;
        q.b = event.caxis.axis;
        // The raw range is lopsided: -32768 / 32767 falls just below -1, which the clamp cuts off.
        q.value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
        Queue(q);
        break;
    }
    default:
        break;
    }
}

// Sets the pixel space of pointer positions. A 2560x1440 output in a 1280x720 window gives a mouse
// scale of 2, so a click at (100, 50) becomes (200, 100). A window size with a zero or negative
// side falls back to a scale of 1 instead of dividing by it.
void Input::SetOutputSize(Vec2 outputPixels, Vec2 windowSize)
{
    m_outputSize = outputPixels;
    if (windowSize.x > 0.0f && windowSize.y > 0.0f)
    {
        m_mouseScale = {outputPixels.x / windowSize.x, outputPixels.y / windowSize.y};
    }
    else
    {
        m_mouseScale = {1.0f, 1.0f};
    }
}

void Input::InjectKey(Key key, bool down)
{
    Queued q;
    q.type = Queued::Type::Key;
    q.a = static_cast<int>(key);
    q.down = down;
    Queue(q);
}

// Takes output pixels, already scaled. The id alone decides the kind: k_mousePointer is the mouse
// and any other id counts as a touch.
void Input::InjectPointer(PointerId id, PointerPhase phase, Vec2 positionPixels)
{
    Queued q;
    q.type = Queued::Type::Pointer;
    q.pointer = PointerEvent{id, phase, positionPixels, id != k_mousePointer};
    Queue(q);
}

// The controller number need not belong to a connected device; ApplyController creates an entry
// for an unknown one.
void Input::InjectControllerButton(ControllerButton button, bool down, int controller)
{
    Queued q;
    q.type = Queued::Type::ControllerButton;
    q.a = controller;
    q.b = static_cast<int>(button);
    q.down = down;
    Queue(q);
}

void Input::InjectWheel(Vec2 steps)
{
    Queued q;
    q.type = Queued::Type::Wheel;
    q.vec = steps;
    Queue(q);
}

void Input::Queue(const Queued& event)
{
    m_impl->queue.push_back(event);
}

void Input::OnInput()
{
    // Handlers may inject more events; those wait for the next frame.
    std::vector<Queued> events;
    // Swapping empties the queue before any handler runs, so an event injected by a handler cannot
    // invalidate the loop below.
    events.swap(m_impl->queue);
    for (const Queued& event : events)
    {
        Apply(event);
    }
}

// Ends the edges and the wheel sum but leaves held state alone. Call it after the frame's readers:
// earlier they would miss presses, and without it GetKeyDown would stay true in later frames.
void Input::OnFrameEnd()
{
    m_keyDown.reset();
    m_keyUp.reset();
    for (VirtualButton& button : m_virtual)
    {
        button.down = false;
        button.up = false;
    }
    m_wheel = {};
}

void Input::Apply(const Queued& event)
{
    switch (event.type)
    {
    case Queued::Type::Key:
        ApplyKey(static_cast<Key>(event.a), event.down);
        break;
    case Queued::Type::Pointer:
        ApplyPointer(event.pointer);
        break;
    case Queued::Type::ControllerButton:
        ApplyController(event.a, event.b, event.down);
        break;
    case Queued::Type::ControllerAxis:
        ApplyAxis(event.a, event.b, event.value);
        break;
    case Queued::Type::ControllerRemoved:
    {
        auto it = m_impl->controllers.find(event.a);
        if (it == m_impl->controllers.end())
        {
            break;
        }
        // Releases whatever is still held, so virtual buttons get their up event, and drops
        // presses a modal layer had taken. This has to precede the erase, because ApplyController
        // would create the entry anew.
        for (int button = 0; button < k_controllerButtonCount; ++button)
        {
            ApplyController(event.a, button, false);
        }
        if (it->second.handle)
        {
            SDL_GameControllerClose(it->second.handle);
            Log(LogSeverity::Log, "game controller disconnected");
        }
        m_impl->controllers.erase(event.a);
        break;
    }
    case Queued::Type::Wheel:
        // Adds up over the frame: two events of one step each read as two steps.
        m_wheel += event.vec;
        m_lastKind = InputKind::Mouse;
        break;
    }
}

// Keeps the layers sorted from highest to lowest priority. With layers at 10, 5 and 5, a new one
// at 5 goes in second place, directly after the 10. The returned id is what RemoveModalPresses
// takes.
int Input::AddModalPresses(std::function<bool(InputBinding)> take, int priority)
{
    const int id = m_nextModalId++;
    // Before the first lower layer, so that among equals the newest comes first.
    const auto at = std::find_if(m_modal.begin(), m_modal.end(),
                                 [priority](const ModalLayer& layer) { return layer.priority <= priority; });
    m_modal.insert(at, ModalLayer{id, priority, std::move(take)});
    return id;
}

void Input::RemoveModalPresses(int id)
{
    std::erase_if(m_modal, [id](const ModalLayer& layer) { return layer.id == id; });
}

// Asks the layers from highest priority down and stops at the first that takes the press; lower
// ones are not asked. A layer with an empty function takes nothing.
bool Input::ModalTakes(InputBinding press) const
{
    return std::any_of(m_modal.begin(), m_modal.end(),
                       [press](const ModalLayer& layer) { return layer.take && layer.take(press); });
}

// Applies one key change. A press and release within one frame leave both edges set while the key
// is no longer held, so GetKeyDown still reports a tap that GetKey misses.
void Input::ApplyKey(Key key, bool down)
{
    const auto code = static_cast<std::size_t>(key);
    // Zero is SDL's unknown scancode. A negative key becomes a huge unsigned value in the cast and
    // fails the upper bound.
    if (code == 0 || code >= static_cast<std::size_t>(k_keyCount))
    {
        return;
    }
    // A taken key was not marked held, so its release is swallowed here too; otherwise handlers
    // would see half a press.
    if (m_keyTaken[code])
    {
        m_keyTaken[code] = down; // the layer's press ends with its release
        return;
    }
    // Only a fresh press is offered. A key already held when a layer is added stays an ordinary
    // key, and its release is still reported.
    if (down && !m_keyHeld[code] && ModalTakes(InputBinding::Of(key)))
    {
        m_lastKind = InputKind::Keyboard;
        m_keyTaken[code] = true;
        return;
    }
    // Nothing changed: a second down, or an up with no press before it, raises no event.
    if (m_keyHeld[code] == down)
    {
        return;
    }
    m_keyHeld[code] = down;
    if (down)
    {
        m_lastKind = InputKind::Keyboard;
    }
    (down ? m_keyDown : m_keyUp)[code] = true;
    // State is updated before the handlers run, so one that polls GetKey sees the new value. Key
    // handlers run before those of the virtual buttons bound to the key.
    m_keyEvents.Invoke("key event", KeyEvent{key, down});
    RefreshVirtual(InputBinding::Of(key));
}

// Updates the list of pressed pointers and then raises the event. The mouse position is recorded
// even for a hover, which itself raises nothing because the mouse is in the list only while its
// button is down.
void Input::ApplyPointer(const PointerEvent& event)
{
    auto it = std::find_if(m_pointers.begin(), m_pointers.end(),
                           [&](const Pointer& p) { return p.id == event.id; });
    if (!event.touch)
    {
        // A hover counts only when the mouse really moved: SDL repeats the position after warps.
        if (event.phase != PointerPhase::Move || event.position.x != m_mousePosition.x ||
            event.position.y != m_mousePosition.y)
        {
            m_lastKind = InputKind::Mouse;
        }
        m_mousePosition = event.position;
    }
    else if (event.phase == PointerPhase::Down)
    {
        m_lastKind = InputKind::Touch;
    }
    switch (event.phase)
    {
    case PointerPhase::Down:
        if (it != m_pointers.end())
        {
            return; // a second down without an up: the pointer is already down
        }
        // The first position stays where the pointer went down; moves change only the second.
        m_pointers.push_back({event.id, event.position, event.position, event.touch});
        // Only the mouse sets this flag, and the matching line under Up lets only a mouse release
        // clear it; a finger leaves it as it was.
        m_mouseHeld = m_mouseHeld || !event.touch;
        break;
    case PointerPhase::Move:
        if (it == m_pointers.end())
        {
            return; // mouse hovering, or a finger that was never down
        }
        it->position = event.position;
        break;
    case PointerPhase::Up:
        if (it == m_pointers.end())
        {
            return;
        }
        m_pointers.erase(it);
        m_mouseHeld = m_mouseHeld && event.touch;
        break;
    }
    // Raised after the list changed: during an Up event the pointer is already gone, so TouchCount
    // no longer includes that finger.
    m_pointerEvents.Invoke("pointer event", event);
}

// Applies one button or stick direction of one controller, following the same steps as ApplyKey.
// It has no event of its own: handlers learn of the change through virtual buttons.
void Input::ApplyController(int controller, int button, bool down)
{
    if (button < 0 || button >= k_controllerButtonCount)
    {
        return;
    }
    // Indexing creates the entry if missing, which lets injected presses work with no device
    // attached.
    auto& held = m_impl->controllers[controller].held;
    // Taken presses are remembered per controller, so the same button on a second controller is
    // still offered to the layers.
    const std::pair<int, int> which{controller, button};
    if (const auto taken = std::find(m_buttonsTaken.begin(), m_buttonsTaken.end(), which);
        taken != m_buttonsTaken.end())
    {
        if (!down)
        {
            m_buttonsTaken.erase(taken);
        }
        return;
    }
    if (down && !held[static_cast<std::size_t>(button)] &&
        ModalTakes(InputBinding::Of(static_cast<ControllerButton>(button))))
    {
        m_lastKind = InputKind::Controller;
        m_buttonsTaken.push_back(which);
        return;
    }
    if (held[static_cast<std::size_t>(button)] == down)
    {
        return;
    }
    held[static_cast<std::size_t>(button)] = down;
    if (down)
    {
        m_lastKind = InputKind::Controller;
    }
    RefreshVirtual(InputBinding::Of(static_cast<ControllerButton>(button)));
}

// Turns the left stick into four buttons; other axes are ignored. Each axis value updates both of
// its directions, so x = -0.6 gives StickLeft a travel of 0.6, a press, and StickRight -0.6, a
// release.
void Input::ApplyAxis(int controller, int axis, float value)
{
    ControllerButton negative;
    ControllerButton positive;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    {
        negative = ControllerButton::StickLeft;
        positive = ControllerButton::StickRight;
    }
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
    {
        negative = ControllerButton::StickUp; // SDL's y axis grows downwards
        positive = ControllerButton::StickDown;
    }
    else
    {
        return;
    }
    const auto& held = m_impl->controllers[controller].held;
    auto update = [&](ControllerButton button, float travel)
    {
        const bool wasHeld = held[static_cast<std::size_t>(button)];
        const bool nowHeld = wasHeld ? travel > k_stickRelease : travel > k_stickPress;
        // Called even when nothing changed; ApplyController ignores a repeat of the current state.
        ApplyController(controller, static_cast<int>(button), nowHeld);
    };
    // The negative side goes first. When the stick jumps from right to left in one event, left is
    // pressed before right is released, so a virtual button bound to both stays held without an
    // event.
    update(negative, -value);
    update(positive, value);
}

bool Input::BindingHeld(InputBinding binding) const
{
    if (binding.kind == InputBinding::Kind::Key)
    {
        return binding.code > 0 && binding.code < k_keyCount &&
               m_keyHeld[static_cast<std::size_t>(binding.code)];
    }
    if (binding.code < 0 || binding.code >= k_controllerButtonCount)
    {
        return false;
    }
    // Any controller will do: bindings name a button, not a player.
    return std::any_of(m_impl->controllers.begin(), m_impl->controllers.end(),
                       [&](const auto& c) { return c.second.held[static_cast<std::size_t>(binding.code)]; });
}

// Recomputes the virtual buttons bound to `changed`. A button is held while at least one binding
// is: with two bound keys, pressing the second or releasing the first raises nothing, and only the
// last release gives the up event.
void Input::RefreshVirtual(InputBinding changed)
{
    // Goes by index and checks the size each round, because a handler may change the list during
    // the loop; `button` must not be used after the Invoke.
    for (std::size_t i = 0; i < m_virtual.size(); ++i)
    {
        VirtualButton& button = m_virtual[i];
        if (std::find(button.bindings.begin(), button.bindings.end(), changed) == button.bindings.end())
        {
            continue;
        }
        const bool held = std::any_of(button.bindings.begin(), button.bindings.end(),
                                      [&](InputBinding b) { return BindingHeld(b); });
        if (held == button.held)
        {
            continue;
        }
        button.held = held;
        (held ? button.down : button.up) = true;
        // Copy the name: a handler may rebind and so reallocate the list.
        const std::string name = button.name;
        m_virtualEvents.Invoke("virtual button event", VirtualButtonEvent{name, held});
    }
}

bool Input::GetKey(Key key) const
{
    const auto code = static_cast<std::size_t>(key);
    return code < static_cast<std::size_t>(k_keyCount) && m_keyHeld[code];
}

bool Input::GetKeyDown(Key key) const
{
    const auto code = static_cast<std::size_t>(key);
    return code < static_cast<std::size_t>(k_keyCount) && m_keyDown[code];
}

bool Input::GetKeyUp(Key key) const
{
    const auto code = static_cast<std::size_t>(key);
    return code < static_cast<std::size_t>(k_keyCount) && m_keyUp[code];
}

// The pointer is good only until the list of virtual buttons next grows or is cleared. Null means
// no such name, which the GetButton methods report as not pressed.
const Input::VirtualButton* Input::FindVirtual(std::string_view name) const
{
    for (const VirtualButton& button : m_virtual)
    {
        if (button.name == name)
        {
            return &button;
        }
    }
    return nullptr;
}

bool Input::GetButton(std::string_view name) const
{
    const VirtualButton* button = FindVirtual(name);
    return button && button->held;
}

bool Input::GetButtonDown(std::string_view name) const
{
    const VirtualButton* button = FindVirtual(name);
    return button && button->down;
}

bool Input::GetButtonUp(std::string_view name) const
{
    const VirtualButton* button = FindVirtual(name);
    return button && button->up;
}

bool Input::GetControllerButton(ControllerButton button) const
{
    return BindingHeld(InputBinding::Of(button));
}

int Input::TouchCount() const
{
    return static_cast<int>(
        std::count_if(m_pointers.begin(), m_pointers.end(), [](const Pointer& p) { return p.touch; }));
}

// Replaces the whole binding list of a button, creating the button if the name is new. An empty
// list is allowed and leaves it never held.
void Input::SetBindings(const std::string& name, std::vector<InputBinding> bindings)
{
    auto it = std::find_if(m_virtual.begin(), m_virtual.end(),
                           [&](const VirtualButton& b) { return b.name == name; });
    if (it == m_virtual.end())
    {
        m_virtual.push_back({name, {}, false, false, false});
        it = m_virtual.end() - 1;
    }
    it->bindings = std::move(bindings);
    // Changes with every rebinding, so comparing it with a remembered value shows whether bindings
    // were touched.
    ++m_bindingsRevision;
    // A button whose new keys are already held counts as held, without an event.
    it->held =
        std::any_of(it->bindings.begin(), it->bindings.end(), [&](InputBinding b) { return BindingHeld(b); });
}

// Null for an unknown name, as opposed to an empty list for a button with nothing bound. The
// pointer refers to live data and should not be kept across a rebinding.
const std::vector<InputBinding>* Input::Bindings(std::string_view name) const
{
    const VirtualButton* button = FindVirtual(name);
    return button ? &button->bindings : nullptr;
}

std::vector<std::string> Input::VirtualButtonNames() const
{
    std::vector<std::string> names;
    for (const VirtualButton& button : m_virtual)
    {
        names.push_back(button.name);
    }
    return names;
}

// Drops all virtual buttons, including names the defaults do not have, along with their edges; a
// button held at that moment gets no up event from the clearing.
void Input::ResetBindings()
{
    m_virtual.clear();
    ++m_bindingsRevision;
    InputBindings::Defaults().ApplyTo(*this);
}

// Reads an object such as {"Name": ["key", "key"]} and rebinds each button it names; buttons it
// leaves out keep their bindings. Throws std::runtime_error, with `source` in the message, on
// malformed input.
void Input::LoadBindings(std::string_view json, std::string_view source)
{
    const std::string where = std::string("input bindings ") + std::string(source);
    nlohmann::json doc;
    try
    {
        doc = nlohmann::json::parse(json);
    }
    catch (const nlohmann::json::parse_error& e)
    {
        throw std::runtime_error(where + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object())
    {
        throw std::runtime_error(where + ": expected an object of button name to a list of key names");
    }
    // Everything is collected here first and applied only after the last entry has passed, so an
    // error in a later entry leaves the current bindings untouched.
    std::vector<std::pair<std::string, std::vector<InputBinding>>> parsed;
    for (const auto& [name, list] : doc.items())
    {
        const std::string entry = where + ": entry \"" + name + "\"";
        if (name.empty())
        {
            throw std::runtime_error(where + ": a button name is empty");
        }
        if (!list.is_array())
        {
            throw std::runtime_error(entry + ": expected a list of key names");
        }
        std::vector<InputBinding> bindings;
        for (const auto& item : list)
        {
            if (!item.is_string())
            {
                throw std::runtime_error(entry + ": expected key names as strings, found " + item.dump());
            }
            const std::string keyName = item.get<std::string>();
            // Key names are tried before controller button names, so a name known to both would
            // mean the key.
            if (auto key = KeyFromName(keyName))
            {
                bindings.push_back(InputBinding::Of(*key));
            }
            else if (auto button = ControllerButtonFromName(keyName))
            {
                bindings.push_back(InputBinding::Of(*button));
            }
            else
            {
                throw std::runtime_error(entry + ": unknown key name \"" + keyName + "\"");
            }
        }
        parsed.emplace_back(name, std::move(bindings));
    }
    for (auto& [name, bindings] : parsed)
    {
        SetBindings(name, std::move(bindings));
    }
}

} // namespace engine
