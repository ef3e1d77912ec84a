#include "engine/core/TypeName.h"

#include <cxxabi.h>
#include <memory>

namespace engine
{

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep template arguments intact; strip the namespace of the outer name only.
    auto templateStart = name.find('<');
    auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos)
    {
        name.erase(0, lastScope + 2);
    }
    return name;
}

} // namespace engine
