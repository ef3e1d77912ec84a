/*
 * Turns type information into readable names and lets a resolve error gather, step by step, what
 * was being built when it failed.
 */
#include "engine/di/ResolveError.h"

#include "engine/core/TypeName.h"

namespace engine::di
{

std::string DisplayName(const std::type_info& type)
{
    return TypeName(type);
}

ResolveError::ResolveError(const std::string& problem) : std::runtime_error(problem), m_message(problem) {}

void ResolveError::AddStep(std::string_view doing, const std::string& name)
{
    m_message.append(" while ").append(doing).append(" ").append(name);
    m_chain.push_back(name);
}

} // namespace engine::di
