#pragma once

#include "engine/core/Behaviour.h"
#include "engine/di/Inject.h"
#include "framework/ads/IAdsManager.h"

#include <string_view>
#include <tuple>

namespace game
{

class Scripts;

/// Lets controls of the level show advertisements: the level replayed behind a rewarded
/// advertisement, and an interstitial advertisement. The level's installer binds it from the
/// scene, and the container fills `AdsManager`.
class UniversalFunctionsOld final : public engine::Behaviour
{
public:
    /// The platform alert shown when no rewarded advertisement is ready.
    static constexpr std::string_view k_noAdTitle = "OOPS";
    static constexpr std::string_view k_noAdMessage = "the ad didn't load. Try later...";
    static constexpr std::string_view k_noAdButton = "Ok";

    auto InjectedFields() { return std::tie(AdsManager); }

    /// With a rewarded advertisement ready, shows it and reloads "Level" once it closes (reward
    /// or not; a failed show restarts nothing). Without one, the "OOPS" alert and nothing else.
    void RestartLevel();
    /// Shows an interstitial advertisement, without callbacks.
    void ShowInterstitialAd();

    engine::di::Inject<framework::IAdsManager> AdsManager;
    /// The scene's hub; set by the builder, not used by the operations.
    Scripts* scr = nullptr;

private:
    void ShowNoAdAlert();
};

} // namespace game
