/*
 * Holds one game's field value and writes it to the local cache and to the server. Save stamps the
 * time, stores the cached form under a key made of account, game and field id, and then sends a
 * one-record packet unless told to stay local. FromCacheJson reads that form back, but leaves the
 * account, game and context for its caller to set.
 */
#include "framework/network/GameDataField.h"

#include "base/Dbg.h"
#include "framework/network/GamePackets.h"
#include "framework/network/IGameClient.h"
#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveUtils.h"

namespace framework
{

GameDataField::GameDataField(DataFieldContext context, const GameFieldDto& dto)
    : DataFieldBase(context, dto.Value, dto.AccountId, dto.FieldId, dto.LastUpdate), m_GameId(dto.GameId)
{
}

GameDataField::GameDataField(DataFieldContext context, nlohmann::json value, int accountId, int gameId,
                             std::uint16_t fieldId, std::optional<DateTime> lastUpdate)
    : DataFieldBase(context, std::move(value), accountId, fieldId, lastUpdate), m_GameId(gameId)
{
}

GameDataField::GameDataField(DataFieldContext context, nlohmann::json value, int accountId, int gameId,
                             std::uint16_t fieldId)
    : GameDataField(context, std::move(value), accountId, gameId, fieldId, DateTime::Now())
{
}

GameDataField& GameDataField::SetValue(nlohmann::json value)
{
    m_Value = std::move(value);
    return *this;
}

void GameDataField::Save(bool onlyLocal)
{
    if (!m_GameClient.IsComplete())
    {
        Dbg::LogError("GameDataField::Save: field " + std::to_string(m_FieldId) +
                      " has no client or store; make it with a complete DataFieldContext (filters do)");
        return;
    }
    // Stamped before both writes, so the cache and the server record carry the same time.
    m_LastUpdate = DateTime::Now();
    m_GameClient.saves->PutValue(m_GameClient.keys->GameDataFieldValue(m_AccountId, m_GameId, m_FieldId),
                                 ToCacheJson());
    if (!onlyLocal)
    {
        // ToDto copies the members, so later changes to the field do not reach a packet already
        // sent.
        m_GameClient.client->Send(
            std::make_shared<GameDataFieldsSetPacket>(std::vector<GameFieldDto>{ToDto()}), true);
    }
}

GameFieldDto GameDataField::ToDto() const
{
    return GameFieldDto{m_AccountId, m_FieldId, m_GameId, m_Value, m_LastUpdate};
}

nlohmann::json GameDataField::ToCacheJson() const
{
    return {
        {"Value", m_Value}, {"FieldId", m_FieldId}, {"LastUpdateTime", records::DateTimeJson(m_LastUpdate)}};
}

GameDataField GameDataField::FromCacheJson(const nlohmann::json& json)
{
    records::RequireObject(json, "a cached data field");
    GameDataField field;
    // A missing "Value" gives null rather than an error.
    field.m_Value = json.contains("Value") ? json.at("Value") : nlohmann::json();
    records::Read(json, "FieldId", field.m_FieldId);
    return field;
}

} // namespace framework
