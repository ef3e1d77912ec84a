#pragma once

#include "framework/network/DataFieldFilterBase.h"
#include "framework/network/GameDataField.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace framework
{

/// Reads data fields of one account and game: from the server, or from the persistent cache when
/// the server cannot answer (for the player's own account) or OnlyLocal is set. The last result is
/// kept and returned again unless a refresh is forced. Main thread only.
class GameDataFieldFilter : public DataFieldFilterBase
{
public:
    using Finish = std::function<void(const std::vector<GameDataField>&)>;

    /// Records per page of the get request.
    static constexpr int k_recordsPerPage = 10;

    /// `context` must be complete.
    GameDataFieldFilter(DataFieldContext context, int accountId, int gameId,
                        std::vector<std::uint16_t> fieldIds);

    /// Asynchronous, from a routine: the kept result unless `forceRefresh`; with OnlyLocal the cached
    /// fields; otherwise asks the server (page 1, k_recordsPerPage records) and on success keeps its
    /// fields, caching each, and calls `finish`. When the request fails: for the player's own
    /// account the cached fields go to `finish`; for another account `finish` is never called.
    void Filter(Finish finish, bool forceRefresh);
    /// Synchronous: the kept result unless `forceRefresh`; otherwise the cached fields, one per id
    /// (for any account: a synchronous call cannot wait for the server).
    std::vector<GameDataField> Filter(bool forceRefresh);

    int GameId() const { return m_GameId; }
    /// The last result; absent before the first.
    std::optional<std::vector<GameDataField>> Fields() const { return m_state->m_Fields; }

private:
    // Shared with the request's handlers, which may answer after the filter is gone.
    struct State
    {
        std::optional<std::vector<GameDataField>> m_Fields;
    };

    /// One field per id from the persistent cache; a missing one is a new field with a null value
    /// and now as its last update. Account, game and context are set on each.
    static std::vector<GameDataField> GetCachedFields(const DataFieldContext& context, int accountId,
                                                      int gameId, const std::vector<std::uint16_t>& fieldIds);
    bool HasKeptFields() const { return m_state->m_Fields && !m_state->m_Fields->empty(); }

    int m_GameId = 0;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace framework
