#pragma once

#include "engine/core/Behaviour.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine
{
class World;
}

namespace framework
{

/// The long-lived behaviour that hosts the routines started through Cor and, once per frame in its
/// Update, runs the actions that Cor::RunSync queued from any thread. There is one, on the start-up
/// scene's "CoroutinesRunner" object, which survives scene loads.
class CoroutinesRunner : public engine::Behaviour
{
public:
    static constexpr const char* k_hostName = "CoroutinesRunner";

    ~CoroutinesRunner() override;

    /// Creates the "CoroutinesRunner" object with its runner in the scene being built (else the
    /// active one) and marks it to survive loads. The start-up scene calls this once; a second call
    /// logs a warning and returns the runner that exists. Owned by its object.
    static CoroutinesRunner& CreateHost(engine::World& world);

    /// Set when the engine destroyed the runner; Cor then neither starts nor stops routines.
    bool IsDestroyed() const { return isDestroyed; }

    /// Queues `action` for the next Update; any thread.
    void Enqueue(std::function<void()> action);

    /// Runs the queued actions in order (empty ones skipped). A throwing action is logged at error
    /// level and the rest of its batch is dropped; actions queued meanwhile wait for the next frame.
    void Update() override;
    void OnDestroy() override;

private:
    bool isDestroyed = false;
    /// The queue holds work; lets Update skip the lock when there is none.
    std::atomic<bool> mustRun{false};
    std::vector<std::function<void()>> Actions;
    std::mutex m_actionsLock;
};

} // namespace framework
