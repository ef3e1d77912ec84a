#pragma once

#include "engine/core/Routine.h"
#include "framework/runtime/IFrameTicker.h"
#include "framework/runtime/ITicker.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace engine
{
class Time;
class World;
} // namespace engine

namespace framework
{

class CoroutinesRunner;

/// The framework's routine helpers: a registry of the routines started through Run(), hosted by the
/// one CoroutinesRunner; RunSync() to hand work to the main thread; and factories of routines.
/// Factories only build: nothing runs until the routine is started with Run() (or any behaviour's
/// StartCoroutine) or yielded by another routine. Their arguments are copied into the routine; a
/// ticker passed by pointer is not owned and must outlive it. Empty callbacks count as absent.
/// Helpers that take a ticker measure time on it (a paused ticker holds their clock); without one,
/// on the engine's scaled time since start. Main thread only, except RunSync().
class Cor
{
public:
    Cor() = delete;

    /// Empties the registry and keeps the World's one CoroutinesRunner (inactive ones included) and
    /// the World's clock. Call once the first scene has loaded, before its first frame.
    static void Reset(engine::World& world);

    /// Starts `coroutine` on the runner; its first step runs before this returns. It is in the
    /// registry from its first step until it ends or is stopped. Does nothing for a null routine or
    /// a destroyed runner; logs an error when Reset() found no runner.
    static void Run(engine::Routine coroutine);
    /// Removes `coroutine` from the registry and stops it on the runner. Null and a destroyed
    /// runner do nothing.
    static void Stop(const engine::Routine& coroutine);
    /// True while `coroutine` is in the registry.
    static bool IsRunning(const engine::Routine& coroutine);
    /// Entries in the registry (a routine started twice counts twice).
    static std::size_t GetRunningCoroutinesCount();
    /// Queues `action` to run on the main thread in the runner's next Update. Any thread. Dropped
    /// once the runner is destroyed.
    static void RunSync(std::function<void()> action);

    /// Runs `action` in its first step and ends.
    static engine::Routine Action(std::function<void()> action);
    /// Waits one frame, then `framesNum` more frames, then (with `endOfFrame`) until the end of
    /// that frame, and runs `action`. Started in frame N with (false, 1), `action` runs in N + 2.
    static engine::Routine WaitNextFrame(std::function<void()> action, bool endOfFrame = false,
                                         unsigned framesNum = 1);
    /// Runs `onStart`, then `onDelay` once `delay` seconds have passed on the time source, testing
    /// every `delay` seconds of scaled time; `onBreak` returning true at a test ends it silently.
    static engine::Routine Delay(float delay, ITicker* ticker, std::function<void()> onDelay,
                                 std::function<bool()> onBreak = {}, std::function<void()> onStart = {});
    /// Waits to the end of each frame while `predicate` holds (and, with `seconds`, at most that
    /// long on the time source), then runs `action`. After each wait `onBreak` returning true ends
    /// it without `action`. No `predicate`: ends at once.
    static engine::Routine WaitWhile(std::function<bool()> predicate, std::function<void()> action,
                                     std::function<bool()> onBreak = {}, std::optional<float> seconds = {},
                                     ITicker* ticker = nullptr);
    /// Runs `action` in passes while `predicate` holds, then `finishAction`. Passes are skipped
    /// while `pause` returns true (then it waits a frame). With `waitEndOfFrame` it waits the
    /// ticker's DeltaTime (FixedDeltaTime with `fixedUpdate`) in real seconds after each pass, and
    /// needs a ticker; without, all passes run in one step. No `action` or `predicate`: ends at once.
    static engine::Routine DoWhile(std::function<bool()> predicate, std::function<void()> action,
                                   std::function<void()> finishAction, IFrameTicker* ticker,
                                   std::function<bool()> pause = {}, bool waitEndOfFrame = false,
                                   bool fixedUpdate = false);
    /// Runs `action` at once and then every `repeatDelta` seconds of scaled time while less than
    /// `repeatTime` seconds have passed on `ticker` (required) and `doStop` is not true; then
    /// `onFinish`. No `action`: ends at once.
    static engine::Routine Repeat(std::function<void()> action, float repeatDelta, float repeatTime,
                                  ITicker* ticker, std::function<bool()> doStop = {},
                                  std::function<void()> onFinish = {});
    /// Reports values from `from` to `to` over `time` seconds to `onProgress`, each mapped by
    /// `progressFormula` if given, once per end of frame (per physics step with `fixedUpdate`),
    /// holding while `ticker` is paused, and finally `to` unless `breakPredicate` stopped it. Then
    /// `onFinish` and `onFinishEx(broken, broken ? last reported value : to)`. No `onProgress`:
    /// ends at once, calling nothing.
    static engine::Routine Lerp(IFrameTicker* ticker, float time, float from, float to,
                                std::function<void(float)> onProgress, std::function<void()> onFinish = {},
                                std::function<bool()> breakPredicate = {},
                                std::function<float(float)> progressFormula = {}, bool fixedUpdate = false,
                                std::function<void(bool, float)> onFinishEx = {});

private:
    friend class CoroutinesRunner;

    struct Registration
    {
        engine::Routine routine;
        std::uint64_t id;
    };

    /// Called by the runner when the engine destroys it (`released` false) and when its memory goes
    /// (`released` true).
    static void ForgetRunner(const CoroutinesRunner& runner, bool released);
    /// Registers `routine` under `id`, runs it nested, and leaves the registry however it ends.
    static engine::Routine Facade(engine::Routine routine, std::uint64_t id);
    static void Unregister(std::uint64_t id);
    /// The clock of the World given to Reset(); null (after logging for `who`) without one. Read
    /// once per routine, in its first step.
    static const engine::Time* EngineClock(const char* who);

    static CoroutinesRunner* _coroutineRunner;
    static std::vector<Registration> RunningCoroutines;
    static bool s_runnerDestroyed;
    static engine::World* s_world;
    /// The runner whose World gave s_world; compared by address only.
    static const CoroutinesRunner* s_clockRunner;
    static std::uint64_t s_nextId;
    /// Guards _coroutineRunner against RunSync from other threads.
    static std::mutex s_runnerLock;
};

} // namespace framework
