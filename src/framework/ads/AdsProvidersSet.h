#pragma once

#include "engine/di/Inject.h"
#include "framework/ads/IAdsProvidersSet.h"

namespace framework
{

class IAdMobAdsProvider;

/// The game's one provider: AdMob.
class AdsProvidersSet final : public IAdsProvidersSet
{
public:
    using InjectConstructor = engine::di::Ctor<IAdMobAdsProvider&>;

    /// `adMob` must outlive the set.
    explicit AdsProvidersSet(IAdMobAdsProvider& adMob) : m_adMob(adMob) {}

    std::vector<IAdsProvider*> GetProviders() const override;

private:
    IAdMobAdsProvider& m_adMob;
};

} // namespace framework
