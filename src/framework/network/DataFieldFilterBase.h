#pragma once

#include "framework/network/DataFieldContext.h"

#include <cstdint>
#include <vector>

namespace framework
{

/// Which data fields of which account a filter reads, and whether only from the local cache.
class DataFieldFilterBase
{
public:
    virtual ~DataFieldFilterBase() = default;

    int AccountId() const { return m_AccountId; }
    const std::vector<std::uint16_t>& FieldIds() const { return m_FieldIds; }
    const DataFieldContext& GameClient() const { return m_GameClient; }
    bool OnlyLocal() const { return m_OnlyLocal; }
    void SetOnlyLocal(bool onlyLocal) { m_OnlyLocal = onlyLocal; }

protected:
    DataFieldFilterBase(DataFieldContext context, int accountId, std::vector<std::uint16_t> fieldIds)
        : m_AccountId(accountId), m_FieldIds(std::move(fieldIds)), m_GameClient(context)
    {
    }

    int m_AccountId = 0;
    std::vector<std::uint16_t> m_FieldIds;
    DataFieldContext m_GameClient;
    bool m_OnlyLocal = false;
};

} // namespace framework
