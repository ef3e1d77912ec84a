/*
 * Hosts routines on a single runner and builds the common waiting, repeating and interpolating
 * ones. Reset() supplies the runner and the engine clock and has to come first. Run() wraps a
 * routine in Facade, whose frame holds the registry entry for as long as it lives, and the runner
 * drives that wrapper. The factories are coroutines that check their arguments in their first
 * step, so a bad argument shows up when the routine starts, not when it is built. The registry has
 * no lock and belongs to the main thread; the runner pointer is locked because RunSync() reads it
 * from other threads.
 */
#include "framework/runtime/Cor.h"

#include "base/Dbg.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/runtime/CoroutinesRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace framework
{

CoroutinesRunner* Cor::_coroutineRunner = nullptr;
std::vector<Cor::Registration> Cor::RunningCoroutines;
bool Cor::s_runnerDestroyed = false;
engine::World* Cor::s_world = nullptr;
const CoroutinesRunner* Cor::s_clockRunner = nullptr;
// Reset() does not restart the count, so a guard surviving from before it cannot remove an entry
// made later under the same id.
std::uint64_t Cor::s_nextId = 1;
std::mutex Cor::s_runnerLock;

namespace
{
/// Removes its registry entry when the facade's frame goes, whether the routine ended, was
/// stopped or threw.
struct RegistrationGuard
{
    std::uint64_t id;
    // Cor::Unregister is private; Facade, a member, may take its address and pass it in here.
    void (*unregister)(std::uint64_t);
    ~RegistrationGuard() { unregister(id); }
};

engine::WaitInstruction PauseStep(bool fixedUpdate)
{
    if (fixedUpdate)
    {
        return engine::WaitFixedStep{};
    }
    return engine::WaitEndOfFrame{};
}
} // namespace

void Cor::Reset(engine::World& world)
{
    RunningCoroutines.clear();
    CoroutinesRunner* runner = world.FindObjectOfType<CoroutinesRunner>(true);
    {
        std::lock_guard lock(s_runnerLock);
        _coroutineRunner = runner;
        s_runnerDestroyed = false;
    }
    // Kept even when no runner was found: helpers without a ticker can then still read the time,
    // though Run() refuses to start anything.
    s_world = &world;
    s_clockRunner = runner;
    if (!runner)
    {
        Dbg::LogWarning(
            "Cor::Reset: the loaded scene has no CoroutinesRunner; call CoroutinesRunner::CreateHost "
            "from the start-up scene's builder");
    }
}

// A runner that woke reports twice: from OnDestroy with `released` false, then from its destructor
// with true. The first call ends starting and queueing, the second drops the clock. A runner that
// Reset() has since replaced matches neither pointer and changes nothing.
void Cor::ForgetRunner(const CoroutinesRunner& runner, bool released)
{
    {
        std::lock_guard lock(s_runnerLock);
        if (_coroutineRunner == &runner)
        {
            _coroutineRunner = nullptr;
            s_runnerDestroyed = true;
        }
    }
    if (released && s_clockRunner == &runner)
    {
        // The runner's memory goes when its World frees it or dies: the clock may be gone too.
        s_clockRunner = nullptr;
        s_world = nullptr;
    }
}

void Cor::Run(engine::Routine coroutine)
{
    if (!coroutine || s_runnerDestroyed)
    {
        return;
    }
    if (!_coroutineRunner)
    {
        Dbg::LogError(
            "Cor::Run: no CoroutinesRunner; create it with CoroutinesRunner::CreateHost in the start-up "
            "scene and call Cor::Reset(world) once that scene has loaded");
        return;
    }
    // This only builds the wrapper; the entry is made in Facade's first step, so a routine that
    // ends within that step is already out of the registry when Run() returns.
    _coroutineRunner->StartCoroutine(Facade(std::move(coroutine), s_nextId++));
}

void Cor::Stop(const engine::Routine& coroutine)
{
    if (!coroutine || !_coroutineRunner)
    {
        return;
    }
    // The runner stops every task running the routine, so every entry of it goes.
    std::erase_if(RunningCoroutines, [&](const Registration& r) { return r.routine == coroutine; });
    // As the stopped wrappers' frames go, their guards look for entries erased above, which
    // Unregister tolerates.
    _coroutineRunner->StopCoroutine(coroutine);
}

bool Cor::IsRunning(const engine::Routine& coroutine)
{
    return std::any_of(RunningCoroutines.begin(), RunningCoroutines.end(),
                       [&](const Registration& r) { return r.routine == coroutine; });
}

std::size_t Cor::GetRunningCoroutinesCount()
{
    return RunningCoroutines.size();
}

void Cor::RunSync(std::function<void()> action)
{
    // Held across Enqueue as well: the runner's destructor has to take this lock in ForgetRunner,
    // so the runner cannot die between the test and the call.
    std::lock_guard lock(s_runnerLock);
    if (_coroutineRunner)
    {
        _coroutineRunner->Enqueue(std::move(action));
    }
    else if (!s_runnerDestroyed)
    {
        Dbg::LogError("Cor::RunSync: no CoroutinesRunner, the action is dropped; create it with "
                      "CoroutinesRunner::CreateHost and call Cor::Reset(world)");
    }
}

engine::Routine Cor::Facade(engine::Routine routine, std::uint64_t id)
{
    // Lives in the coroutine frame, so destroying the frame while it is suspended at the co_yield
    // below also runs its destructor.
    RegistrationGuard guard{id, &Cor::Unregister};
    RunningCoroutines.push_back({routine, id});
    co_yield routine;
}

void Cor::Unregister(std::uint64_t id)
{
    auto it = std::find_if(RunningCoroutines.begin(), RunningCoroutines.end(),
                           [id](const Registration& r) { return r.id == id; });
    if (it != RunningCoroutines.end())
    {
        RunningCoroutines.erase(it);
    }
}

const engine::Time* Cor::EngineClock(const char* who)
{
    if (!s_world)
    {
        Dbg::LogError(std::string(who) +
                      ": no engine clock; pass a ticker, or call Cor::Reset(world) once the "
                      "first scene has loaded");
        return nullptr;
    }
    return &s_world->time();
}

engine::Routine Cor::Action(std::function<void()> action)
{
    if (action)
    {
        action();
    }
    co_return;
}

engine::Routine Cor::WaitNextFrame(std::function<void()> action, bool endOfFrame, unsigned framesNum)
{
    // This wait does not count towards `framesNum`: with 0 the action runs in frame N + 1, with 2
    // in N + 3.
    co_yield engine::WaitNextFrame{};
    for (unsigned i = 0; i < framesNum; ++i)
    {
        co_yield engine::WaitNextFrame{};
    }
    if (endOfFrame)
    {
        co_yield engine::WaitEndOfFrame{};
    }
    if (action)
    {
        action();
    }
}

engine::Routine Cor::Delay(float delay, ITicker* ticker, std::function<void()> onDelay,
                           std::function<bool()> onBreak, std::function<void()> onStart)
{
    const engine::Time* engineClock = ticker ? nullptr : EngineClock("Cor::Delay");
    if (!ticker && !engineClock)
    {
        // Without a clock the routine ends before `onStart`, and `onDelay` is not called either.
        co_return;
    }
    // The references stay valid across each co_yield because parameters and locals live in the
    // coroutine frame.
    auto now = [&]
    {
        return ticker ? ticker->Time() : engineClock->TimeSinceStart();
    };
    const float start = now();
    if (onStart)
    {
        onStart();
    }
    // The clocks are floats read from a double clock: after exactly `delay` the sum may round a few
    // units of the last place short, and one more test would wait the whole delay again.
    auto due = [&]
    {
        const float t = now();
        // At t = 100 the slack is about 0.00005 seconds; below t = 1 it stays at about 0.0000005.
        const float slack = 4.0f * std::numeric_limits<float>::epsilon() * std::max(1.0f, std::abs(t));
        return start + delay - t <= slack;
    };
    // A delay of zero or less is due at once, so `onDelay` runs in the first step and `onBreak` is
    // not asked.
    while (!due())
    {
        if (onBreak && onBreak())
        {
            co_return;
        }
        // Waits the full delay again, not the remainder. With start 10 and delay 2, a ticker that
        // stood still for one second reads 11 at the first test, and `onDelay` comes at 13.
        co_yield engine::WaitSeconds{delay};
    }
    if (onDelay)
    {
        onDelay();
    }
}

engine::Routine Cor::WaitWhile(std::function<bool()> predicate, std::function<void()> action,
                               std::function<bool()> onBreak, std::optional<float> seconds, ITicker* ticker)
{
    if (!predicate)
    {
        co_return;
    }
    const engine::Time* engineClock = ticker ? nullptr : EngineClock("Cor::WaitWhile");
    if (!ticker && !engineClock)
    {
        co_return;
    }
    auto now = [&]
    {
        return ticker ? ticker->Time() : engineClock->TimeSinceStart();
    };
    const float start = now();
    auto holds = [&]
    {
        if (!seconds)
        {
            return predicate();
        }
        // Running out of time ends the loop just as a false predicate does, so `action` still
        // runs. With `seconds` at 0 the predicate is asked once and nothing is waited for.
        return predicate() && start + *seconds > now();
    };
    while (holds())
    {
        co_yield engine::WaitEndOfFrame{};
        if (onBreak && onBreak())
        {
            co_return;
        }
    }
    if (action)
    {
        action();
    }
}

engine::Routine Cor::DoWhile(std::function<bool()> predicate, std::function<void()> action,
                             std::function<void()> finishAction, IFrameTicker* ticker,
                             std::function<bool()> pause, bool waitEndOfFrame, bool fixedUpdate)
{
    if (!action || !predicate)
    {
        co_return;
    }
    if (waitEndOfFrame && !ticker)
    {
        Dbg::LogError(
            "Cor::DoWhile: waiting between passes needs a ticker; pass one or clear waitEndOfFrame");
        co_return;
    }
    // Without `waitEndOfFrame` and with no pause the loop never yields, so `action` has to make
    // the predicate false or the step does not return.
    while (predicate())
    {
        if (pause && pause())
        {
            // Skipped pass: test again next frame, not in this step.
            co_yield engine::WaitNextFrame{};
            continue;
        }
        action();
        if (waitEndOfFrame)
        {
            // The step length is read anew after each pass, so the wait follows a changing frame
            // time.
            co_yield engine::WaitRealSeconds{fixedUpdate ? ticker->FixedDeltaTime() : ticker->DeltaTime()};
        }
    }
    if (finishAction)
    {
        finishAction();
    }
}

engine::Routine Cor::Repeat(std::function<void()> action, float repeatDelta, float repeatTime,
                            ITicker* ticker, std::function<bool()> doStop, std::function<void()> onFinish)
{
    if (!action)
    {
        co_return;
    }
    if (!ticker)
    {
        Dbg::LogError("Cor::Repeat: a ticker is required; pass the ticker whose clock limits the repeats");
        co_return;
    }
    const float start = ticker->Time();
    // The limit runs on the ticker but the waits on scaled time, so a paused ticker lets more
    // repeats through. With delta 1 and time 3 the action runs at 0, 1 and 2, and at 3 the test 3
    // > 3 fails. A `repeatTime` of 0 goes straight to `onFinish`.
    while (repeatTime > ticker->Time() - start && !(doStop && doStop()))
    {
        action();
        co_yield engine::WaitSeconds{repeatDelta};
    }
    if (onFinish)
    {
        onFinish();
    }
}

engine::Routine Cor::Lerp(IFrameTicker* ticker, float time, float from, float to,
                          std::function<void(float)> onProgress, std::function<void()> onFinish,
                          std::function<bool()> breakPredicate, std::function<float(float)> progressFormula,
                          bool fixedUpdate, std::function<void(bool, float)> onFinishEx)
{
    if (!onProgress)
    {
        co_return;
    }
    const engine::Time* engineClock = ticker ? nullptr : EngineClock("Cor::Lerp");
    if (!ticker && !engineClock)
    {
        co_return;
    }
    // Inside a physics step the engine's time since start is the physics clock.
    auto clock = [&]
    {
        if (!ticker)
        {
            return engineClock->TimeSinceStart();
        }
        return fixedUpdate ? ticker->FixedTime() : ticker->Time();
    };
    auto paused = [&]
    {
        return ticker && ticker->Pause();
    };
    // Reporting and paused passes share this wait, so a pause does not move the routine to another
    // point of the frame.
    const engine::WaitInstruction step = PauseStep(fixedUpdate);

    const float start = clock();
    bool broken = false;
    float progress = from;
    // A `time` of zero or less skips the loop, which also keeps the division by `time` below away
    // from zero; `to` is then reported straight away.
    while (clock() < start + time)
    {
        // Tested before the pause, so a paused interpolation can still be broken off.
        if (breakPredicate && breakPredicate())
        {
            broken = true;
            break;
        }
        if (paused())
        {
            co_yield step;
            continue;
        }
        // With start 10, time 4 and the clock at 11 this gives 1 - (14 - 11) / 4 = 0.25. The clock
        // is read again after the loop test and may have passed the end, hence the clamp.
        const float t = std::clamp(1.0f - ((start + time) - clock()) / time, 0.0f, 1.0f);
        progress = from + (to - from) * t;
        if (progressFormula)
        {
            // The formula gets the interpolated value, not the fraction: from 0 to 100 at a
            // quarter of the time it is passed 25.
            progress = progressFormula(progress);
        }
        onProgress(progress);
        co_yield step;
    }
    // Asked again because time may run out in the very step in which the predicate turns true;
    // `to` must then not be reported.
    if (breakPredicate && breakPredicate())
    {
        broken = true;
    }
    if (paused())
    {
        co_yield step;
    }
    if (!broken)
    {
        // The last pass in the loop normally falls short of the end, so the end value is reported
        // separately.
        progress = progressFormula ? progressFormula(to) : to;
        onProgress(progress);
        if (paused())
        {
            co_yield step;
        }
    }
    if (onFinish)
    {
        onFinish();
    }
    if (onFinishEx)
    {
        // If the break came before the first report, `progress` is still `from`.
        onFinishEx(broken, broken ? progress : to);
    }
}

} // namespace framework
