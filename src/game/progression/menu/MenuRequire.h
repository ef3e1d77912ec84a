#pragma once

#include <stdexcept>
#include <string>

namespace game::menu_detail
{

/// A link the menu's builder must hand over: a missing one stops the scene's build with a message
/// that says what to add.
template <class T> T& Require(T* link, const char* behaviour, const char* field)
{
    if (!link)
    {
        throw std::invalid_argument(std::string(behaviour) + ": Setup::" + field +
                                    " is missing; the menu's builder must create it and pass it in");
    }
    return *link;
}

} // namespace game::menu_detail
