#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace framework
{

/// The game server's error record: "Id" (a ServerErrorCodes value, or 500 for the client's own
/// fallback), "Message" and "Content" (any JSON value).
struct ErrorResponseArgs
{
    int Id = 0;
    std::string Message; ///< empty for a null message
    nlohmann::json Content;

    /// "Id: {Id}; Message: {Message}".
    std::string ToString() const;
    bool operator==(const ErrorResponseArgs&) const = default;
};

/// Missing members keep their defaults; a member of the wrong type throws nlohmann::json::exception.
void to_json(nlohmann::json& json, const ErrorResponseArgs& value);
void from_json(const nlohmann::json& json, ErrorResponseArgs& value);

} // namespace framework
