#pragma once

// `--simulate N --jobs J`: the matches are split into J slices, each played by a worker process
// (this executable again, with its own data folder), and the workers' matches are joined into one
// report in match order.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace jobs
{

struct JobsRun
{
    int matches = 1;
    int jobs = 1;
    /// Seed of the first match; match i plays on seed + i in every slice.
    std::uint32_t seed = 1;
    /// Copied into each worker's own data folder; empty: each worker starts from an empty one.
    std::filesystem::path dataDir;
    /// Flags every worker gets as they are (the match choice, the server URL).
    std::vector<std::string> passOn;
};

/// The hidden flag that makes a process a worker: it writes its match records to this file.
inline constexpr const char* k_recordsFlag = "--jobs-records";

/// Plays the run on the workers and writes the report to `out`; 0 when every match was played.
int RunSimulationJobs(const JobsRun& run, std::ostream& out);

} // namespace jobs
