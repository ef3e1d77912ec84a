/*
 * Turns the recorded frame times into a mean, a nearest-rank percentile and a maximum, each 0
 * without frames, and joins them into one line in milliseconds.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine
{

double FrameStats::Mean() const
{
    return m_frames.empty() ? 0.0
                            : std::accumulate(m_frames.begin(), m_frames.end(), 0.0) /
                                  static_cast<double>(m_frames.size());
}

double FrameStats::Percentile(double fraction) const
{
    if (m_frames.empty())
    {
        return 0.0;
    }
    // Sorting works on a copy, so the recorded order stays as it was.
    std::vector<double> sorted = m_frames;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: for 150 frames and 0.99 the product 148.5 rounds up to rank 149, index
    // 148. Fraction 0 gives rank 0, which reads the smallest time.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double FrameStats::Worst() const
{
    return m_frames.empty() ? 0.0 : *std::max_element(m_frames.begin(), m_frames.end());
}

std::string FrameStats::Summary() const
{
    char text[160];
    std::snprintf(text, sizeof text, "frame stats: %zu frames, mean %.3f ms, p99 %.3f ms, worst %.3f ms",
                  Count(), 1000.0 * Mean(), 1000.0 * Percentile(0.99), 1000.0 * Worst());
    return text;
}

} // namespace engine
