#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine
{

class Behaviour;

/// The running engine as its objects see it: clocks, random numbers, scenes and their objects,
/// routines and the frame. Main thread only.
///
/// Frame order (RunFrame): a load requested earlier takes effect; input (systems); Start of new
/// behaviours; fixed steps while the accumulator holds one (per step: FixedUpdate, routines
/// waiting for a step, physics and triggers through the systems); Start of behaviours added
/// since; Update; routines waiting for a frame or seconds; LateUpdate; rendering (systems);
/// routines waiting for the end of the frame; due destructions; systems' frame end.
class World
{
public:
    explicit World(std::uint32_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Random& random() { return m_random; }
    SceneManager& scenes() { return m_scenes; }
    RoutineScheduler& routines() { return m_routines; }
    /// The scene of the objects that survive loads.
    Scene& persistentScene() { return *m_persistent; }

    /// Runs one frame that took `unscaledDeltaTime` seconds of real time.
    void RunFrame(double unscaledDeltaTime);
    /// Makes a pending load take effect now, outside a frame (start-up loads the first scene so).
    void ApplyPendingLoad();

    /// Creates an object in the scene being built, else the active scene, else the persistent scene.
    GameObject& CreateGameObject(std::string name);
    /// Creates an object in `scene`.
    GameObject& CreateGameObjectIn(Scene& scene, std::string name);
    /// Destroys every object of every scene (OnDisable, OnDestroy) and frees them; the World
    /// does this when it dies. Call it first when systems must see their components go.
    void Shutdown();
    /// Destroys at the end of this frame, or once `delaySeconds` of scaled time have passed.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    /// Destroys now: OnDisable and OnDestroy run before this returns; memory goes at the frame's end.
    void DestroyImmediate(GameObject& object);
    /// Moves a root object (with its children) to the persistent scene. Children cannot be moved alone.
    void DontDestroyOnLoad(GameObject& object);

    /// Look-ups over the active and the persistent scene. Active objects only unless includeInactive.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        T* found = nullptr;
        ForEachObject(includeInactive,
                      [&](GameObject& o)
                      {
                          found = o.GetComponent<T>();
                          return found != nullptr;
                      });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        ForEachObject(includeInactive,
                      [&](GameObject& o)
                      {
                          for (T* t : o.GetComponents<T>())
                          {
                              found.push_back(t);
                          }
                          return false;
                      });
        return found;
    }
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    /// Application suspended or resumed, focus gained or lost: sent to every live behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    /// Systems are not owned; remove them before they die. Not during a frame.
    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    /// Engine subsystems reachable from objects (the physics world, the renderer). Not owned.
    template <class T> void SetService(T* service) { m_services[typeid(T)] = service; }
    template <class T> T* Service() const
    {
        auto it = m_services.find(typeid(T));
        return it == m_services.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// Calls `call` as hook `hook` of `behaviour`: an exception is logged at error level with
    /// the behaviour's type, the hook and the object's name, and does not escape. Subsystems
    /// (physics triggers, buttons, animation events) deliver their calls through this.
    template <class F> void Invoke(Behaviour& behaviour, const char* hook, F&& call)
    {
        try
        {
            call();
        }
        catch (const std::exception& e)
        {
            LogHookException(behaviour, hook, e.what());
        }
        catch (...)
        {
            LogHookException(behaviour, hook, "unknown exception");
        }
    }

    /// Number of live behaviours registered for calls; for tests and diagnostics.
    std::size_t BehaviourCount() const;
    /// Behaviours waiting for their Start call: those that became active and enabled since the
    /// last start pass (a behaviour of an inactive object joins when its object is activated).
    std::size_t PendingStartCount() const { return m_startQueue.size(); }

    // Used by GameObject and Behaviour.
    void OnComponentAttached(GameObject& object, Component& component);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);

private:
    template <class F> bool ForEachObject(bool includeInactive, F&& visit) const
    {
        for (Scene* scene : {m_scenes.ActiveScene(), m_persistent.get()})
        {
            if (!scene)
            {
                continue;
            }
            for (const auto& object : scene->Objects())
            {
                if (object->IsAlive() && (includeInactive || object->ActiveInHierarchy()) && visit(*object))
                {
                    return true;
                }
            }
        }
        return false;
    }

    template <class F> void Call(Behaviour& behaviour, const char* hook, F&& call)
    {
        Invoke(behaviour, hook, call);
    }
    void LogHookException(Behaviour& behaviour, const char* hook, const char* what);
    void Wake(Behaviour& behaviour);
    void RaiseEnable(Behaviour& behaviour);
    void RaiseDisable(Behaviour& behaviour);
    void MergeAdded();
    void RunStarts();
    void QueueStart(Behaviour& behaviour);
    template <class F> void ForEachRunnable(const char* hook, unsigned skipBit, F&& call);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDelayedDestroys();
    void FreeDestroyed();
    void UnloadActiveScene();

    Time m_time;
    Random m_random;
    SceneManager m_scenes;
    RoutineScheduler m_routines{m_time};
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_activeScene;
    Scene* m_building = nullptr;
    std::vector<Behaviour*> m_awakeAfterBuild;

    std::vector<Behaviour*>
        m_behaviours; ///< sorted by (order, sequence); dead entries skipped, compacted at frame end
    std::vector<Behaviour*> m_added;                ///< joined at the next pass
    std::vector<Behaviour*> m_startQueue;           ///< behaviours made or enabled since the last start pass
    std::vector<Behaviour*>* m_startPass = nullptr; ///< the start pass running, if any
    std::size_t m_startPassAt = 0;
    std::uint64_t m_startPassSequence = 0; ///< behaviours made before the pass began are below it
    std::uint64_t m_nextSequence = 1;

    struct DelayedDestroy
    {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> m_delayed;
    std::vector<std::unique_ptr<GameObject>> m_graveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    std::vector<std::unique_ptr<Scene>> m_sceneGraveyard;
    std::vector<Ref<Component>> m_componentDestroys;
    Scene* m_unloading = nullptr;
    bool m_walking = false;

    std::vector<FrameSystem*> m_systems;
    std::unordered_map<std::type_index, void*> m_services;
};

} // namespace engine
