#pragma once

#include "base/Event.h"

#include <memory>
#include <string>

namespace engine
{
class DebugConsole;
}

namespace framework
{

class IAdsManager;

/// The debug console's options page: two switches that show an advertisement at once.
/// Both read false, so every setting to true is a fresh request.
class DebugOptions
{
public:
    /// Filled by the start-up sequence before any option can be used.
    static void SetAdsManager(IAdsManager* adsManager) { s_adsManager = adsManager; }
    static IAdsManager* AdsManager() { return s_adsManager; }
    /// Makes a new current instance and registers it with `console`.
    static DebugOptions& CreateCurrent(engine::DebugConsole& console);
    static DebugOptions* Current() { return s_current.get(); }
    /// Unregisters the current instance from `console` and drops it (at shutdown, and in tests).
    static void ResetCurrent(engine::DebugConsole* console);

    bool Show_Rewarded_Ad() const { return false; }
    void SetShow_Rewarded_Ad(bool value);
    bool Show_Interstitial_Ad() const { return false; }
    void SetShow_Interstitial_Ad(bool value);

    /// Carries the name of a changed property; neither option raises it.
    Event<const std::string&>& PropertyChanged() { return m_propertyChanged; }

    static constexpr const char* k_consoleName = "DebugOptions";

private:
    static inline IAdsManager* s_adsManager = nullptr;
    static inline std::unique_ptr<DebugOptions> s_current;
    Event<const std::string&> m_propertyChanged;
};

} // namespace framework
