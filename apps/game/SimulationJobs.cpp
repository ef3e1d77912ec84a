/*
 * Splits a simulation into slices, starts this executable once per slice and joins the results.
 * All workers run at the same time, each with its own data folder and records file under one
 * temporary folder. They are then waited for in turn, and their records are read in slice order,
 * so the report has its matches in the order of a single process. One failed worker or incomplete
 * record file fails the whole run without a report.
 */
#include "SimulationJobs.h"

#include "scenes/MatchSimulation.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace jobs
{

namespace
{
struct Worker
{
    int first = 0;
    int count = 0;
    std::filesystem::path records;
    pid_t pid = -1;
};

/// Starts this executable on one slice; the worker's own output is not part of the report.
pid_t Spawn(const std::filesystem::path& exe, const std::vector<std::string>& args)
{
    // The pointers refer to the strings of exe and args, which outlive the call; posix_spawn wants
    // non-const pointers and a null at the end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& arg : args)
    {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is dropped; the worker's error messages still reach the user.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The error comes back as the return value, not through errno.
    const int error = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
    {
        std::fprintf(stderr, "noggin-league: cannot start a simulation worker: %s\n", std::strerror(error));
        return -1;
    }
    return pid;
}

/// Waits for the worker; true when it played its whole slice.
bool Finished(const Worker& worker)
{
    int status = 0;
    if (waitpid(worker.pid, &status, 0) != worker.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::fprintf(stderr, "noggin-league: the worker of matches %d to %d failed\n", worker.first + 1,
                     worker.first + worker.count);
        return false;
    }
    return true;
}
} // namespace

int RunSimulationJobs(const JobsRun& run, std::ostream& out)
{
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    // A fresh folder of this run's own (mkdtemp), never one another user could have placed.
    std::string pattern = (std::filesystem::temp_directory_path() / "noggin-league-jobs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data()))
    {
        std::fprintf(stderr, "noggin-league: cannot make a folder for the workers: %s\n",
                     std::strerror(errno));
        return 1;
    }
    const std::filesystem::path root = pattern;

    // No more workers than matches, so no slice is empty.
    const int workers = std::min(run.jobs, run.matches);
    std::vector<Worker> slices;
    for (int j = 0; j < workers; ++j)
    {
        Worker worker;
        // Integer division spreads the remainder without gaps: 10 matches on 4 workers start at 0,
        // 2, 5 and 7 and count 2, 3, 2 and 3. With run seed 1 the slices then start on seeds 1, 3,
        // 6 and 8, as the same matches would in one process.
        worker.first = j * run.matches / workers;
        worker.count = (j + 1) * run.matches / workers - worker.first;
        worker.records = root / ("worker-" + std::to_string(j) + ".records");
        const std::filesystem::path data = root / ("worker-" + std::to_string(j));
        if (run.dataDir.empty())
        {
            std::filesystem::create_directories(data);
        }
        else
        {
            std::filesystem::copy(run.dataDir, data, std::filesystem::copy_options::recursive);
        }
        std::vector<std::string> args{
            "--simulate",  std::to_string(worker.count),
            "--seed",      std::to_string(run.seed + static_cast<std::uint32_t>(worker.first)),
            "--data-dir",  data.string(),
            k_recordsFlag, worker.records.string()};
        args.insert(args.end(), run.passOn.begin(), run.passOn.end());
        worker.pid = Spawn(exe, args);
        // A worker that could not be started is kept with pid -1, so that the loop below counts it
        // as failed.
        slices.push_back(worker);
    }

    bool ok = true;
    for (const Worker& worker : slices)
    {
        // ok stands last so that Finished() runs for every started worker, even after a failure.
        // With ok first, the rest would not be waited for and would lose their folders while still
        // playing.
        ok = worker.pid > 0 && Finished(worker) && ok;
    }
    scenes::SimulationReport report;
    for (const Worker& worker : slices)
    {
        if (!ok)
        {
            break;
        }
        std::ifstream in(worker.records);
        std::vector<scenes::SimulatedMatch> matches = scenes::ReadRecords(in);
        // A worker can exit with 0 and its file still be short or unreadable; a wrong count must
        // not shift the matches that follow.
        if (matches.size() != static_cast<std::size_t>(worker.count))
        {
            std::fprintf(stderr, "noggin-league: the worker of matches %d to %d handed on %zu matches\n",
                         worker.first + 1, worker.first + worker.count, matches.size());
            ok = false;
            break;
        }
        for (scenes::SimulatedMatch& match : matches)
        {
            // Summed in match order, as one process does.
            report.gameSeconds += match.gameSeconds;
            report.matches.push_back(std::move(match));
        }
    }
    // By now no worker is running, so the folder can go, whether the run succeeded or not.
    std::filesystem::remove_all(root);
    if (!ok)
    {
        return 1;
    }
    // The time of the whole run, with copying the data folders and starting the workers, not the
    // sum of the workers' times.
    report.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    scenes::WriteReport(out, report);
    return 0;
}

} // namespace jobs
