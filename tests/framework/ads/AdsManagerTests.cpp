/*
 * Tests how the manager picks a provider, reports outcomes to analytics, stores the switch for ads
 * and reads its configuration. Some tests use the real chain from the SDK through the units, the
 * provider and its set up to the manager; others use fake providers whose state is set by hand.
 * Game callbacks and analytics events go into one shared sequence, so a single comparison checks
 * both content and order. With the real chain, SDK events reach that sequence only after a frame
 * has run.
 */
#include "base/InitBase.h"
#include "framework/ads/AdMobAdsProvider.h"
#include "framework/ads/AdMobInterstitialAd.h"
#include "framework/ads/AdMobRewardedAd.h"
#include "framework/ads/AdsData.h"
#include "framework/ads/AdsFixture.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/AdsProvidersSet.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/runtime/saves/SaveKeysTarvel.h"
#include "framework/runtime/saves/SaveUtils.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace framework::testing
{
namespace
{

// Holds entries for linux only, which is the system name MakeRealChain gives to the provider.
constexpr const char* k_config = R"(<data>
  <ad source="admob" os="linux" type="app_id">app-linux</ad>
  <ad source="admob" os="linux" type="reward">reward-linux</ad>
  <ad source="admob" os="linux" type="interstitial">interstitial-linux</ad>
</data>)";

/// Records every event as "<id> <ad_source> <ad_type>" into a shared sequence, and the thread.
class RecordingAnalytics final : public InitBase, public IAnalyticsManager
{
public:
    // Keeps a reference, so the sequence has to outlive this object.
    explicit RecordingAnalytics(std::vector<std::string>& sequence) : m_sequence(sequence) {}

    void SendAnalytic(const std::string& analyticId,
                      const std::optional<AnalyticsEventData>& eventData) override
    {
        std::string entry = analyticId;
        if (eventData)
        {
            // Exactly the two fields read below are expected; a third one would fail here.
            EXPECT_EQ(eventData->size(), 2u);
            for (const char* key : {"ad_source", "ad_type"})
            {
                const auto it = eventData->find(key);
                // A field that is absent or not a string becomes "?", so the comparison of the
                // sequence fails visibly and nothing is thrown.
                entry +=
                    " " + (it != eventData->end() && it->second.is_string() ? it->second.get<std::string>()
                                                                            : std::string("?"));
            }
        }
        m_sequence.push_back(entry);
        threads.push_back(std::this_thread::get_id());
    }

    std::vector<std::thread::id> threads;

private:
    std::vector<std::string>& m_sequence;
};

/// A provider whose state the test sets, counting what the manager asks of it.
class FakeProvider final : public IAdsProvider
{
public:
    // The one ready flag sets both kinds; a test can change either of them afterwards.
    FakeProvider(std::string source, float rate, bool initialized, bool ready)
        : source(std::move(source)), rate(rate), initialized(initialized), rewardedReady(ready),
          interstitialReady(ready)
    {
    }

    std::string Source() const override { return source; }
    bool RewardedAdReady() const override { return rewardedReady; }
    bool InterstitialAdReady() const override { return interstitialReady; }
    float ShowRate() const override { return rate; }
    const MuteAudioAction& MuteAudio() const override { return m_mute; }
    void SetMuteAudio(MuteAudioAction mute) override { m_mute = std::move(mute); }
    bool Initialized() const override { return initialized; }
    // Records the call but changes neither initialized nor rate. A fake built as not initialised
    // therefore stays so after the manager's Init, and ShowRate keeps returning the rate from the
    // constructor.
    void Init(bool testMode, float showRate, const AdsData&) override
    {
        ++inits;
        EXPECT_FALSE(testMode);
        initRate = showRate;
    }
    void LoadRewardedAd() override { ++rewardedLoads; }
    void LoadInterstitialAd() override { ++interstitialLoads; }
    // Both show methods add to the same counter and drop the callbacks, so the callers' callbacks
    // never run through a fake.
    void ShowRewardedAd(AdAction, AdAction, AdAction, AdAction, AdAction, bool, bool) override { ++shows; }
    void ShowInterstitialAd(AdAction, AdAction, AdAction, AdAction, bool, bool) override { ++shows; }

    std::string source;
    float rate;
    bool initialized;
    bool rewardedReady;
    bool interstitialReady;
    int inits = 0;
    float initRate = 0.0f;
    int rewardedLoads = 0;
    int interstitialLoads = 0;
    int shows = 0;

private:
    MuteAudioAction m_mute;
};

// Holds plain pointers: the fakes belong to the test. The list is public so that a test can change
// it between managers.
class FakeProvidersSet final : public IAdsProvidersSet
{
public:
    std::vector<IAdsProvider*> GetProviders() const override { return providers; }
    std::vector<IAdsProvider*> providers;
};

/// The manager over the save file in a temporary folder and a recording analytics manager.
class AdsManagerTest : public AdsTest
{
protected:
    void SetUp() override
    {
        AdsTest::SetUp();
        // The base folder is empty at this point, and ResetState is called before the keys are
        // built on the save object.
        saves = std::make_unique<SaveUtils>(SaveUtilsSettings{dir.path(), true, {}});
        saves->ResetState();
        keys = std::make_unique<SaveKeysTarvel>(*saves);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a manager reads it.
        std::ofstream(ConfigFile()) << k_config;
    }

    std::filesystem::path ConfigFile() const { return dir.path() / "ads.xml"; }

    // Does not call Init, so a test can look at the state before it or catch what it throws.
    std::unique_ptr<AdsManager> MakeManager(IAdsProvidersSet& set)
    {
        return std::make_unique<AdsManager>(set, analytics, *saves, *keys, random,
                                            AdsManagerSettings{ConfigFile()});
    }

    /// The real chain: SDK, both AdMob units, the provider and its set, initialised and loaded.
    void MakeRealChain()
    {
        rewardedUnit = std::make_unique<AdMobRewardedAd>(settings, *ticker, *sdk);
        interstitialUnit = std::make_unique<AdMobInterstitialAd>(settings, *ticker, *sdk);
        provider = std::make_unique<AdMobAdsProvider>(*interstitialUnit, *rewardedUnit, *sdk, "linux");
        realSet = std::make_unique<AdsProvidersSet>(*provider);
        manager = MakeManager(*realSet);
        manager->Init();
        Pump(); // the SDK's completion, then the units' set-up on the main thread
        // The frame above has requested the ads; this waits for them to load.
        ASSERT_TRUE(sdk->WaitIdle());
        ASSERT_TRUE(manager->RewardedAdReady());
        // Leaves only what the test itself causes in the sequence.
        sequence.clear();
    }

    AdAction Record(const std::string& name)
    {
        return [this, name]
        {
            sequence.push_back(name);
        };
    }

    // Declared first and so destroyed last, after the save objects that use the folder.
    testing_support::TempDir dir;
    std::unique_ptr<SaveUtils> saves;
    std::unique_ptr<SaveKeysTarvel> keys;
    std::vector<std::string> sequence;
    // Members are initialised in the order of declaration, so the sequence must stay above this
    // line.
    RecordingAnalytics analytics{sequence};
    // The fixed seed makes the draws repeatable and lets a test build a second generator that
    // gives the same numbers.
    engine::Random random{42};
    std::unique_ptr<AdMobRewardedAd> rewardedUnit;
    std::unique_ptr<AdMobInterstitialAd> interstitialUnit;
    std::unique_ptr<AdMobAdsProvider> provider;
    std::unique_ptr<AdsProvidersSet> realSet;
    // Declared last and so destroyed first, before the set, the provider and the units beneath it.
    std::unique_ptr<AdsManager> manager;
};

TEST_F(AdsManagerTest, RewardedShowSendsEachOutcomeToAnalyticsAfterTheCallersCallbackOnTheMainThread)
{
    MakeRealChain();
    manager->ShowRewardedAd(Record("before"), Record("shown"), Record("clicked"), Record("reward"),
                            Record("closed"), Record("failed"));
    EXPECT_EQ(sequence, std::vector<std::string>{"before"}) << "before the show, inside the call";
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_EQ(sequence.size(), 1u) << "SDK events reach the game only in a frame";

    // Brings the shown and reward events in one frame; the close follows in a later one. Each
    // callback is directly followed by its analytics event.
    Step();
    ASSERT_TRUE(sdk->CloseShownAd());
    Pump();

    EXPECT_EQ(sequence,
              (std::vector<std::string>{"before", "shown", "ad_shown admob Rewarded", "reward",
                                        "ad_reward admob Rewarded", "closed", "ad_closed admob Rewarded"}));
    for (std::thread::id thread : analytics.threads)
    {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(AdsManagerTest, InterstitialClickAndFailureAreReportedWithTheirType)
{
    MakeRealChain();
    ASSERT_TRUE(manager->InterstitialAdReady());
    // Shown has no callback here, yet ad_shown is still sent. The paid event of an interstitial
    // adds nothing to the sequence.
    manager->ShowInterstitialAd({}, {}, Record("clicked"), Record("closed"), {});
    ASSERT_TRUE(sdk->ClickShownAd());
    ASSERT_TRUE(sdk->CloseShownAd());
    Pump();
    EXPECT_EQ(sequence, (std::vector<std::string>{"ad_shown admob Interstitial", "clicked",
                                                  "ad_clicked admob Interstitial", "closed",
                                                  "ad_closed admob Interstitial"}));

    // The close has started a reload, and the second show needs that ad to be ready.
    ASSERT_TRUE(sdk->WaitIdle());
    ASSERT_TRUE(manager->InterstitialAdReady());
    sdk->SetShowFailureRate(1.0f);
    sequence.clear();
    manager->ShowInterstitialAd({}, {}, {}, {}, Record("failed"));
    Pump();
    EXPECT_EQ(sequence, (std::vector<std::string>{"failed", "ad_failed_to_show admob Interstitial"}));
}

TEST_F(AdsManagerTest, SwitchedOffAdsAreStoredAndOnlyTheBeforeShownCallbackRuns)
{
    MakeRealChain();
    EXPECT_TRUE(manager->ShowAds()) << "DisableAds absent";

    // The stored value is the opposite of the argument: false here is saved as DisableAds = true,
    // and an absent key counts as ads switched on.
    manager->SetShowAds(false);
    EXPECT_FALSE(manager->ShowAds());
    {
        // A second SaveUtils on the same folder has to read the file, so a value held only in the
        // memory of the first one would not be found.
        SaveUtils reread(SaveUtilsSettings{dir.path(), true, {}});
        reread.ResetState();
        SaveKeysTarvel rereadKeys(reread);
        EXPECT_EQ(reread.GetValue(rereadKeys.DisableAds()), std::optional<bool>(true)) << "written at once";
    }

    manager->ShowRewardedAd(Record("before"), Record("shown"), {}, {}, Record("closed"), Record("failed"));
    Pump(3);
    // The SDK is not asked to show, so neither the shown, the closed nor the failed callback runs,
    // even after three frames.
    EXPECT_EQ(sequence, std::vector<std::string>{"before"});
    EXPECT_FALSE(sdk->Overlay().Visible());

    manager->SetShowAds(true);
    EXPECT_TRUE(manager->ShowAds());
}

TEST_F(AdsManagerTest, NetworkNameSelectsTheProvider)
{
    MakeRealChain();
    const std::size_t loads = sdk->LoadRequests().size();
    // No provider has this source, so the list of candidates is empty. The before callback must
    // not run either, because nothing is about to be shown.
    manager->ShowRewardedAd(Record("before"), {}, {}, {}, {}, {}, "nowhere");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Rewarded ad was not ready to be shown."));
    EXPECT_EQ(sdk->LoadRequests().size(), loads) << "no candidate, no load";
    EXPECT_TRUE(sequence.empty());

    manager->ShowRewardedAd(Record("before"), {}, {}, {}, {}, {}, "admob");
    EXPECT_EQ(sequence, std::vector<std::string>{"before"});
    EXPECT_TRUE(sdk->Overlay().Visible());
}

// A provider can be used only when it is initialised and ready. Each of the two fakes lacks one of
// these, so neither may be shown, and only the initialised one is asked to load.
TEST_F(AdsManagerTest, NothingReadyAsksOnlyInitialisedProvidersToLoad)
{
    struct Case
    {
        const char* name;
        bool rewarded;
        const char* warning;
    };
    const Case cases[] = {
        {"rewarded", true, "Rewarded ad was not ready to be shown."},
        {"interstitial", false, "Interstitial ad was not ready to be shown."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeProvider idle("idle", 1.0f, true, false);
        FakeProvider starting("starting", 1.0f, false, true);
        FakeProvidersSet set;
        set.providers = {&idle, &starting};
        const std::unique_ptr<AdsManager> fakeManager = MakeManager(set);
        fakeManager->Init();
        log.Clear();

        int callbacks = 0;
        auto count = [&]
        {
            ++callbacks;
        };
        if (c.rewarded)
        {
            fakeManager->ShowRewardedAd(count, count, count, count, count, count);
        }
        else
        {
            fakeManager->ShowInterstitialAd(count, count, count, count, count);
        }
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, c.warning));
        // Not even the before-shown callback runs when there is no ad.
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(c.rewarded ? idle.rewardedLoads : idle.interstitialLoads, 1);
        // Together with the check above, this shows that the other kind of ad was not requested.
        EXPECT_EQ(idle.rewardedLoads + idle.interstitialLoads, 1);
        EXPECT_EQ(starting.rewardedLoads + starting.interstitialLoads, 0) << "still initialising";
        EXPECT_EQ(idle.shows + starting.shows, 0);
    }
}

// Two generators with the same seed show whether the manager has drawn a number: they give equal
// values only while both have been used equally often.
TEST_F(AdsManagerTest, TheDrawIsMadeOnlyAmongSeveralReadyProviders)
{
    FakeProvider a("a", 1.0f, true, true);
    FakeProvider b("b", 1.0f, true, false);
    FakeProvidersSet set;
    set.providers = {&a, &b};
    const std::unique_ptr<AdsManager> fakeManager = MakeManager(set);
    fakeManager->Init();

    fakeManager->ShowRewardedAd({}, {}, {}, {}, {}, {});
    EXPECT_EQ(a.shows, 1);
    engine::Random untouched(42);
    // The check takes one number from each generator, so the two stay in step for the second half.
    EXPECT_EQ(random.Value(), untouched.Value()) << "one ready provider: no number drawn";

    b.rewardedReady = true;
    fakeManager->ShowRewardedAd({}, {}, {}, {}, {}, {});
    EXPECT_EQ(a.shows + b.shows, 2);
    // The manager has used one number, so the fixture's generator is now one ahead and the values
    // differ.
    EXPECT_NE(random.Value(), untouched.Value()) << "two ready providers: one number drawn";
}

// The rates 1, 0 and 3 add up to 4, so the expected shares are 1/4, 0 and 3/4. The seed is fixed,
// so the counts are the same in each run.
TEST_F(AdsManagerTest, WeightedDrawFollowsTheShowRates)
{
    FakeProvider light("light", 1.0f, true, true);
    FakeProvider heavy("heavy", 3.0f, true, true);
    FakeProvider never("never", 0.0f, true, true);
    FakeProvidersSet set;
    set.providers = {&light, &never, &heavy};
    const std::unique_ptr<AdsManager> fakeManager = MakeManager(set);
    fakeManager->Init();

    constexpr int k_draws = 8000;
    for (int i = 0; i < k_draws; ++i)
    {
        fakeManager->ShowInterstitialAd({}, {}, {}, {}, {});
    }
    // Each call must show exactly one ad, so the counters add up to the number of draws.
    EXPECT_EQ(light.shows + heavy.shows + never.shows, k_draws);
    // Binomial(8000, 0.25): a standard deviation of 0.48 %; allow about 4 of them.
    EXPECT_NEAR(static_cast<double>(light.shows) / k_draws, 0.25, 0.02);
    EXPECT_NEAR(static_cast<double>(heavy.shows) / k_draws, 0.75, 0.02);
    EXPECT_EQ(never.shows, 0) << "its one point is the boundary it shares with the earlier provider";
}

// Calls the choice directly with a given r from 0 to 1, since a random draw would hardly ever hit
// a boundary. Each provider covers a part of that range in proportion to its rate, and a boundary
// belongs to the earlier one: with rates 1 and 3 the first ends at 0.25, so 0.26 picks the second.
TEST(AdsManagerChoice, BoundariesAndZeroRates)
{
    struct Case
    {
        const char* name;
        std::vector<float> rates;
        float r;
        int chosen; // index, or -1 for none
    };
    const Case cases[] = {
        {"start of the range", {1, 1}, 0.0f, 0},
        {"shared boundary goes to the earlier", {1, 1}, 0.5f, 0},
        {"just past the boundary", {1, 1}, 0.5001f, 1},
        {"end of the range", {1, 1}, 1.0f, 1},
        {"weights", {1, 3}, 0.26f, 1},
        {"zero rate first holds only zero", {0, 2}, 0.0f, 0},
        {"zero rate first, above zero", {0, 2}, 0.1f, 1},
        {"all rates zero", {0, 0}, 0.5f, -1},
        {"no candidates", {}, 0.5f, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Owns the fakes while the candidates hold plain pointers. The fakes are on the heap, so
        // they stay in place when the vector grows.
        std::vector<std::unique_ptr<FakeProvider>> owned;
        std::vector<IAdsProvider*> candidates;
        for (float rate : c.rates)
        {
            owned.push_back(
                std::make_unique<FakeProvider>("p" + std::to_string(owned.size()), rate, true, true));
            candidates.push_back(owned.back().get());
        }
        IAdsProvider* chosen = AdsManager::ChooseProvider(candidates, c.r);
        // The sign is tested before the cast, because -1 as an unsigned index would be far out of
        // range.
        EXPECT_EQ(chosen, c.chosen < 0 ? nullptr : candidates[static_cast<std::size_t>(c.chosen)]);
    }
}

TEST_F(AdsManagerTest, InitRegistersProvidersOnceAndRefusesADuplicateSource)
{
    FakeProvider first("admob", 1.0f, true, true);
    FakeProvidersSet set;
    set.providers = {&first};
    const std::unique_ptr<AdsManager> single = MakeManager(set);
    EXPECT_FALSE(single->RewardedAdReady()) << "nothing is registered before Init";
    single->Init();
    // The second call must change nothing: the provider's Init is not repeated and its own source
    // is not refused as a duplicate.
    single->Init();
    EXPECT_EQ(first.inits, 1);
    // This rate comes from the manager and not from the fake, which was built with 1.
    EXPECT_EQ(first.initRate, 100.0f);
    EXPECT_TRUE(single->Initialized());

    FakeProvider second("admob", 1.0f, true, true);
    set.providers = {&first, &second};
    const std::unique_ptr<AdsManager> twice = MakeManager(set);
    try
    {
        twice->Init();
        ADD_FAILURE() << "a duplicate source was accepted";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_NE(std::string(error.what()).find("\"admob\""), std::string::npos) << error.what();
    }
    // The manager calls a provider's Init before it checks the source, so the refused provider has
    // been initialised as well.
    EXPECT_EQ(second.inits, 1) << "fails at the second, after its Init";
    EXPECT_FALSE(twice->Initialized());
}

// The error has to pass through Init unchanged in type, name the full path, and leave the manager
// not initialised.
TEST_F(AdsManagerTest, InitStopsWithTheConfigurationsProblem)
{
    struct Case
    {
        const char* name;
        const char* content; // null: no file
        const char* problem;
    };
    const Case cases[] = {
        {"missing file", nullptr, "cannot be read"},
        {"malformed file", "<data><ad source=\"admob\"", "not well-formed XML"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the file written by SetUp or by the case before. When there is none, remove
        // returns false without an error.
        std::filesystem::remove(ConfigFile());
        if (c.content)
        {
            std::ofstream(ConfigFile()) << c.content;
        }
        FakeProvider only("admob", 1.0f, true, true);
        FakeProvidersSet set;
        set.providers = {&only};
        const std::unique_ptr<AdsManager> broken = MakeManager(set);
        try
        {
            broken->Init();
            ADD_FAILURE() << "no error";
        }
        catch (const AdsDataError& error)
        {
            const std::string message = error.what();
            EXPECT_NE(message.find(ConfigFile().string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
        EXPECT_FALSE(broken->Initialized());
        // The configuration is read before the first provider is touched, so a bad file leaves
        // none of them half set up.
        EXPECT_EQ(only.inits, 0);
    }
}

} // namespace
} // namespace framework::testing
