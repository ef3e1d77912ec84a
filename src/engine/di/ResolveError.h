#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine::di
{

/// Readable name of a type for container messages: demangled, the outer name's namespaces dropped
/// ("AdsManager", not "N9framework10AdsManagerE"); template arguments are kept whole.
std::string DisplayName(const std::type_info& type);

template <class T> std::string DisplayName()
{
    return DisplayName(typeid(T));
}

/// Thrown when the container cannot hand out an object: no binding, a dependency cycle, a binding
/// made twice in one container, a method binding that returned nothing, an unfilled Inject<T> used.
/// The message names the type and then every object whose construction the failure interrupted,
/// innermost first ("no binding for IAnalyticsManager while constructing AdsManager").
class ResolveError : public std::runtime_error
{
public:
    explicit ResolveError(const std::string& problem);

    const char* what() const noexcept override { return m_message.c_str(); }

    /// Names of the objects being built when it failed, innermost first; empty for a direct request.
    const std::vector<std::string>& Chain() const { return m_chain; }

    /// Appends " while <doing> <name>"; the container calls it while the failure unwinds.
    void AddStep(std::string_view doing, const std::string& name);

private:
    std::string m_message;
    std::vector<std::string> m_chain;
};

} // namespace engine::di
