#include "framework/runtime/CoroutinesRunner.h"

#include "base/Dbg.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/runtime/Cor.h"

namespace framework
{

CoroutinesRunner::~CoroutinesRunner()
{
    // A runner that never woke gets no OnDestroy; Cor must still stop pointing at it.
    Cor::ForgetRunner(*this, true);
}

CoroutinesRunner& CoroutinesRunner::CreateHost(engine::World& world)
{
    if (CoroutinesRunner* existing = world.FindObjectOfType<CoroutinesRunner>(true))
    {
        Dbg::LogWarning("CoroutinesRunner::CreateHost: a runner exists already on '" +
                        existing->gameObject().Name() + "'; create the host once, in the start-up scene");
        return *existing;
    }
    engine::GameObject& host = world.CreateGameObject(k_hostName);
    CoroutinesRunner& runner = host.AddComponent<CoroutinesRunner>();
    world.DontDestroyOnLoad(host);
    return runner;
}

void CoroutinesRunner::Enqueue(std::function<void()> action)
{
    {
        std::lock_guard lock(m_actionsLock);
        Actions.push_back(std::move(action));
    }
    mustRun.store(true, std::memory_order_release);
}

void CoroutinesRunner::Update()
{
    if (!mustRun.load(std::memory_order_acquire))
    {
        return;
    }
    std::vector<std::function<void()>> batch;
    {
        // Cleared together with the take, so that an action queued while the batch runs is not
        // left waiting behind a cleared flag.
        std::lock_guard lock(m_actionsLock);
        batch.swap(Actions);
        mustRun.store(false, std::memory_order_release);
    }
    for (const auto& action : batch)
    {
        if (!action)
        {
            continue;
        }
        try
        {
            action();
        }
        catch (const std::exception& e)
        {
            Dbg::LogError(e);
            return;
        }
        catch (...)
        {
            Dbg::LogError(std::current_exception());
            return;
        }
    }
}

void CoroutinesRunner::OnDestroy()
{
    isDestroyed = true;
    Cor::ForgetRunner(*this, false);
}

} // namespace framework
