/*
 * Converts a stored JSON value to plain C++ types. The numeric conversions share Number, which
 * widens null, booleans, numbers and text to long double; ToInteger adds rounding and a range
 * check, and ToFloat a range check of its own. ToBool, ToString and ToDateTime handle text by
 * their own rules. Each conversion works from the stored value and leaves it unchanged.
 */
#include "framework/network/DataFieldBase.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace framework
{

namespace
{
std::invalid_argument NotConvertible(const nlohmann::json& value, const char* type)
{
    return std::invalid_argument("the data field's value " + value.dump() + " does not convert to " + type);
}

long double Number(const nlohmann::json& value, const char* type)
{
    if (value.is_null())
    {
        return 0.0L;
    }
    if (value.is_boolean())
    {
        return value.get<bool>() ? 1.0L : 0.0L;
    }
    // Must precede the signed test, which also accepts unsigned values: 18446744073709551615 read
    // as long long would no longer be the same number.
    if (value.is_number_unsigned())
    {
        return static_cast<long double>(value.get<unsigned long long>());
    }
    if (value.is_number_integer())
    {
        return static_cast<long double>(value.get<long long>());
    }
    if (value.is_number_float())
    {
        return static_cast<long double>(value.get<double>());
    }
    if (value.is_string())
    {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        // strtold sets errno on a range error but does not clear it on success, so an old value
        // has to be removed first.
        errno = 0;
        const long double parsed = std::strtold(text.c_str(), &end);
        const bool blank = text.find_first_not_of(" \t") == std::string::npos;
        // strtold skips leading white space itself; trailing spaces and tabs are skipped here. "
        // 12 " gives 12, while "12x" stops at the x and throws.
        while (end && (*end == ' ' || *end == '\t'))
        {
            ++end;
        }
        // Without the blank test, an empty text would pass as 0, because strtold then stops at the
        // terminator.
        if (blank || !end || *end != '\0' || errno == ERANGE)
        {
            throw NotConvertible(value, type);
        }
        return parsed;
    }
    throw NotConvertible(value, type);
}

template <class Integer> Integer ToInteger(const nlohmann::json& value, const char* type)
{
    // Signed integers are compared as long long and never pass through floating point.
    if (value.is_number_integer() && !value.is_number_unsigned())
    {
        const long long exact = value.get<long long>();
        if (exact < static_cast<long long>(std::numeric_limits<Integer>::min()) ||
            exact > static_cast<long long>(std::numeric_limits<Integer>::max()))
        {
            throw std::out_of_range("the data field's value " + value.dump() + " is out of range for " +
                                    type);
        }
        return static_cast<Integer>(exact);
    }
    // Rounding comes before the range check. In the default rounding mode 2.5 gives 2 and 3.5
    // gives 4; for int, 2147483647.4 still fits, while 2147483647.5 rounds up to 2147483648 and
    // throws.
    const long double rounded = std::nearbyint(Number(value, type));
    // Written as a negated "inside the range" so that NaN, which fails every comparison, is
    // rejected too; the text "nan" can produce it.
    if (!(rounded >= static_cast<long double>(std::numeric_limits<Integer>::min()) &&
          rounded <= static_cast<long double>(std::numeric_limits<Integer>::max())))
    {
        throw std::out_of_range("the data field's value " + value.dump() + " is out of range for " + type);
    }
    return static_cast<Integer>(rounded);
}
} // namespace

// Text must be true or false, in any case and with spaces or tabs around it. The number 1 gives
// true, but the text "1" throws.
bool DataFieldBase::ToBool() const
{
    if (m_Value.is_null())
    {
        return false;
    }
    if (m_Value.is_boolean())
    {
        return m_Value.get<bool>();
    }
    if (m_Value.is_string())
    {
        std::string text = m_Value.get<std::string>();
        for (char& c : text)
        {
            // tolower is undefined for negative values, which a plain char can hold, hence the
            // cast to unsigned char.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const std::size_t first = text.find_first_not_of(" \t");
        const std::size_t last = text.find_last_not_of(" \t");
        // " True " has become " true " by now; first is 1 and last is 4, so four characters
        // remain. Blank text becomes empty and throws below.
        text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
        if (text == "true")
        {
            return true;
        }
        if (text == "false")
        {
            return false;
        }
        throw NotConvertible(m_Value, "bool");
    }
    if (m_Value.is_number())
    {
        return Number(m_Value, "bool") != 0.0L;
    }
    throw NotConvertible(m_Value, "bool");
}

// Text is returned as it is, since dump() would add quotes and escapes. Booleans get a capital
// letter, which ToBool accepts again. Arrays and objects come back as JSON text, not as an error.
std::string DataFieldBase::ToString() const
{
    if (m_Value.is_null())
    {
        return "";
    }
    if (m_Value.is_string())
    {
        return m_Value.get<std::string>();
    }
    if (m_Value.is_boolean())
    {
        return m_Value.get<bool>() ? "True" : "False";
    }
    return m_Value.dump();
}

int DataFieldBase::ToInt() const
{
    return ToInteger<int>(m_Value, "int");
}

long long DataFieldBase::ToLong() const
{
    return ToInteger<long long>(m_Value, "long");
}

float DataFieldBase::ToFloat() const
{
    const long double value = Number(m_Value, "float");
    // Only finite values are checked: 1e39 throws, while an infinity or NaN is passed on as a
    // float.
    if (std::isfinite(value) &&
        std::fabs(value) > static_cast<long double>(std::numeric_limits<float>::max()))
    {
        throw std::out_of_range("the data field's value " + m_Value.dump() + " is out of range for float");
    }
    return static_cast<float>(value);
}

double DataFieldBase::ToDouble() const
{
    return static_cast<double>(Number(m_Value, "double"));
}

long double DataFieldBase::ToDecimal() const
{
    return Number(m_Value, "decimal");
}

// Null has no default here, unlike in the other conversions: it throws, as do numbers and text
// that does not parse.
DateTime DataFieldBase::ToDateTime() const
{
    if (m_Value.is_string())
    {
        if (std::optional<DateTime> parsed = DateTime::Parse(m_Value.get_ref<const std::string&>()))
        {
            return *parsed;
        }
    }
    throw NotConvertible(m_Value, "a date-time");
}

} // namespace framework
