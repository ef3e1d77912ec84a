#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <variant>

namespace engine
{

struct RoutinePromise;

/// A routine: a C++20 coroutine that yields wait instructions (`co_yield engine::WaitSeconds{1.0f};`).
/// Building one runs nothing; it runs once started (Behaviour::StartCoroutine) or yielded by
/// another running routine, which then waits for it to end. Copies share one coroutine and
/// compare equal; a default-constructed Routine is null.
class Routine
{
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    explicit Routine(std::coroutine_handle<RoutinePromise> handle);

    explicit operator bool() const { return m_state != nullptr; }
    bool operator==(const Routine& other) const { return m_state == other.m_state; }
    /// True when the coroutine has run to its end (or ended with an exception).
    bool Done() const;

private:
    friend class RoutineScheduler;
    struct State
    {
        std::coroutine_handle<RoutinePromise> handle;
        bool running = false; ///< inside resume: guards against re-entry
        ~State();
    };
    std::shared_ptr<State> m_state;
};

/// Wait for the next frame (resumes after the per-frame calls of the next frame).
struct WaitNextFrame
{
};
/// Wait for the end of the current frame (after rendering).
struct WaitEndOfFrame
{
};
/// Wait for the next fixed step (after its per-step calls, before the physics step).
struct WaitFixedStep
{
};
/// Wait this many seconds of scaled game time.
struct WaitSeconds
{
    float seconds = 0.0f;
};
/// Wait this many seconds of real (unscaled) time.
struct WaitRealSeconds
{
    float seconds = 0.0f;
};

using WaitInstruction =
    std::variant<WaitNextFrame, WaitEndOfFrame, WaitFixedStep, WaitSeconds, WaitRealSeconds, Routine>;

struct RoutinePromise
{
    WaitInstruction wait;
    std::exception_ptr exception;

    Routine get_return_object()
    {
        return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(WaitInstruction instruction)
    {
        wait = std::move(instruction);
        return {};
    }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
};

inline Routine::Routine(std::coroutine_handle<RoutinePromise> handle) : m_state(std::make_shared<State>())
{
    m_state->handle = handle;
}

inline Routine::State::~State()
{
    if (handle)
    {
        handle.destroy();
    }
}

inline bool Routine::Done() const
{
    return !m_state || m_state->handle.done();
}

} // namespace engine
