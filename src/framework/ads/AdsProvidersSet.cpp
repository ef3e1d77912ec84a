/*
 * Builds a fresh one-element list pointing at the injected AdMob provider.
 */
#include "framework/ads/AdsProvidersSet.h"

#include "framework/ads/AdsProviderInterfaces.h"

namespace framework
{

std::vector<IAdsProvider*> AdsProvidersSet::GetProviders() const
{
    return {&m_adMob};
}

} // namespace framework
