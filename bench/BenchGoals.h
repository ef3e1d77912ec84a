#pragma once

// Figures a benchmark program measures against a goal, printed as a table after Google
// Benchmark's own output: each figure, its goal and whether it meets it.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace bench
{

struct Figure
{
    std::string name;
    double value = 0.0;
    std::string unit;
    /// The goal: value <= goal (or >= goal when `atLeast`); 0: no goal, shown for comparison.
    double goal = 0.0;
    bool atLeast = false;
    std::string note;
};

/// The figures of this program, in the order they were recorded (one per name; the last wins).
inline std::vector<Figure>& Figures()
{
    static std::vector<Figure> figures;
    return figures;
}

inline void Record(Figure figure)
{
    for (Figure& f : Figures())
    {
        if (f.name == figure.name)
        {
            f = std::move(figure);
            return;
        }
    }
    Figures().push_back(std::move(figure));
}

inline void PrintFigures()
{
    if (Figures().empty())
    {
        return;
    }
    std::printf("\n%-52s %12s   %-14s %s\n", "figure", "measured", "goal", "");
    for (const Figure& f : Figures())
    {
        const bool met = f.atLeast ? f.value >= f.goal : f.value <= f.goal;
        char goal[64] = "-";
        if (f.goal != 0.0)
        {
            std::snprintf(goal, sizeof goal, "%s %.4g %s", f.atLeast ? ">=" : "<=", f.goal, f.unit.c_str());
        }
        const char* verdict = f.goal == 0.0 ? "" : met ? "met" : "NOT MET";
        std::printf("%-52s %9.3f %-2s   %-14s %-7s%s%s\n", f.name.c_str(), f.value, f.unit.c_str(), goal,
                    verdict, f.note.empty() ? "" : "  ", f.note.c_str());
    }
    std::fflush(stdout);
}

} // namespace bench

/// BENCHMARK_MAIN, then the figures beside their goals.
#define NOGGIN_BENCHMARK_MAIN_WITH_GOALS()                                                                   \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        ::benchmark::Initialize(&argc, argv);                                                                \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv))                                            \
        {                                                                                                    \
            return 1;                                                                                        \
        }                                                                                                    \
        ::benchmark::RunSpecifiedBenchmarks();                                                               \
        ::benchmark::Shutdown();                                                                             \
        ::bench::PrintFigures();                                                                             \
        return 0;                                                                                            \
    }
