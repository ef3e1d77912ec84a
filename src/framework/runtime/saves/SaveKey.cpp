/*
 * Checks key names when a key is constructed, so a key object cannot exist with a name that would
 * not serve as an XML element.
 */
#include "framework/runtime/saves/SaveKey.h"

#include <stdexcept>

namespace framework
{
namespace
{

bool IsNameStart(unsigned char c)
{
    // Takes an unsigned char because plain char may be signed, and bytes from 0x80 up would then
    // compare as negative.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

} // namespace

SaveKeyBase::SaveKeyBase(std::string key) : m_key(std::move(key))
{
    // Tests the member, since the parameter has been moved from.
    if (!IsValidName(m_key))
    {
        throw std::invalid_argument("SaveKey: \"" + m_key +
                                    "\" is not a valid XML element name; start with a letter or \"_\" and "
                                    "use only letters, digits, \".\", \"-\" and \"_\"");
    }
}

bool SaveKeyBase::IsValidName(std::string_view name)
{
    // The first character has the stricter rule: "a1" passes, "1a" does not.
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.front())))
    {
        return false;
    }
    for (const char c : name)
    {
        if (!IsNameChar(static_cast<unsigned char>(c)))
        {
            return false;
        }
    }
    return true;
}

} // namespace framework
