/*
 * Converts between the protocol's date text and an instant held in UTC. Parse reads the fixed part
 * by position, then an optional fraction and zone, and subtracts the offset from the wall clock;
 * ToString adds the offset back and prints the same layout. Now, UtcNow and Parse build their
 * results through the constructor, which cuts the instant to 100 ns and keeps an offset for the
 * Local kind alone.
 */
#include "framework/network/DateTime.h"

#include <cstdio>
#include <ctime>

namespace framework
{

namespace
{
// Accepts plain digits alone, so a sign or a space fails, and "05" gives 5. On failure value may
// hold a partial number, so use it only after true.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
    {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The offset is the one in force at the given instant, daylight saving included. tm_gmtoff counts
// seconds east of UTC: 7200 gives 120 minutes.
std::chrono::minutes LocalOffsetAt(DateTime::Clock::time_point instant)
{
    const std::time_t seconds = DateTime::Clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}
} // namespace

// floor rounds towards the past before 1970 too, where a plain cast would round towards zero.
// Dropping the offset for other kinds keeps operator== from telling apart values that print the
// same.
DateTime::DateTime(Clock::time_point instant, EKind kind, std::chrono::minutes offset)
    : m_instant(std::chrono::floor<Ticks>(instant)), m_kind(kind),
      m_offset(kind == EKind::Local ? offset : std::chrono::minutes{0})
{
}

DateTime DateTime::Now()
{
    // One reading serves both the instant and its offset, so the two match across a daylight
    // saving change.
    const Clock::time_point now = Clock::now();
    return DateTime(now, EKind::Local, LocalOffsetAt(now));
}

DateTime DateTime::UtcNow()
{
    return DateTime(Clock::now(), EKind::Utc);
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test must come first: it makes the fixed positions up to 18 readable.
    if (text.size() < 19 || !ReadDigits(text, 0, 4, year) || text[4] != '-' ||
        !ReadDigits(text, 5, 2, month) || text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' ||
        !ReadDigits(text, 11, 2, hour) || text[13] != ':' || !ReadDigits(text, 14, 2, minute) ||
        text[16] != ':' || !ReadDigits(text, 17, 2, second))
    {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // The clock counts nanoseconds in 64 bits: about the years 1678 to 2261 (with room for the offset).
    constexpr int k_firstYear = 1678;
    constexpr int k_lastYear = 2261;
    // ok() refuses days the month lacks, such as 2023-02-29; a leap second of 60 is refused too.
    if (!date.ok() || year < k_firstYear || year > k_lastYear || hour > 23 || minute > 59 || second > 59)
    {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::int64_t ticks = 0;
    if (at < text.size() && text[at] == '.')
    {
        std::size_t digits = 0;
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        {
            if (digits < 7)
            {
                ticks = ticks * 10 + (text[at] - '0');
            }
            ++digits;
            ++at;
        }
        if (digits == 0 || digits > 9)
        {
            return std::nullopt;
        }
        // Scales a short fraction to ticks: ".5" reads as 5, and six factors of ten give 5000000,
        // half a second.
        for (std::size_t i = digits; i < 7; ++i)
        {
            ticks *= 10;
        }
    }
    EKind kind = EKind::Unspecified;
    std::chrono::minutes offset{0};
    if (at < text.size())
    {
        if (text[at] == 'Z' && at + 1 == text.size())
        {
            kind = EKind::Utc;
        }
        else
        {
            int offsetHours = 0, offsetMinutes = 0;
            if ((text[at] != '+' && text[at] != '-') || text.size() != at + 6 ||
                !ReadDigits(text, at + 1, 2, offsetHours) || text[at + 3] != ':' ||
                !ReadDigits(text, at + 4, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
            {
                return std::nullopt;
            }
            kind = EKind::Local;
            offset = std::chrono::minutes(offsetHours * 60 + offsetMinutes);
            if (text[at] == '-')
            {
                offset = -offset;
            }
        }
    }
    // 12:34 at +02:00 becomes the instant 10:34 UTC.
    const auto wallClock = std::chrono::sys_days(date) + std::chrono::hours(hour) +
                           std::chrono::minutes(minute) + std::chrono::seconds(second) + Ticks(ticks);
    return DateTime(std::chrono::time_point_cast<Clock::duration>(wallClock - offset), kind, offset);
}

std::string DateTime::ToString() const
{
    const auto wallClock = std::chrono::floor<Ticks>(m_instant) + m_offset;
    // floor keeps the time of day non-negative for dates before 1970.
    const auto dayStart = std::chrono::floor<std::chrono::days>(wallClock);
    const std::chrono::year_month_day date{dayStart};
    const std::chrono::hh_mm_ss<Ticks> time{wallClock - dayStart};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()),
                  static_cast<long long>(time.subseconds().count()));
    std::string result = text;
    if (m_kind == EKind::Utc)
    {
        result += 'Z';
    }
    else if (m_kind == EKind::Local)
    {
        const long long total = m_offset.count();
        // The sign is printed apart, so -330 minutes becomes 330 and prints as -05:30.
        const long long magnitude = total < 0 ? -total : total;
        std::snprintf(text, sizeof text, "%c%02lld:%02lld", total < 0 ? '-' : '+', magnitude / 60,
                      magnitude % 60);
        result += text;
    }
    return result;
}

} // namespace framework
