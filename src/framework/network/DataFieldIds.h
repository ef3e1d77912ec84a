#pragma once

#include <cstdint>
#include <string>

namespace framework
{

/// The ids of the data fields the game keeps on the server.
class DataFieldIds
{
public:
    DataFieldIds() = delete;

    static constexpr std::uint16_t Level = 2;

    /// "Level" for Level; throws std::invalid_argument naming any other id.
    static std::string GetDataFieldName(std::uint16_t fieldId);
};

} // namespace framework
