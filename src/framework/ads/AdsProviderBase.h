#pragma once

#include "framework/ads/AdsData.h"
#include "framework/ads/AdsProviderInterfaces.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace framework
{

/// Base of the providers: stores the configuration, reads the network's ids from it for the running
/// operating system, and gates the shows on the advertisement switch. Main thread only.
class AdsProviderBase : public virtual IAdsProvider
{
public:
    ~AdsProviderBase() override = default;

    /// The running platform's operating system name in lower case, as the configuration's "os"
    /// attribute names it: "linux", "windows", "macos" or "android".
    static std::string PlatformOsName();

    const MuteAudioAction& MuteAudio() const override { return m_MuteAudio; }
    void SetMuteAudio(MuteAudioAction muteAudio) override { m_MuteAudio = std::move(muteAudio); }
    bool Initialized() const override { return m_Initialized.load(); }
    float ShowRate() const override { return m_ShowRate; }
    /// Stores the values, then InitConfigs() with a completion that runs InitRewardedAd(), then
    /// InitInterstitialAd(), then sets Initialized. An id missing from the configuration makes the
    /// completion fail: the error is logged and the provider stays uninitialised.
    void Init(bool testMode, float showRate, const AdsData& adsData) override;
    void ShowRewardedAd(AdAction onShown, AdAction onClicked, AdAction onReward, AdAction onClosed,
                        AdAction onFailedToShow, bool showAds, bool forced) override;
    void ShowInterstitialAd(AdAction onShown, AdAction onClicked, AdAction onClosed, AdAction onFailedToShow,
                            bool showAds, bool forced) override;

    bool TestMode() const { return m_TestMode; }
    const AdsData& GetAdsData() const { return m_AdsData; }
    /// The identifiers of the first matching `ad` entry for Source() and the OS; each throws
    /// AdsDataError naming the missing entry.
    virtual std::string AppId() const;
    virtual std::string InterstitialUnitId() const;
    virtual std::string RewardedUnitId() const;

protected:
    /// `osName` is the platform the configuration is read for (PlatformOsName() in the game).
    explicit AdsProviderBase(std::string osName);

    /// Initialises the network's SDK and calls `onSuccess` on the main thread once it is done.
    virtual void InitConfigs(std::function<void()> onSuccess) = 0;
    virtual void InitRewardedAd() = 0;
    virtual void InitInterstitialAd() = 0;
    virtual void ShowRewardedAdCore(AdAction onShown, AdAction onClicked, AdAction onReward,
                                    AdAction onClosed, AdAction onFailedToShow) = 0;
    virtual void ShowInterstitialAdCore(AdAction onShown, AdAction onClicked, AdAction onClosed,
                                        AdAction onFailedToShow) = 0;

private:
    bool m_TestMode = false;
    AdsData m_AdsData;
    float m_ShowRate = 0.0f;
    MuteAudioAction m_MuteAudio;
    std::atomic<bool> m_Initialized{false};
    std::string m_osName;
    /// Watched by the SDK's completion: it does nothing once the provider is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace framework
