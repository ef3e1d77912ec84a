#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene;

/// Progress of an asynchronous scene load; done once the new scene has been built.
struct AsyncOperation
{
    bool isDone = false;
    float progress = 0.0f;
};

/// The registry of scenes by build index and name, and the load requests. A load (at once or
/// asynchronous, always single mode: it replaces the open scene) takes effect at the start of
/// the next frame; the last request of a frame wins.
class SceneManager
{
public:
    /// Fills a freshly created scene with its objects.
    using Builder = std::function<void(Scene&)>;
    using ActiveSceneChanged = std::function<void(Scene* previous, Scene& next)>;

    /// Registers a scene; build indices and names must be unique.
    void Register(int buildIndex, std::string name, Builder builder);
    bool Has(std::string_view name) const;
    int BuildIndexOf(std::string_view name) const;
    std::string NameOf(int buildIndex) const;
    int SceneCountInBuildSettings() const { return static_cast<int>(m_entries.size()); }

    /// Requests a load; an unknown name or index is logged with the known scenes and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    /// The open scene; null before the first load.
    Scene* ActiveScene() const { return m_active; }

    /// Called after every load, once the new scene's objects are awake. Returns an id for Unsubscribe.
    int SubscribeActiveSceneChanged(ActiveSceneChanged handler);
    void UnsubscribeActiveSceneChanged(int id);

private:
    friend class World;
    struct Entry
    {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct LoadRequest
    {
        const Entry* entry;
        std::shared_ptr<AsyncOperation> operation;
    };

    const Entry* FindByName(std::string_view name) const;
    const Entry* FindByIndex(int buildIndex) const;
    std::shared_ptr<AsyncOperation> Request(const Entry* entry, std::string_view asked);
    std::string KnownScenes() const;

    std::vector<Entry> m_entries;
    std::optional<LoadRequest> m_pending;
    Scene* m_active = nullptr;
    std::vector<std::pair<int, ActiveSceneChanged>> m_handlers;
    int m_nextHandlerId = 1;
};

} // namespace engine
