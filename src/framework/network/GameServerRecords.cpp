/*
 * Converts the protocol's records to and from JSON. nlohmann::json finds the to_json and from_json
 * pairs by argument type, so a packet can be built from a record and an answer read with get<T>(),
 * nested records and vectors included. Readers first require an object, then go member by member
 * through the Read overloads, which share Member for the lookup; the numeric ones also share
 * Integer for type and range. A reader that throws midway leaves the members it has already read
 * overwritten.
 */
#include "framework/network/GameServerRecords.h"

#include <limits>

namespace framework
{

namespace records
{

namespace
{
/// The member, or null when it is missing.
const nlohmann::json* Member(const nlohmann::json& object, const char* name)
{
    // A JSON null counts as missing, so the Read overloads handle both cases in one branch. The
    // pointer refers into `object` and must not outlive it.
    auto found = object.find(name);
    if (found == object.end() || found->is_null())
    {
        return nullptr;
    }
    return &*found;
}

// Checks type and range before the callers narrow the result, so their casts cannot lose bits.
// With the range 0 to 65535, 70000 is held as unsigned and fails the upper bound, while -1 is held
// as signed and fails the lower one.
long long Integer(const nlohmann::json& value, const char* name, long long minimum, long long maximum)
{
    // True for signed and unsigned integers alike, but false for a number written as 5.0, which is
    // refused although it is whole.
    if (!value.is_number_integer())
    {
        throw RecordError(std::string("\"") + name + "\" must be an integer, found " + value.type_name());
    }
    // Non-negative numbers are read as unsigned; compare each kind in its own type.
    const bool outOfRange =
        value.is_number_unsigned()
            ? value.get<unsigned long long>() > static_cast<unsigned long long>(maximum) ||
                  (minimum > 0 && value.get<unsigned long long>() < static_cast<unsigned long long>(minimum))
            : value.get<long long>() > maximum || value.get<long long>() < minimum;
    if (outOfRange)
    {
        throw RecordError(std::string("\"") + name + "\" is out of range: " + value.dump());
    }
    // The value is at most `maximum`, itself a long long, so the conversion from unsigned is exact
    // here.
    return value.get<long long>();
}
} // namespace

// Needed because find() on an array or a string just reports nothing found: without this check
// such a value would read as a record with its members missing.
void RequireObject(const nlohmann::json& json, const char* record)
{
    if (!json.is_object())
    {
        throw RecordError(std::string(record) + " must be a JSON object, found " + json.type_name());
    }
}

nlohmann::json DateTimeJson(const std::optional<DateTime>& value)
{
    return value ? nlohmann::json(value->ToString()) : nlohmann::json();
}

// A missing or null member leaves `value` untouched. The default is thus whatever the caller's
// record already holds: 0 in a new one, the earlier number in a reused one.
void Read(const nlohmann::json& object, const char* name, int& value)
{
    if (const nlohmann::json* member = Member(object, name))
    {
        value = static_cast<int>(
            Integer(*member, name, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
}

// 65535 is accepted; 65536 throws instead of wrapping round to 0.
void Read(const nlohmann::json& object, const char* name, std::uint16_t& value)
{
    if (const nlohmann::json* member = Member(object, name))
    {
        value =
            static_cast<std::uint16_t>(Integer(*member, name, 0, std::numeric_limits<std::uint16_t>::max()));
    }
}

void Read(const nlohmann::json& object, const char* name, std::optional<std::string>& value)
{
    const nlohmann::json* member = Member(object, name);
    if (!member)
    {
        // Unlike the numbers, an optional is cleared when its member is missing or null, so a
        // reused record keeps no old text.
        value.reset();
        return;
    }
    if (!member->is_string())
    {
        throw RecordError(std::string("\"") + name + "\" must be a string, found " + member->type_name());
    }
    value = member->get<std::string>();
}

void Read(const nlohmann::json& object, const char* name, std::optional<DateTime>& value)
{
    const nlohmann::json* member = Member(object, name);
    if (!member)
    {
        value.reset();
        return;
    }
    // Stays empty both for a member that is not a string and for text that does not parse, so one
    // error below covers the two cases.
    std::optional<DateTime> parsed;
    if (member->is_string())
    {
        parsed = DateTime::Parse(member->get_ref<const std::string&>());
    }
    if (!parsed)
    {
        throw RecordError(std::string("\"") + name + "\" must be an ISO 8601 date-time, found " +
                          member->dump());
    }
    // Assigned only after a successful parse; a bad date leaves the earlier one in place.
    value = parsed;
}

} // namespace records

namespace
{
// Keeps absent and empty apart: an absent text becomes null, an empty one becomes "".
nlohmann::json Text(const std::optional<std::string>& value)
{
    return value ? nlohmann::json(*value) : nlohmann::json();
}
} // namespace

void to_json(nlohmann::json& json, const GameUserDto& value)
{
    // A brace list whose elements are all pairs starting with a string becomes a JSON object.
    // Absent members are written as null, not left out.
    json = {{"Idfa", Text(value.Idfa)},
            {"Action", Text(value.Action)},
            {"Country", Text(value.Country)},
            {"Language", Text(value.Language)},
            {"Platform", Text(value.Platform)},
            {"AppVersion", Text(value.AppVersion)},
            {"EventData", value.EventData ? *value.EventData : nlohmann::json()}};
}

void from_json(const nlohmann::json& json, GameUserDto& value)
{
    records::RequireObject(json, "GameUserDto");
    records::Read(json, "Idfa", value.Idfa);
    records::Read(json, "Action", value.Action);
    records::Read(json, "Country", value.Country);
    records::Read(json, "Language", value.Language);
    records::Read(json, "Platform", value.Platform);
    records::Read(json, "AppVersion", value.AppVersion);
    // Handled here because no Read overload takes raw JSON. The object is copied as it is, and its
    // contents are not checked.
    auto data = json.find("EventData");
    if (data == json.end() || data->is_null())
    {
        value.EventData.reset();
    }
    else if (!data->is_object())
    {
        throw RecordError(std::string("\"EventData\" must be an object, found ") + data->type_name());
    }
    else
    {
        value.EventData = *data;
    }
}

void to_json(nlohmann::json& json, const GameFieldDtoLite& value)
{
    json = {{"AccountId", value.AccountId}, {"FieldId", value.FieldId}, {"GameId", value.GameId}};
}

void from_json(const nlohmann::json& json, GameFieldDtoLite& value)
{
    records::RequireObject(json, "GameFieldDtoLite");
    records::Read(json, "AccountId", value.AccountId);
    records::Read(json, "FieldId", value.FieldId);
    records::Read(json, "GameId", value.GameId);
}

void to_json(nlohmann::json& json, const GameFieldDto& value)
{
    // Value is JSON already and goes in unchanged, whatever its type.
    json = {{"AccountId", value.AccountId},
            {"FieldId", value.FieldId},
            {"GameId", value.GameId},
            {"Value", value.Value},
            {"LastUpdate", records::DateTimeJson(value.LastUpdate)}};
}

void from_json(const nlohmann::json& json, GameFieldDto& value)
{
    records::RequireObject(json, "GameFieldDto");
    records::Read(json, "AccountId", value.AccountId);
    records::Read(json, "FieldId", value.FieldId);
    records::Read(json, "GameId", value.GameId);
    // Any JSON type is accepted. A missing member is stored as null, so afterwards it looks the
    // same as an explicit null; unlike the ids above, it does not keep an earlier value.
    value.Value = json.contains("Value") ? json.at("Value") : nlohmann::json();
    records::Read(json, "LastUpdate", value.LastUpdate);
}

void to_json(nlohmann::json& json, const PaginationDto& value)
{
    // Page 1 with 10 records gives {"Page":1,"RecordsPerPage":10}.
    json = {{"Page", value.Page}, {"RecordsPerPage", value.RecordsPerPage}};
}

void from_json(const nlohmann::json& json, PaginationDto& value)
{
    records::RequireObject(json, "PaginationDto");
    records::Read(json, "Page", value.Page);
    records::Read(json, "RecordsPerPage", value.RecordsPerPage);
}

void to_json(nlohmann::json& json, const GameFieldListDtoLite& value)
{
    // An empty list is written as [], whereas absent pagination is written as null.
    json = {{"DataFields", value.DataFields},
            {"Pagination", value.Pagination ? nlohmann::json(*value.Pagination) : nlohmann::json()}};
}

void from_json(const nlohmann::json& json, GameFieldListDtoLite& value)
{
    records::RequireObject(json, "GameFieldListDtoLite");
    // Cleared first, so a missing or null list reads as empty and a reused record keeps no old
    // entries.
    value.DataFields.clear();
    if (auto fields = json.find("DataFields"); fields != json.end() && !fields->is_null())
    {
        if (!fields->is_array())
        {
            throw RecordError(std::string("\"DataFields\" must be an array, found ") + fields->type_name());
        }
        // Each element goes through the GameFieldDtoLite reader; one that does not fit throws, and
        // DataFields then stays empty.
        value.DataFields = fields->get<std::vector<GameFieldDtoLite>>();
    }
    auto pagination = json.find("Pagination");
    if (pagination == json.end() || pagination->is_null())
    {
        value.Pagination.reset();
    }
    else
    {
        // Reads into a new PaginationDto, so a number missing from the object is 0 and not the one
        // from an earlier pagination.
        value.Pagination = pagination->get<PaginationDto>();
    }
}

void to_json(nlohmann::json& json, const Account& value)
{
    json = {{"Name", Text(value.Name)},
            {"PasswordHash", Text(value.PasswordHash)},
            {"DeviceId", Text(value.DeviceId)},
            {"CreationTime", records::DateTimeJson(value.CreationTime)},
            {"Id", value.Id}};
}

void from_json(const nlohmann::json& json, Account& value)
{
    records::RequireObject(json, "Account");
    records::Read(json, "Name", value.Name);
    records::Read(json, "PasswordHash", value.PasswordHash);
    records::Read(json, "DeviceId", value.DeviceId);
    records::Read(json, "CreationTime", value.CreationTime);
    // When missing, Id keeps its value, while the texts and the date above become absent.
    records::Read(json, "Id", value.Id);
}

void to_json(nlohmann::json& json, const AccIdGameId& value)
{
    json = {{"AccountId", value.AccountId}, {"GameId", value.GameId}};
}

void from_json(const nlohmann::json& json, AccIdGameId& value)
{
    // An empty object {} passes this check, and both ids then keep the values they had.
    records::RequireObject(json, "AccIdGameId");
    records::Read(json, "AccountId", value.AccountId);
    records::Read(json, "GameId", value.GameId);
}

} // namespace framework
