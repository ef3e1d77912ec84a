#pragma once

#include "platform/ads/AdTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform
{

/// Everything the advertising SDK stand-in lets a caller choose. Times are seconds of real time;
/// rates are probabilities from 0 to 1, drawn from the stand-in's own generator seeded with `seed`,
/// one draw per load and per show, so a run with the same seed and calls sees the same outcomes.
struct AdMobSdkSettings
{
    std::uint32_t seed = 1;
    /// From Initialize() to its completion callback.
    double initDelaySeconds = 0.2;
    /// What the completion callback reports, one entry per adapter.
    std::vector<AdapterStatus> adapterStatuses{
        {"HouseAdapter", "Ready", AdapterState::Ready, 12},
        {"MediationProbe", "Timeout", AdapterState::NotReady, 0},
    };
    /// From a load request to its completion callback.
    double loadDelaySeconds = 0.5;
    /// Share of loads that end in a "no fill" error.
    float loadFailureRate = 0.1f;
    /// Share of shows that end in a full-screen-content-failed event instead of opening.
    float showFailureRate = 0.0f;
    /// Show failures arrive as the load-error kind (with response information) instead of a plain error.
    bool showErrorIsLoadError = false;
    /// Seconds the close button stays locked after opening; a rewarded ad grants its reward then.
    double countdownSeconds = 5.0;
    /// When set, a shown ad closes itself this long after opening, as if its close button had been
    /// pressed (for headless runs, where nobody clicks). Unset: only the close button closes it.
    std::optional<double> autoCloseSeconds;
    /// Revenue reported by the paid event of every impression.
    AdValue paidValue{PrecisionType::Estimated, 1500, "USD"};
    /// What a watched rewarded ad grants.
    Reward reward{"coins", 1.0};
    /// Headline of the house advertisement.
    std::string houseAdTitle = "Noggin League: the Legends Cup is open!";
};

} // namespace platform
