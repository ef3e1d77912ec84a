/*
 * Answers the game server's requests: Api::Handle matches path and method, runs one handler and
 * returns its status, body and content type. The three POST handlers parse the body with
 * ParseBody, check it member by member, and touch the database only once the whole body has
 * passed. A helper that finds a fault throws RequestError, which unwinds to Handle and becomes a
 * 400; a DatabaseError from below becomes a 500. The only member is the database reference, so no
 * handler leaves state behind in Api itself.
 */
#include "game-server/Api.h"

#include "engine/log/Logger.h"
#include "framework/network/JsonDepth.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

namespace game_server
{

using framework::ServerErrorCodes;

namespace
{
constexpr int k_badRequest = 400;

nlohmann::json Member(std::string_view path)
{
    return {{"Member", path}};
}

// Being [[noreturn]], it lets callers use a pointer or optional right after a failed check without
// an else. The member path ends up in the answer's "Content", e.g. {"Member":
// "DataFields[3].GameId"}.
[[noreturn]] void Refuse(std::string_view member, const std::string& message,
                         ServerErrorCodes code = ServerErrorCodes::IncorrectRequest)
{
    throw RequestError(code, message, Member(member));
}

// Accepts any JSON value, so each caller must still check for the object or array it needs.
// `expected` serves only the error text.
nlohmann::json ParseBody(std::string_view body, std::string_view expected)
{
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos)
    {
        throw RequestError(ServerErrorCodes::IncorrectRequest,
                           "the body is empty; send " + std::string(expected) + " as JSON");
    }
    // Checked before parsing: dumping or copying a parsed value recurses once per level.
    if (!framework::JsonDepthWithin(body, Api::k_maximumDepth))
    {
        throw RequestError(ServerErrorCodes::IncorrectRequest,
                           "the body nests deeper than " + std::to_string(Api::k_maximumDepth) + " levels");
    }
    // With exceptions switched off, a syntax error gives a discarded value instead of a
    // parse_error, which Handle does not catch.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded())
    {
        throw RequestError(ServerErrorCodes::IncorrectRequest,
                           "the body is not valid JSON; send " + std::string(expected));
    }
    return json;
}

// Points into `object`, so the result is valid only while that value lives unchanged. A member
// that is present but null gives a non-null pointer, so callers test is_null() where null should
// count as absent.
const nlohmann::json* Find(const nlohmann::json& object, const char* name)
{
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// Absent and null both give nullopt, while an empty string stays an empty string. `maximum` counts
// UTF-8 bytes, not characters: with 256, 128 two-byte letters fit and 129 do not.
std::optional<std::string> OptionalText(const nlohmann::json& object, const char* name, std::size_t maximum)
{
    const nlohmann::json* value = Find(object, name);
    if (!value || value->is_null())
    {
        return std::nullopt;
    }
    if (!value->is_string())
    {
        Refuse(name, std::string("\"") + name + "\" must be a string or null");
    }
    const std::string& text = value->get_ref<const std::string&>();
    if (text.size() > maximum)
    {
        Refuse(name, std::string("\"") + name + "\" is longer than " + std::to_string(maximum) + " bytes");
    }
    return text;
}

/// An integer member within [minimum, maximum]; `code` for a value out of range.
long long Integer(const nlohmann::json& object, const char* name, const std::string& where, long long minimum,
                  long long maximum, ServerErrorCodes code = ServerErrorCodes::IncorrectRequest)
{
    const std::string member = where.empty() ? std::string(name) : where + "." + name;
    const nlohmann::json* value = Find(object, name);
    if (!value)
    {
        Refuse(member, "\"" + member + "\" is missing");
    }
    // A number such as 1.0 is read as floating point and refused, and so is an integer too large
    // for 64 bits, which the parser stores as a double.
    if (!value->is_number_integer())
    {
        Refuse(member, "\"" + member + "\" must be an integer");
    }
    // Non-negative numbers are read as unsigned; compare each kind in its own type.
    const bool outOfRange =
        value->is_number_unsigned()
            ? value->get<unsigned long long>() > static_cast<unsigned long long>(maximum) ||
                  (minimum > 0 && value->get<unsigned long long>() < static_cast<unsigned long long>(minimum))
            : value->get<long long>() > maximum || value->get<long long>() < minimum;
    // Worked case for 0..65535: 18446744073709551615 is above the maximum as unsigned, whereas
    // read as signed it would be -1. A negative minimum is left out of the unsigned test, since
    // the cast would make it huge and 5 would be refused.
    if (outOfRange)
    {
        Refuse(member,
               "\"" + member + "\" must lie in " + std::to_string(minimum) + ".." + std::to_string(maximum),
               code);
    }
    return value->get<long long>();
}

// Bounds for Integer, kept as long long so that the check comes before narrowing; a value that
// passes can be cast to int without loss. k_fieldIdMax is 65535, the same limit as the CHECK on
// field_id in the table.
constexpr long long k_int32Min = std::numeric_limits<int>::min();
constexpr long long k_int32Max = std::numeric_limits<int>::max();
constexpr long long k_fieldIdMax = std::numeric_limits<std::uint16_t>::max();

// Seconds and microseconds come from one reading of the clock, so they belong to the same instant.
// The text, e.g. "2024-05-01T08:03:09.000042Z", has a six-digit fraction and passes IsDateTime,
// like the dates clients send.
std::string UtcNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long long>(micros));
    return text;
}

ApiResponse NoContent()
{
    // The empty content type replaces the struct's default of application/json, as a 204 answer
    // carries no body.
    return {204, "", ""};
}

ApiResponse Json(const nlohmann::json& body)
{
    return {200, body.dump(), "application/json"};
}
} // namespace

std::string Api::ErrorBody(ServerErrorCodes code, std::string_view message, const nlohmann::json& content)
{
    // Messages can quote the request's path and method, whose bytes need not be valid UTF-8. A
    // strict dump would throw on them; `replace` writes U+FFFD instead.
    return nlohmann::json{{"Id", static_cast<int>(code)}, {"Message", message}, {"Content", content}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Api::IsDateTime(std::string_view text)
{
    auto digits = [&](std::size_t at, std::size_t count, int& value)
    {
        if (at + count > text.size())
        {
            return false;
        }
        value = 0;
        for (std::size_t i = at; i < at + count; ++i)
        {
            if (text[i] < '0' || text[i] > '9')
            {
                return false;
            }
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // digits checks its own bounds, and the length test stands before the first direct index: 19
    // characters cover "2024-05-01T08:03:09", up to text[18]. Keep that order, as || stops at the
    // first failure.
    if (!digits(0, 4, year) || text.size() < 19 || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' ||
        !digits(8, 2, day) || text[10] != 'T' || !digits(11, 2, hour) || text[13] != ':' ||
        !digits(14, 2, minute) || text[16] != ':' || !digits(17, 2, second))
    {
        return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
    {
        return false;
    }
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.')
    {
        // For ".042" at 19, `end` stops at 23 and end - at - 1 gives 3 digits. A bare dot leaves
        // end == at + 1 and fails.
        std::size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        {
            ++end;
        }
        if (end == at + 1 || end - at - 1 > 9)
        {
            return false;
        }
        at = end;
    }
    if (at == text.size())
    {
        return true;
    }
    if (text[at] == 'Z')
    {
        return at + 1 == text.size();
    }
    int offsetHours = 0, offsetMinutes = 0;
    // The offset must be the last six characters, such as "+05:30"; the size test comes before
    // text[at + 3] to keep that index in bounds. "+14:00" passes and "+15:00" does not.
    return (text[at] == '+' || text[at] == '-') && text.size() == at + 6 && digits(at + 1, 2, offsetHours) &&
           text[at + 3] == ':' && digits(at + 4, 2, offsetMinutes) && offsetHours <= 14 &&
           offsetMinutes <= 59;
}

ApiResponse Api::Handle(std::string_view method, std::string_view path, std::string_view body)
{
    struct Route
    {
        std::string_view path;
        std::string_view method;
        ApiResponse (Api::*handler)(std::string_view);
    };
    // Handlers that take a body are routed by this table. Path is compared before method, which is
    // what separates 404 from 405.
    const std::array<Route, 3> routes = {{{k_sendMessagePath, "POST", &Api::SendMessage},
                                          {k_getListPath, "POST", &Api::GetList},
                                          {k_setListPath, "POST", &Api::SetList}}};
    try
    {
        if (path == k_timeTestPath)
        {
            if (method != "GET")
            {
                return {405, ErrorBody(ServerErrorCodes::IncorrectRequest, "use GET for /timetest")};
            }
            return TimeTest();
        }
        for (const Route& route : routes)
        {
            if (path == route.path)
            {
                if (method != route.method)
                {
                    return {405, ErrorBody(ServerErrorCodes::IncorrectRequest,
                                           "use " + std::string(route.method) + " for " + std::string(path))};
                }
                return (this->*route.handler)(body);
            }
        }
        return {404, ErrorBody(ServerErrorCodes::IncorrectRequest,
                               "no such endpoint: " + std::string(method) + " " + std::string(path))};
    }
    catch (const RequestError& error)
    {
        // The status is 400 even when the code is DatabaseValidationFail, which SetList uses for
        // bad field values.
        return {k_badRequest, ErrorBody(error.Code(), error.what(), error.Content())};
    }
    catch (const DatabaseError& error)
    {
        // The cause stays in the server's log; the client learns only the code.
        engine::Logger::Default().Write(engine::LogSeverity::Error, "GSRV",
                                        std::string(path) + ": " + error.what());
        return {500, ErrorBody(ServerErrorCodes::DatabaseValidationFail,
                               "the database could not handle the request")};
    }
}

ApiResponse Api::SendMessage(std::string_view body)
{
    const nlohmann::json json = ParseBody(body, "a GameUserDto object");
    if (!json.is_object())
    {
        throw RequestError(ServerErrorCodes::IncorrectRequest, "the body must be a GameUserDto object");
    }
    UserEventRow event;
    const std::optional<std::string> action = OptionalText(json, "Action", k_maximumTextLength);
    // Action is the only mandatory member and fills a NOT NULL column; the optional ones are
    // stored as NULL when absent.
    if (!action || action->empty())
    {
        Refuse("Action", "\"Action\" must name the analytics event");
    }
    event.action = *action;
    event.idfa = OptionalText(json, "Idfa", k_maximumTextLength);
    event.country = OptionalText(json, "Country", k_maximumTextLength);
    event.language = OptionalText(json, "Language", k_maximumTextLength);
    event.platform = OptionalText(json, "Platform", k_maximumTextLength);
    event.appVersion = OptionalText(json, "AppVersion", k_maximumTextLength);
    if (const nlohmann::json* data = Find(json, "EventData"); data && !data->is_null())
    {
        if (!data->is_object())
        {
            Refuse("EventData", "\"EventData\" must be an object or null");
        }
        // Stored as compact text, so the limit applies to the re-serialised form and whitespace
        // between the client's tokens does not count. 16384 bytes pass, 16385 do not.
        event.eventData = data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (event.eventData->size() > k_maximumValueBytes)
        {
            Refuse("EventData",
                   "\"EventData\" is larger than " + std::to_string(k_maximumValueBytes) + " bytes");
        }
    }
    m_database.AddUserEvent(event);
    return NoContent();
}

// Looks up all requested keys first and then cuts one page out of the rows found, so a page number
// selects among stored fields, not among the requested keys.
ApiResponse Api::GetList(std::string_view body)
{
    const nlohmann::json json = ParseBody(body, "a GameFieldListDtoLite object");
    if (!json.is_object())
    {
        throw RequestError(ServerErrorCodes::IncorrectRequest,
                           "the body must be a GameFieldListDtoLite object");
    }
    const nlohmann::json* fields = Find(json, "DataFields");
    if (!fields || !fields->is_array())
    {
        Refuse("DataFields", "\"DataFields\" must be an array of GameFieldDtoLite");
    }
    if (fields->size() > k_maximumFieldsPerRequest)
    {
        Refuse("DataFields",
               "ask for at most " + std::to_string(k_maximumFieldsPerRequest) + " fields at once");
    }
    int page = 1;
    int perPage = k_defaultRecordsPerPage;
    if (const nlohmann::json* pagination = Find(json, "Pagination"); pagination && !pagination->is_null())
    {
        if (!pagination->is_object())
        {
            Refuse("Pagination", "\"Pagination\" must be a PaginationDto object or null");
        }
        // Once Pagination is an object, both members are required; the defaults of page 1 and 10
        // records hold only when it is absent or null.
        page = static_cast<int>(Integer(*pagination, "Page", "Pagination", 1, k_int32Max));
        perPage = static_cast<int>(
            Integer(*pagination, "RecordsPerPage", "Pagination", 1, k_maximumRecordsPerPage));
    }

    using FieldKey = std::tuple<int, int, int>;
    // `wanted` keeps the order of first appearance and `seen` drops repeats: keys A, B, A become
    // A, B, so no record is returned twice.
    std::vector<FieldKey> wanted;
    std::set<FieldKey> seen;
    for (std::size_t i = 0; i < fields->size(); ++i)
    {
        const nlohmann::json& field = (*fields)[i];
        const std::string where = "DataFields[" + std::to_string(i) + "]";
        if (!field.is_object())
        {
            Refuse(where, "\"" + where + "\" must be a GameFieldDtoLite object");
        }
        const FieldKey key{static_cast<int>(Integer(field, "AccountId", where, k_int32Min, k_int32Max)),
                           static_cast<int>(Integer(field, "GameId", where, k_int32Min, k_int32Max)),
                           static_cast<int>(Integer(field, "FieldId", where, 0, k_fieldIdMax))};
        if (seen.insert(key).second)
        {
            wanted.push_back(key);
        }
    }

    std::vector<DataFieldRow> found;
    // Each FindField call locks on its own, so a SetFields from another request may land between
    // two lookups. Keys without a row are skipped.
    for (const auto& [account, game, fieldId] : wanted)
    {
        if (std::optional<DataFieldRow> row = m_database.FindField(account, game, fieldId))
        {
            found.push_back(std::move(*row));
        }
    }
    // An empty DataFields array is answered with an empty list. 404 needs at least one key and no
    // row for any of them; it names only the first key's account and game.
    if (found.empty() && !wanted.empty())
    {
        const auto& [account, game, fieldId] = wanted.front();
        return {404, ErrorBody(ServerErrorCodes::EntityNotFoundByAccountIdAndGameId,
                               "no data fields are stored for account " + std::to_string(account) +
                                   " and game " + std::to_string(game),
                               {{"AccountId", account}, {"GameId", game}})};
    }

    nlohmann::json answer = nlohmann::json::array();
    // Widened before multiplying, as `page` may be as large as 2147483647 and the product would
    // overflow int. Page 3 with 10 per page covers indexes 20 to 29; a page past the end gives an
    // empty array with status 200.
    const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(perPage);
    for (std::size_t i = first; i < found.size() && i < first + static_cast<std::size_t>(perPage); ++i)
    {
        const DataFieldRow& row = found[i];
        // A stored text that does not parse comes back as null rather than failing the whole list.
        nlohmann::json value = nlohmann::json::parse(row.value, nullptr, false);
        answer.push_back({{"AccountId", row.accountId},
                          {"FieldId", row.fieldId},
                          {"GameId", row.gameId},
                          {"Value", value.is_discarded() ? nlohmann::json() : value},
                          {"LastUpdate", row.lastUpdate}});
    }
    return Json(answer);
}

// Checks and collects every entry first, so one bad entry refuses the request before anything is
// written. Rows are passed on in array order, so when a key occurs twice the later entry wins.
ApiResponse Api::SetList(std::string_view body)
{
    const nlohmann::json json = ParseBody(body, "an array of GameFieldDto");
    if (!json.is_array())
    {
        throw RequestError(ServerErrorCodes::IncorrectRequest, "the body must be an array of GameFieldDto");
    }
    if (json.size() > k_maximumFieldsPerRequest)
    {
        throw RequestError(ServerErrorCodes::IncorrectRequest,
                           "send at most " + std::to_string(k_maximumFieldsPerRequest) + " fields at once");
    }
    std::vector<DataFieldRow> rows;
    rows.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i)
    {
        const nlohmann::json& field = json[i];
        const std::string where = "[" + std::to_string(i) + "]";
        if (!field.is_object())
        {
            Refuse(where, "\"" + where + "\" must be a GameFieldDto object");
        }
        DataFieldRow row;
        row.accountId = static_cast<int>(Integer(field, "AccountId", where, k_int32Min, k_int32Max));
        row.gameId = static_cast<int>(Integer(field, "GameId", where, k_int32Min, k_int32Max));
        // An out-of-range FieldId is stopped here with its own code; in the database it would
        // break the CHECK and surface as a 500.
        row.fieldId = static_cast<int>(
            Integer(field, "FieldId", where, 0, k_fieldIdMax, ServerErrorCodes::DatabaseValidationFail));
        const nlohmann::json* value = Find(field, "Value");
        // A missing Value and an explicit null are stored alike, as the text "null", since the
        // column is NOT NULL.
        row.value = value ? value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null";
        if (row.value.size() > k_maximumValueBytes)
        {
            Refuse(where + ".Value",
                   "\"" + where + ".Value\" is larger than " + std::to_string(k_maximumValueBytes) + " bytes",
                   ServerErrorCodes::DatabaseValidationFail);
        }
        const nlohmann::json* lastUpdate = Find(field, "LastUpdate");
        if (!lastUpdate || lastUpdate->is_null())
        {
            row.lastUpdate = UtcNow();
        }
        else if (!lastUpdate->is_string() || !IsDateTime(lastUpdate->get_ref<const std::string&>()))
        {
            Refuse(where + ".LastUpdate",
                   "\"" + where + ".LastUpdate\" must be an ISO 8601 date-time or null",
                   ServerErrorCodes::DatabaseValidationFail);
        }
        else
        {
            // Kept exactly as sent, without conversion to UTC. IsDateTime has already bounded it
            // to 35 characters: 19, a fraction of up to 10 and an offset of 6.
            row.lastUpdate = lastUpdate->get<std::string>();
        }
        rows.push_back(std::move(row));
    }
    m_database.SetFields(rows);
    return NoContent();
}

ApiResponse Api::TimeTest()
{
    return Json({{"ServerTime", UtcNow()}});
}

} // namespace game_server
