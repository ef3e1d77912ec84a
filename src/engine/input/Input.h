#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/input/EventList.h"
#include "engine/input/Keys.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace engine
{

/// Identifies a pointer: the mouse is k_mousePointer, fingers carry their touch id (>= 0).
using PointerId = std::int64_t;
constexpr PointerId k_mousePointer = -1;

enum class PointerPhase
{
    Down,
    Move,
    Up,
};

/// A pointer went down, moved while down, or went up. Positions are output pixels (x right, y down).
struct PointerEvent
{
    PointerId id = k_mousePointer;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
    bool touch = false;
};

/// A pointer that is down now.
struct Pointer
{
    PointerId id = k_mousePointer;
    Vec2 position;      ///< output pixels
    Vec2 pressPosition; ///< where it went down, output pixels
    bool touch = false;
};

/// A key went down (`pressed`) or up. Key repeats are not events.
struct KeyEvent
{
    Key key = Key::Unknown;
    bool pressed = false;
};

/// The kind of device the player used last: what the game shows hints and controls for.
enum class InputKind
{
    None,       ///< nothing yet
    Keyboard,   ///< a key went down
    Controller, ///< a controller button went down or a stick was pushed
    Mouse,      ///< the mouse moved, clicked or scrolled
    Touch,      ///< a finger went down
};

/// A named virtual button went down (its first bound key or controller button went down) or up
/// (its last one went up).
struct VirtualButtonEvent
{
    const std::string& name;
    bool pressed;
};

/// What a virtual button is bound to: a key or a controller button (of any controller).
struct InputBinding
{
    enum class Kind
    {
        Key,
        Controller,
    };
    Kind kind = Kind::Key;
    int code = 0; ///< Key or ControllerButton value

    static InputBinding Of(Key key) { return {Kind::Key, static_cast<int>(key)}; }
    static InputBinding Of(ControllerButton button) { return {Kind::Controller, static_cast<int>(button)}; }
    bool operator==(const InputBinding&) const = default;
};

/// Keyboard, mouse, touch and game controllers, turned into per-frame states and events.
///
/// The Application forwards every SDL event to HandleEvent (tests call the Inject calls instead);
/// events are queued there and take effect in OnInput, which the World runs early in the frame:
/// states change and subscribers are called in the order the events arrived. Edge states
/// (pressed or released this frame, the wheel) are cleared in OnFrameEnd. Main thread only.
///
/// Virtual buttons: named buttons bound to keys and controller buttons. Defaults: "Left" A or
/// Left, D-pad left, stick left; "Right" D or Right, D-pad right, stick right; "Jump" W or Up,
/// pad A; "Kick" K or S, pad X; "OverHead" L, pad Y; "Start" Space, Enter or keypad Enter, pad
/// Start; "Back" Escape, pad B or Back.
class Input : public FrameSystem
{
public:
    /// `useControllers`: initialises SDL's game-controller subsystem (quit again by the destructor)
    /// and opens controllers as they are added. Off for headless runs and tests.
    explicit Input(bool useControllers = false);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Queues an SDL event (keys, mouse, fingers, controllers); others are ignored. Mouse events
    /// that SDL synthesises from touches, and touches synthesised from the mouse, are dropped so
    /// each contact counts once. A window size change updates the output size at once.
    void HandleEvent(const SDL_Event& event);
    /// Size of the output in pixels; finger positions (normalised by SDL) are scaled by it. When
    /// `windowSize` (the window in SDL's mouse coordinates) is given and differs, mouse positions
    /// are scaled from it to the output (high-DPI windows).
    void SetOutputSize(Vec2 outputPixels, Vec2 windowSize = {});
    /// Output size in pixels as last set; zero before.
    Vec2 OutputSize() const { return m_outputSize; }

    /// Queue the same events HandleEvent would, without SDL (headless runs, tests). Positions are
    /// output pixels; a finger is any id >= 0, the mouse k_mousePointer.
    void InjectKey(Key key, bool down);
    void InjectPointer(PointerId id, PointerPhase phase, Vec2 positionPixels);
    void InjectControllerButton(ControllerButton button, bool down, int controller = 0);
    /// Mouse wheel steps (x right, y away from the user).
    void InjectWheel(Vec2 steps);

    void OnInput() override;
    void OnFrameEnd() override;

    /// Key held now / went down this frame / went up this frame.
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;

    /// Virtual button held now / went down this frame / went up this frame; false for unknown names.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    /// Controller button held on any controller.
    bool GetControllerButton(ControllerButton button) const;

    /// Fingers down now (the mouse does not count).
    int TouchCount() const;
    /// Pointers (fingers and the held left mouse button) down now, in the order they went down.
    const std::vector<Pointer>& Pointers() const { return m_pointers; }
    /// Last mouse position in output pixels, whether or not a button is held.
    Vec2 MousePosition() const { return m_mousePosition; }
    bool MouseHeld() const { return m_mouseHeld; }
    /// Wheel steps of this frame.
    Vec2 MouseWheel() const { return m_wheel; }

    /// The device of the last key or button press, click, touch, scroll or mouse movement; changes
    /// in OnInput, in event order.
    InputKind LastInputKind() const { return m_lastKind; }
    /// True while the last input was a key or a controller: touch controls and the pointer hide.
    bool PlayingWithKeys() const
    {
        return m_lastKind == InputKind::Keyboard || m_lastKind == InputKind::Controller;
    }

    /// How far up a modal layer sits: an overlay over everything (an advertisement) is offered a
    /// press before a panel waiting for the key to bind.
    static constexpr int k_modalCapture = 0;
    static constexpr int k_modalOverlay = 100;

    /// Adds a modal layer over the game: every key or controller button that goes down is offered to
    /// the layers, the highest `priority` first (among equals the one added last); the first whose
    /// `take` returns true keeps the press alone: no key or button state, no virtual button and no
    /// event sees it, nor its release. Keys held before keep working. Returns the layer's id for
    /// RemoveModalPresses. `take` must not add or remove layers.
    int AddModalPresses(std::function<bool(InputBinding)> take, int priority = k_modalCapture);
    /// Ends a layer (an unknown id does nothing).
    void RemoveModalPresses(int id);

    /// Replaces the bindings of virtual button `name` (creating it); an empty list unbinds it.
    void SetBindings(const std::string& name, std::vector<InputBinding> bindings);
    const std::vector<InputBinding>* Bindings(std::string_view name) const;
    /// Grows with every change of the bindings, so a reader can keep what it made of them.
    unsigned BindingsRevision() const { return m_bindingsRevision; }
    /// Names of the virtual buttons, in the order they were created.
    std::vector<std::string> VirtualButtonNames() const;
    /// Restores the default bindings (and drops other virtual buttons).
    void ResetBindings();
    /// Overrides bindings from a JSON object of name → list of key or controller button names
    /// (KeyName, ControllerButtonName), e.g. {"Jump": ["W", "Up", "PadA"]}; buttons not named
    /// keep theirs. Bad input throws std::runtime_error naming `source`, the entry and the
    /// problem, and changes nothing.
    void LoadBindings(std::string_view json, std::string_view source);

    /// Subscribers, called from OnInput in event order. Remove them before they die.
    EventList<const PointerEvent&>& PointerEvents() { return m_pointerEvents; }
    EventList<const KeyEvent&>& KeyEvents() { return m_keyEvents; }
    EventList<const VirtualButtonEvent&>& VirtualButtonEvents() { return m_virtualEvents; }

private:
    struct Impl;
    struct Queued;
    struct VirtualButton
    {
        std::string name;
        std::vector<InputBinding> bindings;
        bool held = false;
        bool down = false;
        bool up = false;
    };

    void Queue(const Queued& event);
    void Apply(const Queued& event);
    void ApplyKey(Key key, bool down);
    void ApplyPointer(const PointerEvent& event);
    void ApplyController(int controller, int button, bool down);
    void ApplyAxis(int controller, int axis, float value);
    void RefreshVirtual(InputBinding changed);
    bool BindingHeld(InputBinding binding) const;
    const VirtualButton* FindVirtual(std::string_view name) const;

    std::unique_ptr<Impl> m_impl;
    Vec2 m_outputSize;
    Vec2 m_mouseScale{1.0f, 1.0f};
    std::bitset<k_keyCount> m_keyHeld;
    std::bitset<k_keyCount> m_keyDown;
    std::bitset<k_keyCount> m_keyUp;
    std::vector<VirtualButton> m_virtual;
    unsigned m_bindingsRevision = 0;
    std::vector<Pointer> m_pointers;
    Vec2 m_mousePosition;
    bool m_mouseHeld = false;
    Vec2 m_wheel;
    InputKind m_lastKind = InputKind::None;
    struct ModalLayer
    {
        int id = 0;
        int priority = 0;
        std::function<bool(InputBinding)> take;
    };
    /// Whether a modal layer takes `press`.
    bool ModalTakes(InputBinding press) const;
    std::vector<ModalLayer> m_modal; ///< offered in order
    int m_nextModalId = 1;
    std::bitset<k_keyCount> m_keyTaken;              ///< presses the modal layer took, until their release
    std::vector<std::pair<int, int>> m_buttonsTaken; ///< (controller, button) the layer took
    EventList<const PointerEvent&> m_pointerEvents;
    EventList<const KeyEvent&> m_keyEvents;
    EventList<const VirtualButtonEvent&> m_virtualEvents;
};

} // namespace engine
