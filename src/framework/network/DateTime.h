#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace framework
{

/// A date and time as the server protocol writes it: an instant plus how it was expressed (UTC,
/// local with its UTC offset, or without a zone). Precision is 100 ns, so the text form
/// "2024-05-01T12:34:56.1234567+02:00" round-trips exactly.
class DateTime
{
public:
    using Clock = std::chrono::system_clock;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    enum class EKind
    {
        Unspecified, ///< no zone in the text; read as if UTC
        Utc,         ///< "Z"
        Local,       ///< with a UTC offset
    };

    /// The epoch, without a zone.
    DateTime() = default;
    /// `instant` cut to 100 ns; `offset` is the local time's distance from UTC (Local kind).
    DateTime(Clock::time_point instant, EKind kind, std::chrono::minutes offset = std::chrono::minutes{0});

    /// Now in local time, with the machine's current UTC offset.
    static DateTime Now();
    static DateTime UtcNow();
    /// Reads "YYYY-MM-DDTHH:MM:SS", an optional fraction of 1 to 9 digits (cut to 7), and "Z" or
    /// "+hh:mm"/"-hh:mm" or nothing. Absent for any other text or fields out of range, and for
    /// years outside 1678 to 2261, which the clock cannot hold.
    static std::optional<DateTime> Parse(std::string_view text);

    /// The round-trip text: seven fraction digits, then "Z", the offset, or nothing.
    std::string ToString() const;

    Clock::time_point Instant() const { return m_instant; }
    EKind Kind() const { return m_kind; }
    std::chrono::minutes Offset() const { return m_offset; }

    /// Same instant, kind and offset.
    bool operator==(const DateTime& other) const = default;

private:
    Clock::time_point m_instant{};
    EKind m_kind = EKind::Unspecified;
    std::chrono::minutes m_offset{0};
};

} // namespace framework
