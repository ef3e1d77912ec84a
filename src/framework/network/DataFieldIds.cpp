/*
 * Turns a data field id into its name by comparing it with the known constant.
 */
#include "framework/network/DataFieldIds.h"

#include <stdexcept>

namespace framework
{

std::string DataFieldIds::GetDataFieldName(std::uint16_t fieldId)
{
    if (fieldId == Level)
    {
        return "Level";
    }
    throw std::invalid_argument("no data field has the id " + std::to_string(fieldId));
}

} // namespace framework
