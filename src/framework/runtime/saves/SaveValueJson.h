#pragma once

#include "framework/runtime/saves/SaveError.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace framework
{

/// How saved values become JSON and back. Absent optionals are null (members are never omitted);
/// lists are arrays, element by element; every other type goes through nlohmann::json, so a struct
/// takes part by declaring to_json/from_json (or an nlohmann::adl_serializer) for itself. Values of
/// C++ types are exactly their declared type, so no "$type" member is ever needed: a type that
/// stores a polymorphic value writes its own "$type" in its to_json.
class SaveValueJson
{
public:
    SaveValueJson() = delete;

    template <class T> static nlohmann::json ToJson(const T& value)
    {
        if constexpr (IsOptional<T>::value)
        {
            return value.has_value() ? ToJson(*value) : nlohmann::json(nullptr);
        }
        else if constexpr (IsVector<T>::value)
        {
            nlohmann::json array = nlohmann::json::array();
            for (const auto& element : value)
            {
                array.push_back(ToJson(element));
            }
            return array;
        }
        else
        {
            return nlohmann::json(value);
        }
    }

    /// Throws SaveError or nlohmann::json::exception when `json` does not fit T.
    template <class T> static T FromJson(const nlohmann::json& json)
    {
        if constexpr (IsOptional<T>::value)
        {
            if (json.is_null())
            {
                return std::nullopt;
            }
            return FromJson<typename T::value_type>(json);
        }
        else if constexpr (IsVector<T>::value)
        {
            if (!json.is_array())
            {
                throw SaveError(std::string("a JSON array was expected, found ") + json.type_name());
            }
            T list;
            list.reserve(json.size());
            for (const auto& element : json)
            {
                list.push_back(FromJson<typename T::value_type>(element));
            }
            return list;
        }
        else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        {
            // The library would cast a fraction or a number out of range (1e200) into T unchecked.
            const bool fits =
                json.is_number_unsigned()
                    ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                    : json.is_number_integer() &&
                          std::cmp_greater_equal(json.get<std::int64_t>(), std::numeric_limits<T>::min()) &&
                          std::cmp_less_equal(json.get<std::int64_t>(), std::numeric_limits<T>::max());
            if (!fits)
            {
                throw SaveError(std::string("a whole number within the type's range was expected, found ") +
                                (json.is_number() ? "another number" : json.type_name()));
            }
            return json.get<T>();
        }
        else
        {
            return json.get<T>();
        }
    }

    /// Compact JSON text; invalid UTF-8 in strings becomes U+FFFD instead of throwing.
    static std::string Dump(const nlohmann::json& json)
    {
        return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

private:
    template <class T> struct IsOptional : std::false_type
    {
    };
    template <class U> struct IsOptional<std::optional<U>> : std::true_type
    {
    };
    template <class T> struct IsVector : std::false_type
    {
    };
    template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type
    {
    };
};

} // namespace framework
