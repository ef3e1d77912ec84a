/*
 * Formats a response's two fields as one brace-wrapped line, inserted exactly as stored.
 */
#include "platform/ads/AdTypes.h"

namespace platform
{

std::string ResponseInfo::ToString() const
{
    return "{ \"Response ID\": \"" + responseId + "\", \"Mediation Adapter Class Name\": \"" +
           mediationAdapterClassName + "\" }";
}

} // namespace platform
