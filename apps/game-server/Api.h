#pragma once

#include "framework/network/ServerErrorCodes.h"
#include "game-server/Database.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game_server
{

/// An answer: status code, body and its content type.
struct ApiResponse
{
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

/// A request that the server refuses: answered with status 400 and an ErrorResponseArgs record.
class RequestError : public std::runtime_error
{
public:
    RequestError(framework::ServerErrorCodes code, const std::string& message,
                 nlohmann::json content = nullptr)
        : std::runtime_error(message), m_code(code), m_content(std::move(content))
    {
    }
    framework::ServerErrorCodes Code() const { return m_code; }
    const nlohmann::json& Content() const { return m_content; }

private:
    framework::ServerErrorCodes m_code;
    nlohmann::json m_content;
};

/// The game server's protocol, apart from HTTP: routes a request by method and path, checks its
/// JSON body and answers. Refused bodies get 400 with {"Id", "Message", "Content"}, where "Id" is a
/// ServerErrorCodes value and "Content" names the offending member; unknown paths 404, known paths
/// with another method 405, both with code IncorrectRequest. Thread-safe as far as its Database is.
class Api
{
public:
    static constexpr std::string_view k_sendMessagePath = "/api/bot/send_message";
    static constexpr std::string_view k_getListPath = "/api/game_data_fields/get_list";
    static constexpr std::string_view k_setListPath = "/api/game_data_fields/set_list";
    static constexpr std::string_view k_timeTestPath = "/timetest";
    /// Data fields per set-list request, and records per page of a get-list answer.
    static constexpr std::size_t k_maximumFieldsPerRequest = 100;
    static constexpr int k_maximumRecordsPerPage = 100;
    static constexpr int k_defaultRecordsPerPage = 10;
    /// Longest JSON text of one data field's value.
    static constexpr std::size_t k_maximumValueBytes = 16 * 1024;
    /// Deepest nesting of arrays and objects in a body.
    static constexpr std::size_t k_maximumDepth = 64;
    /// Longest text member of a user event.
    static constexpr std::size_t k_maximumTextLength = 256;

    /// `database` must outlive the Api.
    explicit Api(Database& database) : m_database(database) {}

    ApiResponse Handle(std::string_view method, std::string_view path, std::string_view body);

    /// The ErrorResponseArgs body for `code`.
    static std::string ErrorBody(framework::ServerErrorCodes code, std::string_view message,
                                 const nlohmann::json& content = nullptr);
    /// True for ISO 8601 "YYYY-MM-DDTHH:MM:SS", optional fraction of 1 to 9 digits and an optional
    /// "Z" or "+hh:mm"/"-hh:mm", with fields in range.
    static bool IsDateTime(std::string_view text);

private:
    ApiResponse SendMessage(std::string_view body);
    ApiResponse GetList(std::string_view body);
    ApiResponse SetList(std::string_view body);
    ApiResponse TimeTest();

    Database& m_database;
};

} // namespace game_server
