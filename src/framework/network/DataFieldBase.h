#pragma once

#include "framework/network/DataFieldContext.h"
#include "framework/network/DateTime.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace framework
{

/// A per-account value kept on the game server. Only "Value", "FieldId" and "LastUpdateTime" are
/// serialised; the account, the last update itself and the context are not, so a field read back
/// gets them from whoever reads it. The conversions are the standard ones of the stored JSON value:
/// null gives 0, false or ""; numbers round half to even into integers; booleans give 1 or 0; text
/// is parsed. A value that does not convert throws std::invalid_argument, one out of the type's
/// range std::out_of_range.
class DataFieldBase
{
public:
    virtual ~DataFieldBase() = default;

    const nlohmann::json& Value() const { return m_Value; }
    std::uint16_t FieldId() const { return m_FieldId; }
    int AccountId() const { return m_AccountId; }
    void SetAccountId(int accountId) { m_AccountId = accountId; }
    /// The last update; absent for a field read back from its serialised form.
    const std::optional<DateTime>& LastUpdateTime() const { return m_LastUpdate; }
    const DataFieldContext& GameClient() const { return m_GameClient; }
    void SetGameClient(DataFieldContext context) { m_GameClient = context; }

    const nlohmann::json& GetValue() const { return m_Value; }
    bool ToBool() const;
    std::string ToString() const;
    int ToInt() const;
    long long ToLong() const;
    float ToFloat() const;
    double ToDouble() const;
    /// The closest this platform has to a decimal type.
    long double ToDecimal() const;
    /// A date-time in text (the round-trip form); throws std::invalid_argument otherwise.
    DateTime ToDateTime() const;

protected:
    DataFieldBase() = default;
    DataFieldBase(DataFieldContext context, nlohmann::json value, int accountId, std::uint16_t fieldId,
                  std::optional<DateTime> lastUpdate)
        : m_Value(std::move(value)), m_FieldId(fieldId), m_AccountId(accountId), m_LastUpdate(lastUpdate),
          m_GameClient(context)
    {
    }

    nlohmann::json m_Value;
    std::uint16_t m_FieldId = 0;
    int m_AccountId = 0;
    std::optional<DateTime> m_LastUpdate;
    DataFieldContext m_GameClient;
};

} // namespace framework
