/*
 * Shows the level's advertisements through the injected ads manager. RestartLevel reloads the
 * level only from a callback of the rewarded advertisement, while ShowInterstitialAd waits for
 * nothing. Both first check that the manager was injected, so a level without its installer logs a
 * warning instead of using a null manager.
 */
#include "game/match/ads/UniversalFunctionsOld.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "game/progression/GameManager.h"
#include "platform/dialog/NativeAlert.h"

#include <string>

namespace game
{

namespace
{
void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, message);
}
} // namespace

void UniversalFunctionsOld::RestartLevel()
{
    if (!AdsManager)
    {
        Warn("UniversalFunctionsOld.RestartLevel: no ads manager was injected; bind the level's installer "
             "(LevelInstaller) for the scene \"Level\"");
        // The warning only reaches the log; the alert gives the player an answer to the press.
        ShowNoAdAlert();
        return;
    }
    if (!AdsManager->RewardedAdReady())
    {
        ShowNoAdAlert();
        return;
    }
    // The advertisement may close after this level is gone (the player left it meanwhile): only
    // the level that asked is restarted.
    engine::Ref<UniversalFunctionsOld> self(this);
    // Only the fifth callback is set. It holds the Ref and not `this`, so whether the level still
    // exists is decided when the callback runs.
    AdsManager->ShowRewardedAd({}, {}, {}, {},
                               [self]
                               {
                                   if (UniversalFunctionsOld* owner = self.Get())
                                   {
                                       owner->world().scenes().LoadScene(SceneNames::k_level);
                                   }
                               },
                               {});
}

void UniversalFunctionsOld::ShowInterstitialAd()
{
    // Unlike RestartLevel, this tells only the log, and the player sees no alert.
    if (!AdsManager)
    {
        Warn("UniversalFunctionsOld.ShowInterstitialAd: no ads manager was injected; bind the level's "
             "installer (LevelInstaller) for the scene \"Level\"");
        return;
    }
    AdsManager->ShowInterstitialAd({}, {}, {}, {}, {});
}

void UniversalFunctionsOld::ShowNoAdAlert()
{
    // The alert needs the application; in a world without that service the title goes to the log
    // instead.
    if (auto* app = world().Service<engine::Application>())
    {
        platform::NativeAlert(*app).Show(k_noAdTitle, k_noAdMessage, k_noAdButton);
    }
    else
    {
        Warn("UniversalFunctionsOld: no application to show the alert \"" + std::string(k_noAdTitle) + "\"");
    }
}

} // namespace game
