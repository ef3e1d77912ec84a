#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine
{

/// Main-thread frame times of a run, for `--frame-stats`: what a frame cost the main thread,
/// not counting the wait for the display's refresh in the present call or the pacing sleep.
class FrameStats
{
public:
    /// One frame's cost in seconds.
    void Add(double seconds) { m_frames.push_back(seconds); }
    std::size_t Count() const { return m_frames.size(); }
    /// Seconds; 0 without frames.
    double Mean() const;
    /// The smallest time that `fraction` (0 to 1) of the frames do not exceed (nearest rank).
    double Percentile(double fraction) const;
    double Worst() const;
    /// "frame stats: 7200 frames, mean 0.84 ms, p99 1.31 ms, worst 4.02 ms".
    std::string Summary() const;

private:
    std::vector<double> m_frames;
};

} // namespace engine
