#pragma once

#include "base/EnumName.h"

#include <concepts>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace framework
{

class SwitchCaseNotImplementedException;

namespace switch_case_detail
{
// Keeps the value constructor from standing in for the copy constructor.
template <class T>
concept Value = !std::derived_from<std::remove_cvref_t<T>, SwitchCaseNotImplementedException>;
} // namespace switch_case_detail

/// Thrown for a value that a switch does not handle. Message: "No realization for <value> in type
/// <type>", where an enum value reads as its member's name (empty when no member has that value) and
/// the type name is unqualified.
class SwitchCaseNotImplementedException : public std::out_of_range
{
public:
    template <switch_case_detail::Value T>
    explicit SwitchCaseNotImplementedException(const T& value)
        : SwitchCaseNotImplementedException(ValueText(value), TypeName<T>())
    {
    }

private:
    SwitchCaseNotImplementedException(std::string_view valueText, std::string_view typeName);

    template <class T> static std::string ValueText(const T& value)
    {
        if constexpr (std::is_enum_v<T>)
        {
            return std::string(EnumName(value));
        }
        else
        {
            std::ostringstream text;
            text << value;
            return text.str();
        }
    }
};

} // namespace framework
