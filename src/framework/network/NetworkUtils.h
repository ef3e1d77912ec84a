#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

    /// Longest part of an answer that goes into the log.
    static constexpr std::size_t k_logExcerptBytes = 200;
    /// `text` for one log line: at most `limit` bytes of it, every byte outside printable ASCII
    /// (line breaks, escape sequences) and the backslash escaped, and the full length named when
    /// it was cut short. A server cannot forge log lines or fill the log through it.
    static std::string LogExcerpt(std::string_view text, std::size_t limit = k_logExcerptBytes);
};

} // namespace framework
