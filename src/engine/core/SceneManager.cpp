/*
 * Keeps the scene entries sorted by build index and turns load calls into one pending request,
 * which World::ApplyPendingLoad takes at the start of a frame. Calls by name and by index look up
 * an entry and hand it to Request, so unknown scenes are dealt with in one place. The pending
 * request points into m_entries, so register scenes before asking for a load.
 */
#include "engine/core/SceneManager.h"

#include "engine/log/Logger.h"

#include <algorithm>
#include <stdexcept>

namespace engine
{

namespace
{
std::string Quoted(std::string_view name)
{
    std::string text;
    text.reserve(name.size() + 2);
    text.append(1, '"').append(name).append(1, '"');
    return text;
}
} // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder)
{
    // Checked before anything is stored, so a refused registration leaves the registry as it was.
    if (FindByIndex(buildIndex) || FindByName(name))
    {
        throw std::invalid_argument("scene '" + name + "' (build index " + std::to_string(buildIndex) +
                                    ") is registered twice");
    }
    m_entries.push_back({buildIndex, std::move(name), std::move(builder)});
    // The sort keeps KnownScenes in build index order, whatever order the scenes were registered
    // in.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
}

const SceneManager::Entry* SceneManager::FindByName(std::string_view name) const
{
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    return it == m_entries.end() ? nullptr : &*it;
}

const SceneManager::Entry* SceneManager::FindByIndex(int buildIndex) const
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.buildIndex == buildIndex; });
    return it == m_entries.end() ? nullptr : &*it;
}

bool SceneManager::Has(std::string_view name) const
{
    return FindByName(name) != nullptr;
}

int SceneManager::BuildIndexOf(std::string_view name) const
{
    const Entry* e = FindByName(name);
    return e ? e->buildIndex : -1;
}

std::string SceneManager::NameOf(int buildIndex) const
{
    const Entry* e = FindByIndex(buildIndex);
    return e ? e->name : std::string();
}

std::string SceneManager::KnownScenes() const
{
    std::string known;
    for (const Entry& e : m_entries)
    {
        // Two entries read as: 0 "Menu", 1 "Level".
        known += (known.empty() ? "" : ", ") + std::to_string(e.buildIndex) + " \"" + e.name + "\"";
    }
    return known.empty() ? "none" : known;
}

// `asked` is the caller's wording of the request and appears only in the error message. A null
// entry returns before m_pending is touched, so an earlier valid request stays in force.
std::shared_ptr<AsyncOperation> SceneManager::Request(const Entry* entry, std::string_view asked)
{
    if (!entry)
    {
        Logger::Default().Write(LogSeverity::Error, "cannot load scene " + std::string(asked) +
                                                        ": it is not registered (known: " + KnownScenes() +
                                                        ")");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    if (m_pending && m_pending->operation)
    {
        // Superseded: the earlier operation will never complete a scene of its own.
        m_pending->operation->progress = 0.0f;
    }
    m_pending = LoadRequest{entry, operation};
    return operation;
}

void SceneManager::LoadScene(std::string_view name)
{
    Request(FindByName(name), Quoted(name));
}

void SceneManager::LoadScene(int buildIndex)
{
    Request(FindByIndex(buildIndex), "with build index " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    return Request(FindByName(name), Quoted(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    return Request(FindByIndex(buildIndex), "with build index " + std::to_string(buildIndex));
}

int SceneManager::SubscribeActiveSceneChanged(ActiveSceneChanged handler)
{
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer handler.
    int id = m_nextHandlerId++;
    m_handlers.emplace_back(id, std::move(handler));
    return id;
}

void SceneManager::UnsubscribeActiveSceneChanged(int id)
{
    // An unknown id removes nothing.
    std::erase_if(m_handlers, [id](const auto& h) { return h.first == id; });
}

} // namespace engine
