/*
 * Decodes the answer to the data-field request into records and only then hands the body to
 * PacketBase, so Response() is filled before the base class goes on.
 */
#include "framework/network/GamePackets.h"

#include "framework/network/NetworkUtils.h"

namespace framework
{

void GameDataFieldsGetPacket::DeserializeResponse(const std::string& json)
{
    if (NetworkUtils::IsPacketSuccess(ResponseCode()) &&
        json.find_first_not_of(" \t\r\n") != std::string::npos)
    {
        try
        {
            const nlohmann::json parsed = ParseAnswer(json);
            if (parsed.is_null())
            {
                m_Response.reset();
            }
            else if (!parsed.is_array())
            {
                throw RecordError(std::string("the answer must be an array of GameFieldDto, found ") +
                                  parsed.type_name());
            }
            else
            {
                // The vector is complete before it is assigned, so one bad element throws and
                // leaves m_Response as it was.
                m_Response = parsed.get<std::vector<GameFieldDto>>();
            }
        }
        catch (const std::exception&)
        {
            LogAndRethrow(json);
        }
    }
    PacketBase::DeserializeResponse(json);
}

} // namespace framework
