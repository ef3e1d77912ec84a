#pragma once

namespace framework
{

/// Judging HTTP answers and the network.
class NetworkUtils
{
public:
    NetworkUtils() = delete;

    /// True for a status from 200 to 299.
    static bool IsPacketSuccess(long long responseCode) { return responseCode >= 200 && responseCode <= 299; }
    /// True unless the platform reports the network as not reachable; the desktop has no such
    /// report, so this is always true here.
    static bool IsInternetConnectionAvailable() { return true; }
};

} // namespace framework
