#pragma once

#include "engine/core/Behaviour.h"
#include "engine/di/Inject.h"
#include "framework/ads/IAdsManager.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/analytics/IFirebaseInitializer.h"
#include "startup/IPermissionsRequester.h"

#include <functional>
#include <string>
#include <tuple>

namespace engine
{
struct AppInfo;
}

namespace framework
{

/// The preload scene's start-up: from its first frame it starts the SDK, logs the application's
/// description, waits for the permissions, initialises analytics and ads, and opens the menu once
/// the SDK is ready, at the latest 3 seconds of game time after it began waiting.
class ApplicationInitializer final : public engine::Behaviour
{
public:
    static constexpr float k_sdkWaitSeconds = 3.0f;
    static constexpr int k_targetFrameRate = 120;

    void Inject(IAnalyticsManager& analyticsManager, IAdsManager& adsManager,
                IPermissionsRequester& permissionsRequester);
    static constexpr auto InjectMethod = &ApplicationInitializer::Inject;
    auto InjectedFields() { return std::tie(FirebaseInitializer); }

    engine::di::Inject<IFirebaseInitializer> FirebaseInitializer;

    void Start() override;

    /// The multi-line description logged at start-up.
    static std::string AppInfoText(const engine::AppInfo& info);

private:
    engine::Routine StartSequence();
    void InitAnalyticsManager();
    void InitAdsManager();
    static void TryExecute(const std::function<void()>& action);
    engine::Routine WaitWhile(std::function<bool()> predicate, std::function<void()> action, float seconds);

    IAnalyticsManager* m_analyticsManager = nullptr;
    IAdsManager* m_adsManager = nullptr;
    IPermissionsRequester* m_permissionsRequester = nullptr;
};

} // namespace framework
