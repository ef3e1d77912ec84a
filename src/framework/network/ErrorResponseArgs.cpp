/*
 * Maps the error record to and from JSON and formats it as text.
 */
#include "framework/network/ErrorResponseArgs.h"

#include "framework/network/GameServerRecords.h"

namespace framework
{

std::string ErrorResponseArgs::ToString() const
{
    return "Id: " + std::to_string(Id) + "; Message: " + Message;
}

void to_json(nlohmann::json& json, const ErrorResponseArgs& value)
{
    json = {{"Id", value.Id}, {"Message", value.Message}, {"Content", value.Content}};
}

void from_json(const nlohmann::json& json, ErrorResponseArgs& value)
{
    records::RequireObject(json, "ErrorResponseArgs");
    records::Read(json, "Id", value.Id);
    // The optional lets a null message through, which then becomes an empty string.
    std::optional<std::string> message;
    records::Read(json, "Message", message);
    value.Message = message.value_or("");
    // A missing "Content" resets the member to null.
    value.Content = json.contains("Content") ? json.at("Content") : nlohmann::json();
}

} // namespace framework
