#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

namespace framework
{

namespace enum_name_detail
{

// Values looked up for member names; members outside this range have no name.
inline constexpr long long k_firstValue = -128;
inline constexpr long long k_lastValue = 255;

// The compiler's signature names the template arguments: "[with T = ns::Type; ...]" (GCC) or
// "[T = ns::Type]" (Clang); a value without a member shows as "(ns::Type)7".
template <class T> constexpr std::string_view TypeSignature()
{
    return __PRETTY_FUNCTION__;
}

template <class E, E V> constexpr std::string_view ValueSignature()
{
    return __PRETTY_FUNCTION__;
}

// The argument text after `key`, up to the first ';', ',' or ']' outside brackets.
constexpr std::string_view Argument(std::string_view signature, std::string_view key)
{
    std::size_t start = signature.find(key);
    if (start == std::string_view::npos)
    {
        return {};
    }
    start += key.size();
    int depth = 0;
    for (std::size_t i = start; i < signature.size(); ++i)
    {
        const char c = signature[i];
        if (c == '<' || c == '(' || c == '[')
        {
            ++depth;
        }
        else if (c == '>' || c == ')' || c == ']')
        {
            if (depth == 0)
            {
                return signature.substr(start, i - start);
            }
            --depth;
        }
        else if ((c == ';' || c == ',') && depth == 0)
        {
            return signature.substr(start, i - start);
        }
    }
    return signature.substr(start);
}

// Drops the qualification ("a::b<c::d>::E" gives "E"); "::" inside template arguments stays.
constexpr std::string_view Unqualified(std::string_view name)
{
    std::size_t cut = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i)
    {
        const char c = name[i];
        if (c == '<' || c == '(')
        {
            ++depth;
        }
        else if (c == '>' || c == ')')
        {
            --depth;
        }
        else if (c == ':' && name[i + 1] == ':' && depth == 0)
        {
            cut = i + 2;
            ++i;
        }
    }
    return name.substr(cut);
}

constexpr std::string_view MemberName(std::string_view valueText)
{
    if (valueText.empty())
    {
        return {};
    }
    const char first = valueText.front();
    const bool identifier = first == '_' || (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    return identifier ? Unqualified(valueText) : std::string_view{};
}

template <class E> constexpr long long FirstValue()
{
    using U = std::underlying_type_t<E>;
    constexpr auto lowest = static_cast<long long>(std::numeric_limits<U>::min());
    return lowest > k_firstValue ? lowest : k_firstValue;
}

template <class E> constexpr long long LastValue()
{
    using U = std::underlying_type_t<E>;
    constexpr auto highest = static_cast<unsigned long long>(std::numeric_limits<U>::max());
    return highest > static_cast<unsigned long long>(k_lastValue) ? k_lastValue
                                                                  : static_cast<long long>(highest);
}

template <class E, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> MemberNames(std::index_sequence<I...>)
{
    return {MemberName(Argument(
        ValueSignature<E, static_cast<E>(FirstValue<E>() + static_cast<long long>(I))>(), "V = "))...};
}

template <class E>
inline constexpr auto k_memberNames = MemberNames<E>(
    std::make_index_sequence<static_cast<std::size_t>(LastValue<E>() - FirstValue<E>() + 1)>());

} // namespace enum_name_detail

/// The name of `value`'s member ("Info" for ELogLevel::Info); empty when no member has that value or
/// the value lies outside -128..255. Meant for `enum class` types (their values may be any of the
/// underlying type's); names are looked up at compile time.
template <class E>
requires std::is_enum_v<E>
constexpr std::string_view EnumName(E value)
{
    using U = std::underlying_type_t<E>;
    const auto raw = static_cast<U>(value);
    constexpr long long first = enum_name_detail::FirstValue<E>();
    constexpr long long last = enum_name_detail::LastValue<E>();
    if constexpr (std::is_signed_v<U>)
    {
        if (static_cast<long long>(raw) < first || static_cast<long long>(raw) > last)
        {
            return {};
        }
    }
    else if (static_cast<unsigned long long>(raw) > static_cast<unsigned long long>(last))
    {
        return {};
    }
    const auto index = static_cast<std::size_t>(static_cast<long long>(raw) - first);
    return enum_name_detail::k_memberNames<E>[index];
}

/// The unqualified name of type `T` as the compiler spells it ("ELogLevel", "int").
template <class T> constexpr std::string_view TypeName()
{
    return enum_name_detail::Unqualified(
        enum_name_detail::Argument(enum_name_detail::TypeSignature<T>(), "T = "));
}

} // namespace framework
