#pragma once

#include "framework/analytics/IAnalyticsProvider.h"

#include <vector>

namespace framework
{

/// The providers an analytics manager fans out to.
class IAnalyticsProvidersSet
{
public:
    virtual ~IAnalyticsProvidersSet() = default;

    /// A new list of the providers, in sending order; not owned.
    virtual std::vector<IAnalyticsProvider*> GetProviders() const = 0;
};

} // namespace framework
