/*
 * Runs the frame: it applies a pending scene load, then drives behaviours, routines and systems
 * through fixed steps, update, rendering and cleanup. Behaviours enter through
 * OnComponentAttached, wait in m_added and m_startQueue, and are merged into the sorted
 * m_behaviours between walks. Destruction has two stages: hooks run and things are marked dead
 * first, while their memory waits in the graveyards until FreeDestroyed. Raw pointers held during
 * a frame therefore stay readable after a destroy, and the code relies on this by testing m_dead
 * or IsAlive.
 */
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeName.h"
#include "engine/log/Logger.h"

#include <algorithm>
#include <limits>

namespace engine
{

namespace
{
/// Call order of behaviours: execution order, then creation order.
bool CallsBefore(const Behaviour* a, const Behaviour* b)
{
    // The creation sequence breaks ties, so behaviours with equal keys run in the order they were
    // attached.
    return a->ExecutionOrderKey() != b->ExecutionOrderKey() ? a->ExecutionOrderKey() < b->ExecutionOrderKey()
                                                            : a->CreationSequence() < b->CreationSequence();
}
} // namespace

World::World(std::uint32_t seed)
    : m_random(seed), m_persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1))
{
}

World::~World()
{
    // A second Shutdown finds no active scene and no persistent objects, so calling it earlier by
    // hand is fine.
    Shutdown();
}

void World::Shutdown()
{
    if (m_activeScene)
    {
        UnloadActiveScene();
        m_scenes.m_active = nullptr;
    }
    // Copied because DestroyNow removes objects from the scene's list. Children are in the copy as
    // well; those already destroyed with their parent are skipped by the IsAlive test.
    std::vector<GameObject*> persistent;
    for (const auto& object : m_persistent->Objects())
    {
        persistent.push_back(object.get());
    }
    for (GameObject* object : persistent)
    {
        DestroyNow(*object);
    }
    // Coroutine frames go before the behaviours that own them are freed.
    m_routines.Compact();
    FreeDestroyed();
}

void World::LogHookException(Behaviour& behaviour, const char* hook, const char* what)
{
    // typeid on the reference gives the dynamic type, so the log names the derived behaviour.
    Logger::Default().Write(LogSeverity::Error, "exception in " + TypeName(typeid(behaviour)) + "." + hook +
                                                    " on '" + behaviour.gameObject().Name() + "': " + what);
}

GameObject& World::CreateGameObject(std::string name)
{
    // Objects made by a scene builder go into the scene being built, later ones into the open
    // scene, and those made before the first load into the persistent scene.
    Scene* scene = m_building ? m_building : (m_activeScene ? m_activeScene.get() : m_persistent.get());
    return CreateGameObjectIn(*scene, std::move(name));
}

GameObject& World::CreateGameObjectIn(Scene& scene, std::string name)
{
    auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
    // Taken before the move; the object's address stays the same when its unique_ptr changes
    // hands.
    GameObject& ref = *object;
    scene.m_objects.push_back(std::move(object));
    return ref;
}

void World::OnComponentAttached(GameObject& object, Component& component)
{
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour)
    {
        return;
    }
    behaviour->m_sequence = m_nextSequence++;
    behaviour->m_order = behaviour->ExecutionOrder();
    behaviour->SetBlocked(Behaviour::k_blockInactive, !object.ActiveInHierarchy());
    behaviour->SetBlocked(Behaviour::k_blockDisabled, !behaviour->m_enabled);
    m_added.push_back(behaviour);
    // Queued even when inactive. RunStarts drops a behaviour that cannot start yet, and
    // RaiseEnable queues it again later.
    QueueStart(*behaviour);
    if (&object.scene() == m_building)
    {
        // Awake waits until the builder has returned, so it can find the other objects of the
        // scene.
        m_awakeAfterBuild.push_back(behaviour);
    }
    else if (object.ActiveInHierarchy())
    {
        Wake(*behaviour);
    }
}

void World::Wake(Behaviour& behaviour)
{
    if (behaviour.m_awoken || behaviour.m_dead)
    {
        return;
    }
    // Set before the call, so that activity changes made inside Awake do not wake the behaviour a
    // second time.
    behaviour.m_awoken = true;
    Call(behaviour, "Awake", [&] { behaviour.Awake(); });
    // Tested after Awake, which may have destroyed, disabled or deactivated the behaviour. If
    // Awake already caused OnEnable, RaiseEnable returns at once.
    if (!behaviour.m_dead && behaviour.m_enabled && behaviour.gameObject().ActiveInHierarchy())
    {
        RaiseEnable(behaviour);
    }
}

void World::RaiseEnable(Behaviour& behaviour)
{
    if (behaviour.m_enableRaised)
    {
        return;
    }
    // m_enableRaised pairs the hooks: OnDisable runs only after an OnEnable, and neither runs
    // twice in a row. It is set before the call, so a behaviour that disables itself inside
    // OnEnable still gets its OnDisable.
    behaviour.m_enableRaised = true;
    QueueStart(behaviour);
    Call(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void World::QueueStart(Behaviour& behaviour)
{
    // m_startQueued keeps a behaviour from being queued twice, as attaching and enabling both lead
    // here.
    if (behaviour.m_started || behaviour.m_startQueued || behaviour.m_dead)
    {
        return;
    }
    behaviour.m_startQueued = true;
    // A behaviour that already existed when the running start pass began, enabled by a Start of
    // that pass, starts in the same pass when it comes later in call order.
    if (m_startPass && behaviour.m_sequence < m_startPassSequence &&
        CallsBefore((*m_startPass)[m_startPassAt], &behaviour))
    {
        // The search begins after the current position, so entries already handled do not move and
        // m_startPassAt stays correct.
        auto from = m_startPass->begin() + static_cast<std::ptrdiff_t>(m_startPassAt) + 1;
        m_startPass->insert(std::upper_bound(from, m_startPass->end(), &behaviour, CallsBefore), &behaviour);
        return;
    }
    m_startQueue.push_back(&behaviour);
}

void World::RaiseDisable(Behaviour& behaviour)
{
    if (!behaviour.m_enableRaised)
    {
        return;
    }
    behaviour.m_enableRaised = false;
    Call(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void World::OnActiveChanged(GameObject& object, bool nowActive)
{
    for (Behaviour* behaviour : object.GetComponents<Behaviour>())
    {
        behaviour->SetBlocked(Behaviour::k_blockInactive, !nowActive);
        if (nowActive)
        {
            if (&object.scene() == m_building)
            {
                // Its OnEnable comes from Wake, once ApplyPendingLoad goes through the waiting
                // list.
                continue; // woken after the build
            }
            if (!behaviour->m_awoken)
            {
                Wake(*behaviour);
            }
            else if (behaviour->m_enabled)
            {
                RaiseEnable(*behaviour);
            }
        }
        else
        {
            RaiseDisable(*behaviour);
            // Deactivating the object stops the routines; merely disabling the behaviour, in
            // OnBehaviourEnabledChanged, does not.
            m_routines.StopAll(behaviour);
        }
    }
}

void World::OnBehaviourEnabledChanged(Behaviour& behaviour)
{
    // Before Awake only the flag matters: Wake reads m_enabled itself and raises OnEnable then.
    if (!behaviour.m_awoken || behaviour.m_dead)
    {
        return;
    }
    if (behaviour.m_enabled && behaviour.gameObject().ActiveInHierarchy())
    {
        RaiseEnable(behaviour);
    }
    else
    {
        RaiseDisable(behaviour);
    }
}

void World::MergeAdded()
{
    // ForEachRunnable walks m_behaviours by index, so inserting in mid-walk would shift entries
    // and repeat or skip calls. New behaviours wait in m_added until the next merge.
    if (m_added.empty() || m_walking)
    {
        return;
    }
    std::erase_if(m_added, [](const Behaviour* b) { return b->m_dead; });
    std::sort(m_added.begin(), m_added.end(), CallsBefore);
    // Both halves are sorted, so a merge restores the order without sorting the whole list again.
    auto middle = m_behaviours.insert(m_behaviours.end(), m_added.begin(), m_added.end());
    std::inplace_merge(m_behaviours.begin(), middle, m_behaviours.end(), CallsBefore);
    m_added.clear();
}

void World::RunStarts()
{
    if (m_startQueue.empty())
    {
        return;
    }
    std::vector<Behaviour*> queue;
    // Starts queued while this pass runs collect in the emptied member and belong to the next
    // pass.
    queue.swap(m_startQueue);
    std::sort(queue.begin(), queue.end(), CallsBefore);
    m_startPass = &queue;
    m_startPassSequence = m_nextSequence;
    // Indexed, with the size read each time round, because QueueStart may insert into `queue` and
    // move its storage.
    for (m_startPassAt = 0; m_startPassAt < queue.size(); ++m_startPassAt)
    {
        Behaviour* behaviour = queue[m_startPassAt];
        // Cleared before the checks, so that a behaviour passed over here can be queued again.
        behaviour->m_startQueued = false;
        if (behaviour->m_dead)
        {
            continue;
        }
        if (!behaviour->m_awoken || !behaviour->IsActiveAndEnabled())
        {
            // Not startable yet: it joins the queue again when it is next enabled (RaiseEnable).
            continue;
        }
        behaviour->m_started = true;
        behaviour->SetBlocked(Behaviour::k_blockNotStarted, false);
        Call(*behaviour, "Start", [&] { behaviour->Start(); });
    }
    m_startPass = nullptr;
}

template <class F> void World::ForEachRunnable(const char* hook, unsigned skipBit, F&& call)
{
    MergeAdded();
    m_walking = true;
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Behaviour* b = m_behaviours[i];
        // One mask test covers the blocked states and the hook's own skip bit. It is read just
        // before each call, so changes made by an earlier behaviour in the same walk count.
        if (b->m_blocked & (Behaviour::k_blockAny | skipBit))
        {
            continue;
        }
        Call(*b, hook, [&] { call(*b); });
    }
    m_walking = false;
}

void World::RunFrame(double unscaledDeltaTime)
{
    m_time.BeginFrame(unscaledDeltaTime);
    // After BeginFrame, so the level load time is this frame's time, and before the starts, so the
    // new scene's behaviours can start in the frame that loads it.
    ApplyPendingLoad();
    for (FrameSystem* system : m_systems)
    {
        system->OnInput();
    }
    RunStarts();
    while (m_time.TakeFixedStep())
    {
        // Read before the hooks, so a FixedUpdate that changes the step length does not alter the
        // length the systems get for this step.
        const float step = m_time.FixedDeltaTime();
        ForEachRunnable("FixedUpdate", Behaviour::k_skipFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        m_routines.ResumeFixedStep();
        for (FrameSystem* system : m_systems)
        {
            system->OnFixedStep(step);
        }
        // Comes last in the step, because behaviours, routines and systems read the fixed clock
        // until this call.
        m_time.EndFixedStep();
    }
    // Picks up behaviours created or enabled during the first pass or the fixed steps, so they can
    // start before this frame's Update.
    RunStarts();
    ForEachRunnable("Update", Behaviour::k_skipUpdate, [](Behaviour& b) { b.Update(); });
    m_routines.ResumeFrame();
    ForEachRunnable("LateUpdate", Behaviour::k_skipLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    for (FrameSystem* system : m_systems)
    {
        system->OnRender();
    }
    m_routines.ResumeEndOfFrame();
    ProcessDelayedDestroys();
    // The order matters: destroying stops routines, Compact then drops their coroutine frames, and
    // only after that is the memory of the owners freed.
    m_routines.Compact();
    FreeDestroyed();
    for (FrameSystem* system : m_systems)
    {
        system->OnFrameEnd();
    }
}

void World::ApplyPendingLoad()
{
    if (!m_scenes.m_pending)
    {
        return;
    }
    SceneManager::LoadRequest request = *m_scenes.m_pending;
    // Cleared before any hook runs, so a load requested by the builder or an Awake is kept for the
    // next frame.
    m_scenes.m_pending.reset();

    // Stays valid for the handlers below, because the unloaded scene sits in m_sceneGraveyard
    // until the end of the frame.
    Scene* previous = m_activeScene.get();
    if (m_activeScene)
    {
        UnloadActiveScene();
    }
    m_activeScene = std::make_unique<Scene>(*this, request.entry->name, request.entry->buildIndex);
    Scene& scene = *m_activeScene;
    m_scenes.m_active = &scene;
    // Done before the builder and the Awakes, so they already see TimeSinceLevelLoad at 0.
    m_time.MarkLevelLoaded();

    m_building = &scene;
    try
    {
        if (request.entry->builder)
        {
            request.entry->builder(scene);
        }
    }
    catch (const std::exception& e)
    {
        // Without this reset, CreateGameObject would keep targeting the failed scene, and the next
        // load would wake the leftovers of this one.
        m_building = nullptr;
        m_awakeAfterBuild.clear();
        Logger::Default().Write(LogSeverity::Error,
                                "building scene \"" + scene.Name() + "\" failed: " + e.what());
        throw;
    }
    m_building = nullptr;

    std::vector<Behaviour*> awake;
    awake.swap(m_awakeAfterBuild);
    // The list is in attach order and the sort is stable, so equal orders wake in the order they
    // were attached.
    std::stable_sort(awake.begin(), awake.end(),
                     [](const Behaviour* a, const Behaviour* b) { return a->m_order < b->m_order; });
    for (Behaviour* behaviour : awake)
    {
        // An earlier Awake may have destroyed or deactivated this one. An inactive behaviour is
        // woken by OnActiveChanged when its object is first activated.
        if (!behaviour->m_dead && behaviour->gameObject().ActiveInHierarchy())
        {
            Wake(*behaviour);
        }
    }
    Logger::Default().Write(LogSeverity::Log, "scene \"" + scene.Name() + "\" loaded (build index " +
                                                  std::to_string(scene.BuildIndex()) + ")");
    if (request.operation)
    {
        request.operation->isDone = true;
        request.operation->progress = 1.0f;
    }
    // Iterates over a copy, so a handler may subscribe or unsubscribe while being called.
    for (auto& [id, handler] : std::vector(m_scenes.m_handlers))
    {
        handler(previous, scene);
    }
}

void World::UnloadActiveScene()
{
    Scene& scene = *m_activeScene;
    // Systems are told while the scene's objects still exist.
    for (FrameSystem* system : m_systems)
    {
        system->OnSceneUnloading(scene);
    }
    // Tells DestroyNow to leave the object list of this scene alone; the objects go to the
    // graveyard together with their scene.
    m_unloading = &scene;
    std::vector<GameObject*> objects;
    for (const auto& object : scene.Objects())
    {
        if (!object->transform().Parent())
        {
            objects.push_back(object.get());
        }
    }
    for (GameObject* object : objects)
    {
        DestroyNow(*object);
    }
    m_unloading = nullptr;
    m_sceneGraveyard.push_back(std::move(m_activeScene));
}

void World::Destroy(GameObject& object, float delaySeconds)
{
    if (!object.IsAlive())
    {
        return;
    }
    // With no delay, minus infinity is due at the next check, whatever the clock reads. Otherwise
    // a delay of 2 at frame time 10 is due at 12. FrameTime is scaled, so a time scale of 0 holds
    // delayed destroys back.
    double due =
        delaySeconds > 0.0f ? m_time.FrameTime() + delaySeconds : -std::numeric_limits<double>::infinity();
    m_delayed.push_back({Ref<GameObject>(&object), due});
}

void World::Destroy(Component& component)
{
    if (component.IsAlive())
    {
        m_componentDestroys.emplace_back(&component);
    }
}

void World::DestroyImmediate(GameObject& object)
{
    DestroyNow(object);
}

void World::DestroyNow(GameObject& object)
{
    if (!object.IsAlive())
    {
        return;
    }
    // Children go first, from a copy, because each one erases itself from the parent's list below.
    for (Transform* child : std::vector<Transform*>(object.transform().Children()))
    {
        DestroyNow(child->gameObject());
    }
    std::vector<Behaviour*> behaviours = object.GetComponents<Behaviour>();
    // A separate loop, so every behaviour of the object has had its OnDisable before the first
    // OnDestroy runs.
    for (Behaviour* behaviour : behaviours)
    {
        RaiseDisable(*behaviour);
        m_routines.StopAll(behaviour);
    }
    for (Behaviour* behaviour : behaviours)
    {
        bool awoken = behaviour->m_awoken;
        // Marked dead before OnDestroy, so nothing done in that hook can wake the behaviour or
        // queue its Start again. OnDestroy runs only if Awake did.
        behaviour->m_dead = true;
        behaviour->SetBlocked(Behaviour::k_blockDead, true);
        if (awoken)
        {
            Call(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
        }
    }
    for (const auto& component : object.m_components)
    {
        if (component->IsAlive())
        {
            component->OnComponentDestroy();
            component->MarkDestroyed();
        }
    }
    if (Transform* parent = object.transform().Parent())
    {
        // The parent may live on, so its child list must not keep a pointer to this transform.
        std::erase(parent->m_children, &object.transform());
        object.transform().m_parent = nullptr;
    }
    object.MarkDestroyed();

    Scene& scene = object.scene();
    if (&scene != m_unloading)
    {
        auto& objects = scene.m_objects;
        auto it =
            std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == &object; });
        if (it != objects.end())
        {
            // Ownership moves to the graveyard instead of ending here, since callers further up
            // may still be using the object.
            m_graveyard.push_back(std::move(*it));
            objects.erase(it);
        }
    }
}

void World::DestroyComponentNow(Component& component)
{
    if (!component.IsAlive())
    {
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
    {
        RaiseDisable(*behaviour);
        m_routines.StopAll(behaviour);
        bool awoken = behaviour->m_awoken;
        behaviour->m_dead = true;
        behaviour->SetBlocked(Behaviour::k_blockDead, true);
        if (awoken)
        {
            Call(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
        }
    }
    // Runs for plain components too; the block above is only for behaviours.
    component.OnComponentDestroy();
    component.MarkDestroyed();
    auto& components = component.gameObject().m_components;
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != components.end())
    {
        m_componentGraveyard.push_back(std::move(*it));
        components.erase(it);
    }
}

void World::ProcessDelayedDestroys()
{
    for (Ref<Component>& ref : std::vector<Ref<Component>>(std::move(m_componentDestroys)))
    {
        if (Component* component = ref.Get())
        {
            DestroyComponentNow(*component);
        }
    }
    m_componentDestroys.clear();
    if (m_delayed.empty())
    {
        return;
    }
    const double now = m_time.FrameTime();
    // Due entries are collected first and destroyed afterwards, because OnDestroy hooks may call
    // Destroy and add to m_delayed, which must not happen inside erase_if.
    std::vector<DelayedDestroy> due;
    std::erase_if(m_delayed,
                  [&](const DelayedDestroy& d)
                  {
                      if (!d.object)
                      {
                          return true;
                      }
                      if (d.due <= now)
                      {
                          due.push_back(d);
                          return true;
                      }
                      return false;
                  });
    for (DelayedDestroy& d : due)
    {
        // An earlier entry may already have destroyed this object, for instance as its child.
        if (GameObject* object = d.object.Get())
        {
            DestroyNow(*object);
        }
    }
}

void World::FreeDestroyed()
{
    if (m_graveyard.empty() && m_componentGraveyard.empty() && m_sceneGraveyard.empty())
    {
        return;
    }
    auto dead = [](const Behaviour* b)
    {
        return b->m_dead;
    };
    // The lists hold raw pointers and the test reads m_dead, so this must come before the
    // graveyards are emptied.
    std::erase_if(m_behaviours, dead);
    std::erase_if(m_added, dead);
    std::erase_if(m_startQueue, dead);
    m_componentGraveyard.clear();
    m_graveyard.clear();
    m_sceneGraveyard.clear();
}

void World::DontDestroyOnLoad(GameObject& object)
{
    // A child would still hang below a parent that goes with its scene, and be destroyed with it.
    if (object.transform().Parent())
    {
        Logger::Default().Write(LogSeverity::Warning,
                                "DontDestroyOnLoad('" + object.Name() +
                                    "') ignored: it only works for root objects; unparent it first");
        return;
    }
    if (&object.scene() == m_persistent.get() || !object.IsAlive())
    {
        return;
    }
    // The whole tree is collected before anything moves; `open` holds the objects whose children
    // are still to be visited.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> open{&object};
    while (!open.empty())
    {
        GameObject* o = open.back();
        open.pop_back();
        tree.push_back(o);
        for (Transform* child : o->transform().Children())
        {
            open.push_back(&child->gameObject());
        }
    }
    for (GameObject* o : tree)
    {
        auto& from = o->scene().m_objects;
        auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == o; });
        if (it != from.end())
        {
            // Only ownership moves. The object keeps its address, so transforms, behaviours and
            // references to it stay valid.
            m_persistent->m_objects.push_back(std::move(*it));
            from.erase(it);
        }
        o->m_scene = m_persistent.get();
    }
}

GameObject* World::Find(std::string_view name) const
{
    // Remains null when no visited object has the name.
    GameObject* found = nullptr;
    ForEachObject(false,
                  [&](GameObject& o)
                  {
                      if (o.Name() == name)
                      {
                          found = &o;
                      }
                      return found != nullptr;
                  });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    ForEachObject(false,
                  [&](GameObject& o)
                  {
                      if (o.CompareTag(tag))
                      {
                          found = &o;
                      }
                      return found != nullptr;
                  });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    ForEachObject(false,
                  [&](GameObject& o)
                  {
                      if (o.CompareTag(tag))
                      {
                          found.push_back(&o);
                      }
                      return false;
                  });
    return found;
}

void World::SendApplicationPause(bool paused)
{
    MergeAdded();
    // A copy, so hooks may change the list. Disabled and not yet started behaviours are told as
    // well; only dead, unwoken or inactive ones are left out.
    for (Behaviour* b : std::vector<Behaviour*>(m_behaviours))
    {
        if (!b->m_dead && b->m_awoken && b->gameObject().ActiveInHierarchy())
        {
            Call(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
        }
    }
}

void World::SendApplicationFocus(bool focused)
{
    MergeAdded();
    for (Behaviour* b : std::vector<Behaviour*>(m_behaviours))
    {
        if (!b->m_dead && b->m_awoken && b->gameObject().ActiveInHierarchy())
        {
            Call(*b, "OnApplicationFocus", [&] { b->OnApplicationFocus(focused); });
        }
    }
}

void World::AddSystem(FrameSystem& system)
{
    // Kept as a plain pointer and called in the order added, so a system must be removed before it
    // is destroyed.
    m_systems.push_back(&system);
}

void World::RemoveSystem(FrameSystem& system)
{
    std::erase(m_systems, &system);
}

std::size_t World::BehaviourCount() const
{
    auto live = [](const Behaviour* b)
    {
        return !b->m_dead;
    };
    // New behaviours stay in m_added until the next merge, and dead ones linger until
    // FreeDestroyed, so both lists are counted and the dead left out.
    return static_cast<std::size_t>(std::count_if(m_behaviours.begin(), m_behaviours.end(), live) +
                                    std::count_if(m_added.begin(), m_added.end(), live));
}

} // namespace engine
