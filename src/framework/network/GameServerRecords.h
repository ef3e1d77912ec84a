#pragma once

#include "framework/network/DateTime.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace framework
{

// The JSON records of the game-server protocol. Member names are the JSON names. Reading follows
// the serialiser's defaults: a missing member keeps its default, null gives the default (absent
// for optionals), a member of the wrong type or out of its type's range throws
// nlohmann::json::exception or RecordError.

/// A JSON value that does not fit a record member; the message names the member.
class RecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One analytics event for the server's user-event endpoint.
struct GameUserDto
{
    std::optional<std::string> Idfa;    ///< advertising identifier
    std::optional<std::string> Action;  ///< the analytics event id
    std::optional<std::string> Country; ///< region code of the device
    std::optional<std::string> Language;
    std::optional<std::string> Platform; ///< platform name, "Android" on Android
    std::optional<std::string> AppVersion;
    std::optional<nlohmann::json> EventData; ///< object of string keys to values; absent is null
    bool operator==(const GameUserDto&) const = default;
};

/// Which data field: account, field and game.
struct GameFieldDtoLite
{
    int AccountId = 0;
    std::uint16_t FieldId = 0;
    int GameId = 0;
    bool operator==(const GameFieldDtoLite&) const = default;
};

/// A data field with its value and last update.
struct GameFieldDto
{
    int AccountId = 0;
    std::uint16_t FieldId = 0;
    int GameId = 0;
    nlohmann::json Value;
    std::optional<DateTime> LastUpdate; ///< absent is null
    bool operator==(const GameFieldDto&) const = default;
};

struct PaginationDto
{
    int Page = 0;
    int RecordsPerPage = 0;
    bool operator==(const PaginationDto&) const = default;
};

/// The data-field get request: which fields, and which page of the answer.
struct GameFieldListDtoLite
{
    std::vector<GameFieldDtoLite> DataFields;
    std::optional<PaginationDto> Pagination;
    bool operator==(const GameFieldListDtoLite&) const = default;
};

/// A server account; no packet of this client carries it.
struct Account
{
    std::optional<std::string> Name;
    std::optional<std::string> PasswordHash;
    std::optional<std::string> DeviceId;
    std::optional<DateTime> CreationTime;
    int Id = 0;
    bool operator==(const Account&) const = default;
};

/// An account and a game; no packet of this client carries it.
struct AccIdGameId
{
    int AccountId = 0;
    int GameId = 0;
    bool operator==(const AccIdGameId&) const = default;
};

void to_json(nlohmann::json& json, const GameUserDto& value);
void from_json(const nlohmann::json& json, GameUserDto& value);
void to_json(nlohmann::json& json, const GameFieldDtoLite& value);
void from_json(const nlohmann::json& json, GameFieldDtoLite& value);
void to_json(nlohmann::json& json, const GameFieldDto& value);
void from_json(const nlohmann::json& json, GameFieldDto& value);
void to_json(nlohmann::json& json, const PaginationDto& value);
void from_json(const nlohmann::json& json, PaginationDto& value);
void to_json(nlohmann::json& json, const GameFieldListDtoLite& value);
void from_json(const nlohmann::json& json, GameFieldListDtoLite& value);
void to_json(nlohmann::json& json, const Account& value);
void from_json(const nlohmann::json& json, Account& value);
void to_json(nlohmann::json& json, const AccIdGameId& value);
void from_json(const nlohmann::json& json, AccIdGameId& value);

/// Helpers shared by the records' readers.
namespace records
{
/// Throws RecordError unless `json` is an object.
void RequireObject(const nlohmann::json& json, const char* record);
/// Date-times as text: null for absent.
nlohmann::json DateTimeJson(const std::optional<DateTime>& value);

void Read(const nlohmann::json& object, const char* name, int& value);
void Read(const nlohmann::json& object, const char* name, std::uint16_t& value);
void Read(const nlohmann::json& object, const char* name, std::optional<std::string>& value);
void Read(const nlohmann::json& object, const char* name, std::optional<DateTime>& value);
} // namespace records

} // namespace framework
