#pragma once

#include <atomic>

namespace framework
{

/// The events an ad unit's SDK callbacks recorded and its tick has not handled yet. Written on any
/// thread and read on the main thread; each access is sequentially consistent, so a flag seen set
/// also shows what the callback stored before setting it. Shared with the callbacks, so that one
/// arriving after its unit is gone writes into flags that no one reads.
struct AdEventFlags
{
    std::atomic<bool> m_DoLoadAdWithDelay{false};
    std::atomic<bool> m_DoInvokeOnShown{false};
    std::atomic<bool> m_DoInvokeOnClosed{false};
    std::atomic<bool> m_DoInvokeOnClicked{false};
    std::atomic<bool> m_DoInvokeOnFailedToShow{false};
    std::atomic<bool> m_DoInvokeOnReward{false};
};

} // namespace framework
