/*
 * Keeps one binding per bound class and makes its object on the first request. Add files a binding
 * under each of its interface types; Find searches from this container up through its parents and
 * passes a hit to Instance, which runs the factory once and caches the result. Factories call back
 * into the container for dependencies, so Instance is re-entrant, and the order in which objects
 * complete decides the order of destruction.
 */
#include "engine/di/Container.h"

#include "engine/log/Logger.h"

#include <algorithm>

namespace engine::di
{

Container::Container(Container* parent) : m_parent(parent)
{
    if (m_parent != nullptr)
    {
        m_parent->m_children.push_back(this);
    }
}

Container::~Container()
{
    if (!m_children.empty())
    {
        Logger::Default().Write(LogSeverity::Error, "DI",
                                std::to_string(m_children.size()) +
                                    " scene container(s) outlive their parent container; destroy scene "
                                    "containers first. They no longer see the parent's bindings.");
        for (Container* child : m_children)
        {
            // Stops the child's own destructor from reaching into this container's list after it
            // is gone.
            child->m_parent = nullptr;
        }
    }
    // Popped one by one because a vector does not promise the order in which it destroys its
    // elements.
    while (!m_owned.empty())
    {
        m_owned.pop_back();
    }
    if (m_parent != nullptr)
    {
        std::erase(m_parent->m_children, this);
    }
}

void Container::Add(std::vector<detail::Key> keys, std::string concreteName, const char* doing,
                    detail::Factory factory)
{
    // All keys are checked before anything is stored, so a throw leaves the container unchanged.
    // Binding Foo to itself with AndSelf gives the keys Foo, Foo, and the second one throws.
    for (auto key = keys.begin(); key != keys.end(); ++key)
    {
        const bool repeated =
            std::any_of(keys.begin(), key, [&](const detail::Key& k) { return k.type == key->type; });
        if (repeated || m_entries.contains(key->type))
        {
            throw ResolveError(key->name +
                               " is bound twice in one container; keep one binding (a scene container "
                               "may shadow its parent's binding instead)");
        }
    }
    // Entries point to the Binding, which stays put on the heap when the vector grows.
    Binding& binding = *m_bindings.emplace_back(std::make_unique<Binding>());
    binding.name = std::move(concreteName);
    binding.doing = doing;
    binding.factory = std::move(factory);
    for (const detail::Key& key : keys)
    {
        m_entries.emplace(key.type, Entry{&binding, key.upcast});
    }
}

void* Container::Find(std::type_index type)
{
    for (Container* container = this; container != nullptr; container = container->m_parent)
    {
        auto found = container->m_entries.find(type);
        if (found != container->m_entries.end())
        {
            // Copied: making the object may add bindings and move the map's entries.
            const Entry entry = found->second;
            // The holding container makes the object, so a parent's binding never picks up a
            // scene's bindings.
            return entry.upcast(container->Instance(*entry.binding));
        }
    }
    return nullptr;
}

bool Container::Contains(std::type_index type) const
{
    for (const Container* container = this; container != nullptr; container = container->m_parent)
    {
        if (container->m_entries.contains(type))
        {
            return true;
        }
    }
    return false;
}

void* Container::Instance(Binding& binding)
{
    if (binding.object != nullptr)
    {
        return binding.object;
    }
    // If A needs B and B needs A, the nested request for A finds the flag still set and throws
    // here.
    if (binding.building)
    {
        throw ResolveError("dependency cycle through " + binding.name);
    }
    binding.building = true;
    detail::Made made;
    try
    {
        made = binding.factory(*this);
    }
    catch (ResolveError& error)
    {
        binding.building = false;
        error.AddStep(binding.doing, binding.name);
        throw;
    }
    catch (...)
    {
        // A failed construction may be retried once the cause is fixed; it must not look like a cycle.
        binding.building = false;
        throw;
    }
    binding.building = false;
    if (made.object == nullptr)
    {
        throw ResolveError("the method bound for " + binding.name + " returned no object");
    }
    // Empty for FromInstance and FromMethod objects. Dependencies made by the factory are already
    // in the list, so they outlive this object.
    if (made.owner)
    {
        m_owned.push_back(std::move(made.owner));
    }
    binding.object = made.object;
    return binding.object;
}

} // namespace engine::di
