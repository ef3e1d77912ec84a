/*
 * Builds the message inside the base-class initialiser; an empty value text leaves two spaces in a
 * row before "in type".
 */
#include "base/SwitchCaseNotImplementedException.h"

namespace framework
{

SwitchCaseNotImplementedException::SwitchCaseNotImplementedException(std::string_view valueText,
                                                                     std::string_view typeName)
    : std::out_of_range("No realization for " + std::string(valueText) + " " + "in type " +
                        std::string(typeName))
{
}

} // namespace framework
