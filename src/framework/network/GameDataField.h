#pragma once

#include "framework/network/DataFieldBase.h"
#include "framework/network/GameServerRecords.h"

namespace framework
{

/// A data field of one game. Its cached form (the persistent key "df_value_cache_{account}_{game}_
/// {field}") is the JSON object of "Value", "FieldId" and "LastUpdateTime"; the game id is not
/// serialised either. Main thread only.
class GameDataField : public DataFieldBase
{
public:
    /// For reading back from the serialised form.
    GameDataField() = default;
    /// Every member taken from `dto`.
    GameDataField(DataFieldContext context, const GameFieldDto& dto);
    GameDataField(DataFieldContext context, nlohmann::json value, int accountId, int gameId,
                  std::uint16_t fieldId, std::optional<DateTime> lastUpdate);
    /// Last update = now, local time.
    GameDataField(DataFieldContext context, nlohmann::json value, int accountId, int gameId,
                  std::uint16_t fieldId);

    int GameId() const { return m_GameId; }
    void SetGameId(int gameId) { m_GameId = gameId; }

    /// Replaces the value; returns the field for chaining.
    GameDataField& SetValue(nlohmann::json value);
    /// Stamps the last update with now, caches the field in the persistent store, and unless
    /// `onlyLocal` sends it to the server (asynchronously, no handlers). Without a complete
    /// context it logs how to fix that and does nothing.
    void Save(bool onlyLocal);

    /// The server record of this field.
    GameFieldDto ToDto() const;
    /// {"Value", "FieldId", "LastUpdateTime"}.
    nlohmann::json ToCacheJson() const;
    /// Value and field id from the cached form; "LastUpdateTime" is ignored. Throws
    /// nlohmann::json::exception or RecordError when `json` does not fit.
    static GameDataField FromCacheJson(const nlohmann::json& json);

private:
    int m_GameId = 0;
};

} // namespace framework
