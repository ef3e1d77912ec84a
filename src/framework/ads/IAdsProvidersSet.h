#pragma once

#include <vector>

namespace framework
{

class IAdsProvider;

/// The advertising providers the ads manager works with.
class IAdsProvidersSet
{
public:
    virtual ~IAdsProvidersSet() = default;

    /// A new list, in the set's order; the providers are not owned and live as long as the set.
    virtual std::vector<IAdsProvider*> GetProviders() const = 0;
};

} // namespace framework
