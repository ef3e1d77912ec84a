/*
 * Reads the system clock anew on each call and measures elapsed seconds against the one instant
 * captured at construction, keeping no other state.
 */
#include "framework/runtime/SystemTicker.h"

namespace framework
{

SystemTicker::SystemTicker() : m_StartDateTime(std::chrono::system_clock::now()) {}

float SystemTicker::Time() const
{
    return std::chrono::duration<float>(std::chrono::system_clock::now() - m_StartDateTime).count();
}

std::chrono::system_clock::time_point SystemTicker::DateTimeUtc() const
{
    return std::chrono::system_clock::now();
}

} // namespace framework
