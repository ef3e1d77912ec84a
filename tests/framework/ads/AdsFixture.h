#pragma once

#include "framework/runtime/RuntimeFixture.h"
#include "framework/runtime/Tickers.h"
#include "framework/settings/GlobalGameSettings.h"
#include "platform/ads/AdMobSdk.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace framework::testing
{

/// The runtime fixture (a World with the routine runner, frames of 0.25 s on a manual clock) with
/// the common ticker, the settings record and the advertising SDK stand-in. The SDK answers at once
/// and never fails unless a test says otherwise; its callbacks still arrive on its worker thread.
class AdsTest : public RuntimeTest
{
protected:
    static platform::AdMobSdkSettings QuietSdk()
    {
        platform::AdMobSdkSettings settings;
        settings.initDelaySeconds = 0.0;
        settings.loadDelaySeconds = 0.0;
        settings.loadFailureRate = 0.0f;
        settings.showFailureRate = 0.0f;
        settings.countdownSeconds = 0.0;
        return settings;
    }

    void SetUp() override
    {
        RuntimeTest::SetUp();
        settings.adsLoadDelay = 5.0f;
        ticker = std::make_unique<CommonTicker>(world);
        MakeSdk(QuietSdk());
    }

    /// Replaces the SDK; make the units and providers after this.
    void MakeSdk(platform::AdMobSdkSettings sdkSettings)
    {
        sdk = std::make_unique<platform::AdMobSdk>(std::move(sdkSettings));
        sdk->Initialize({});
        ASSERT_TRUE(sdk->WaitIdle());
    }

    /// Lets the SDK's worker deliver everything due, then runs `frames` frames on the main thread.
    void Pump(int frames = 1)
    {
        ASSERT_TRUE(sdk->WaitIdle());
        Step(frames);
    }

    /// Messages of the captured log lines that contain `text`.
    std::vector<std::string> LogLines(const std::string& text) const
    {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log.Entries())
        {
            if (entry.message.find(text) != std::string::npos)
            {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

    GlobalGameSettings settings;
    std::unique_ptr<CommonTicker> ticker;
    std::unique_ptr<platform::AdMobSdk> sdk;
};

} // namespace framework::testing
