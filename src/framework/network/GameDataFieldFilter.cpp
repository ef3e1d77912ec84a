/*
 * Fetches a set of data fields for one account and game from memory, the local cache or the
 * server. The callback Filter runs as a routine: it answers from kept fields first, from the cache
 * when local only, and otherwise asks the server, caching a good answer and falling back to the
 * cache on failure. The returning Filter does without the network. Both put their result in the
 * shared state, where the next call finds it.
 */
#include "framework/network/GameDataFieldFilter.h"

#include "base/Dbg.h"
#include "framework/network/GameClientUtils.h"
#include "framework/network/GamePackets.h"
#include "framework/network/IGameClient.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveUtils.h"

namespace framework
{

GameDataFieldFilter::GameDataFieldFilter(DataFieldContext context, int accountId, int gameId,
                                         std::vector<std::uint16_t> fieldIds)
    : DataFieldFilterBase(context, accountId, std::move(fieldIds)), m_GameId(gameId)
{
    if (!context.IsComplete())
    {
        Dbg::LogError("GameDataFieldFilter: the context lacks the client or the store; pass all three, or "
                      "the filter will find nothing");
    }
}

// Gives one field for each id, in the order of fieldIds, so a repeated id yields a repeated field.
// An incomplete context gives an empty list.
std::vector<GameDataField> GameDataFieldFilter::GetCachedFields(const DataFieldContext& context,
                                                                int accountId, int gameId,
                                                                const std::vector<std::uint16_t>& fieldIds)
{
    std::vector<GameDataField> fields;
    if (!context.IsComplete())
    {
        return fields;
    }
    fields.reserve(fieldIds.size());
    for (std::uint16_t fieldId : fieldIds)
    {
        const nlohmann::json cached =
            context.saves->GetValue(context.keys->GameDataFieldValue(accountId, gameId, fieldId));
        // A field not yet cached appears with a null value and the current time as its last
        // update, rather than being left out.
        GameDataField field = cached.is_null() ? GameDataField(context, nullptr, accountId, gameId, fieldId)
                                               : GameDataField::FromCacheJson(cached);
        // The cached form lacks these three, and Save needs them for its key and its store.
        field.SetAccountId(accountId);
        field.SetGameId(gameId);
        field.SetGameClient(context);
        fields.push_back(std::move(field));
    }
    return fields;
}

void GameDataFieldFilter::Filter(Finish finish, bool forceRefresh)
{
    // The routine works on copies and the shared state, not on this, so the filter need not live
    // until the answer.
    Cor::Run(Cor::Action(
        [state = m_state, context = m_GameClient, accountId = m_AccountId, gameId = m_GameId,
         fieldIds = m_FieldIds, onlyLocal = m_OnlyLocal, finish = std::move(finish), forceRefresh]
        {
            auto done = [&finish](const std::vector<GameDataField>& fields)
            {
                if (finish)
                {
                    finish(fields);
                }
            };
            // An empty kept list does not count, so a filter that found nothing looks again.
            if (state->m_Fields && !state->m_Fields->empty() && !forceRefresh)
            {
                done(*state->m_Fields);
                return;
            }
            if (onlyLocal)
            {
                state->m_Fields = GetCachedFields(context, accountId, gameId, fieldIds);
                done(*state->m_Fields);
                return;
            }
            if (!context.IsComplete())
            {
                return;
            }
            GameFieldListDtoLite request;
            for (std::uint16_t fieldId : fieldIds)
            {
                request.DataFields.push_back({accountId, fieldId, gameId});
            }
            request.Pagination = PaginationDto{1, k_recordsPerPage};
            auto packet = std::make_shared<GameDataFieldsGetPacket>(request);
            // Weak because the packet holds this handler; a strong pointer would form a cycle and
            // keep the packet alive.
            std::weak_ptr<GameDataFieldsGetPacket> weakPacket = packet;
            packet
                ->OnSuccess(
                    [state, context, finish, weakPacket]
                    {
                        std::vector<GameDataField> fields;
                        if (auto answered = weakPacket.lock(); answered && answered->Response())
                        {
                            for (const GameFieldDto& dto : *answered->Response())
                            {
                                fields.emplace_back(context, dto);
                                // true keeps the save local; false would send each received field
                                // straight back to the server.
                                fields.back().Save(true);
                            }
                        }
                        state->m_Fields = std::move(fields);
                        if (finish)
                        {
                            finish(*state->m_Fields);
                        }
                    })
                .OnFail(
                    [state, context, accountId, gameId, fieldIds, finish]
                    {
                        // The cache stands in only when the stored account id is the one asked
                        // for; otherwise the kept fields stay as they were and finish is not
                        // called.
                        if (accountId != GameClientUtils::AccountId(*context.saves, *context.keys))
                        {
                            return;
                        }
                        state->m_Fields = GetCachedFields(context, accountId, gameId, fieldIds);
                        if (finish)
                        {
                            finish(*state->m_Fields);
                        }
                    });
            // The handlers are attached before this call, as a request with a limit of 0 s can
            // settle within it.
            context.client->Send(packet, true);
        }));
}

std::vector<GameDataField> GameDataFieldFilter::Filter(bool forceRefresh)
{
    if (HasKeptFields() && !forceRefresh)
    {
        return *m_state->m_Fields;
    }
    // Once fields are kept here, the callback Filter also returns them without asking the server,
    // unless forceRefresh is set.
    m_state->m_Fields = GetCachedFields(m_GameClient, m_AccountId, m_GameId, m_FieldIds);
    return *m_state->m_Fields;
}

} // namespace framework
