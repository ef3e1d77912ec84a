#pragma once

#include <string>
#include <typeinfo>

namespace engine
{

/// Readable name of a type, without namespaces ("PlayerMovement", not "N4game14PlayerMovementE").
std::string TypeName(const std::type_info& type);

template <class T> std::string TypeName()
{
    return TypeName(typeid(T));
}

} // namespace engine
