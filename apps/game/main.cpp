// noggin-league: the game's executable. Parses the command line, opens the application and
// runs it from the preload scene.

#include "CommandLineChecks.h"
#include "DesktopFlags.h"
#include "SimulationJobs.h"
#include "composition/GameComposition.h"
#include "engine/app/Application.h"
#include "engine/app/Paths.h"
#include "engine/log/Logger.h"
#include "game/content/ContentDatabase.h"
#include "game/match/level/LevelMatchSetup.h"
#include "scenes/CareerSimulation.h"
#include "scenes/GameScenes.h"
#include "scenes/MatchSimulation.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#ifndef NOGGIN_VERSION
#define NOGGIN_VERSION "0.0.0"
#endif

namespace
{
constexpr int k_usageError = 2;
constexpr int k_contentError = 1;
/// Seed of a simulation run without --seed, so that two plain runs report the same.
constexpr std::uint32_t k_simulationSeed = 1;
/// Frames the start-up gets to reach the menu before a simulation gives up.
constexpr int k_startUpFrames = 2400;

/// Plays the simulation after the start-up has opened the menu; the report goes to stdout, or, for
/// a worker, its matches' records to `records`.
int Simulate(engine::Application& app, int matches, const game::MatchStart& start, std::uint32_t seed,
             const std::string& records)
{
    // The scene is looked at before each step, so nothing runs between reaching the menu and
    // starting the simulation. At 1/120 s a frame, the limit of 2400 frames is 20 seconds of game
    // time.
    for (int i = 0; i < k_startUpFrames && !app.QuitRequested(); ++i)
    {
        const engine::Scene* active = app.world().scenes().ActiveScene();
        if (active && active->BuildIndex() == scenes::k_menuIndex)
        {
            scenes::SimulationOptions options;
            options.matches = matches;
            options.seed = seed;
            // start is captured by value. The match number is ignored, so every call requests the
            // same kind of match.
            options.setUpMatch = [start](engine::Application& a, int)
            {
                game::RequestMatchStart(a.world(), start);
            };
            // A run that ended early returns fewer matches than asked for, and that alone makes
            // the status 1.
            if (records.empty())
            {
                const scenes::SimulationReport report = scenes::RunSimulation(app, options, std::cout);
                return report.matches.size() == static_cast<std::size_t>(matches) ? 0 : 1;
            }
            // A worker's readable report is written to a string and dropped; the parent process
            // builds the joined report from the records.
            std::ostringstream report;
            const scenes::SimulationReport played = scenes::RunSimulation(app, options, report);
            std::ofstream file(records);
            for (const scenes::SimulatedMatch& match : played.matches)
            {
                scenes::WriteRecord(file, match);
            }
            // Closed before the stream is tested, so that a write failing only at the final flush,
            // such as on a full disk, still gives status 1.
            file.close();
            return played.matches.size() == static_cast<std::size_t>(matches) && file ? 0 : 1;
        }
        app.Step();
    }
    // Also reached when the application asked to quit during the start-up.
    std::fprintf(stderr, "noggin-league: the start-up did not reach the menu\n");
    return 1;
}

/// Plays the career after the start-up has opened the menu; the report goes to stdout.
int SimulateCareer(engine::Application& app, const scenes::CareerOptions& options)
{
    // Waits for the menu in the same way as Simulate().
    for (int i = 0; i < k_startUpFrames && !app.QuitRequested(); ++i)
    {
        const engine::Scene* active = app.world().scenes().ActiveScene();
        if (active && active->BuildIndex() == scenes::k_menuIndex)
        {
            const scenes::CareerReport report = scenes::RunCareer(app, options, std::cout);
            // The reason goes to stderr, apart from the report on stdout.
            if (report.failed)
            {
                std::fprintf(stderr, "noggin-league: %s\n", report.stopped.c_str());
                return 1;
            }
            return 0;
        }
        app.Step();
    }
    std::fprintf(stderr, "noggin-league: the start-up did not reach the menu\n");
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"Noggin League: big-head arcade football, one against one.", "noggin-league"};
    // Has to come before the options are added, since each option takes over these defaults when
    // it is created.
    cli.option_defaults()->disable_flag_override(); // "--headless=no" is refused, not read as off
    cli.set_version_flag("--version", std::string("noggin-league ") + NOGGIN_VERSION);

    bool headless = false;
    std::string dataDir;
    std::uint32_t seed = 0;
    std::uint64_t frames = 0;
    std::string screenshot;
    bool sandbox = false;
    std::string serverUrl;
    bool level = false;
    int leagueIndex = 0;
    int gameIndex = 0;
    bool random = false;
    int simulate = 0;
    bool frameStats = false;
    int jobCount = 1;
    std::string recordsFile;
    std::string inputScript;
    bool career = false;
    // Taken from the enum's own name, so the default can be parsed back like a typed value.
    std::string strategyName = game::CareerStrategyName(game::CareerStrategy::UpgradesFirst);
    cli.add_flag("--headless", headless, "Run without a window or sound; frames advance 1/120 s each");
    // Both checks must pass. The folder check alone would accept an empty value, because it reads
    // it as the current folder.
    cli.add_option("--data-dir", dataDir, "Folder for saves and logs instead of the XDG folders")
        ->check(command_line::k_notEmpty & command_line::k_writableFolder);
    // The option pointers are kept so that later code can ask whether a flag was given. The value
    // cannot tell: --seed 0 is a valid seed and equal to the default.
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator, for reproducible runs")
                           ->check(command_line::k_notEmpty);
    auto* framesOption = cli.add_option("--frames", frames, "Run this many frames, then quit cleanly")
                             ->check(CLI::Range(std::uint64_t{1}, command_line::k_maxFrames));
    cli.add_option("--screenshot", screenshot, "With --frames N: write frame N as a PNG to this file")
        ->check(command_line::k_notEmpty & command_line::k_writableFile);
    cli.add_flag("--sandbox", sandbox, "Open the engine sandbox scene instead of the game");
    cli.add_option("--server-url", serverUrl, "Base URL of the game server (default http://127.0.0.1:7000)")
        ->check(command_line::k_serverUrl);
    auto* levelFlag =
        cli.add_flag("--level", level, "Start a match directly after the start-up, skipping the menu");
    auto* simulateOption =
        cli.add_option("--simulate", simulate,
                       "Play N whole matches headless with the autopilot and print a report per match")
            ->check(CLI::PositiveNumber)
            ->excludes(levelFlag);
    // The default of 1 plays the matches in this process, without any worker.
    cli.add_option("--jobs", jobCount, "With --simulate: play the matches on J worker processes (1 to 64)")
        ->check(CLI::Range(1, 64))
        ->needs(simulateOption);
    // The empty group keeps the flag out of the help text. It is meant for the command lines that
    // RunSimulationJobs() builds.
    cli.add_option(jobs::k_recordsFlag, recordsFile)->group("")->needs(simulateOption);
    auto* careerFlag =
        cli.add_flag(
               "--simulate-career", career,
               "Play the career headless from an empty data folder with the autopilot, through the menus, "
               "spending money by --strategy, and print a report per league")
            ->excludes(levelFlag)
            ->excludes(simulateOption);
    // A validator returns an empty string to accept a value and the message to refuse it.
    const CLI::Validator strategyCheck(
        [](std::string& value)
        {
            return game::ParseCareerStrategy(value)
                       ? std::string()
                       : "unknown strategy \"" + value + "\" (one of " + game::CareerStrategyNames() + ")";
        },
        "NAME", "strategy");
    cli.add_option("--strategy", strategyName,
                   "With --simulate-career: how the money is spent: upgrades-first (default), heads-first, "
                   "no-purchases")
        ->check(strategyCheck)
        ->needs(careerFlag);
    auto* leagueOption = cli.add_option("--league", leagueIndex,
                                        "With --level or --simulate: a career game of league L (0 to 5)")
                             ->check(CLI::Range(0, game::CareerContent::k_leagueCount - 1));
    auto* gameOption = cli.add_option("--game", gameIndex,
                                      "With --level or --simulate: the career game G of the league (0 to 9)")
                           ->check(CLI::Range(0, game::CareerContent::k_gamesPerLeague - 1));
    auto* randomFlag =
        cli.add_flag("--random", random, "With --level or --simulate: a random game instead of a career game")
            ->excludes(leagueOption)
            ->excludes(gameOption);
    // The parser writes into this object's members, so it stays alive through the parse and until
    // Apply() has read them.
    DesktopFlags desktop;
    desktop.Add(cli);

    // Measurements.
    cli.add_flag("--frame-stats", frameStats,
                 "At exit, print the mean, 99th percentile and worst main-thread frame time");

    cli.add_option("--input-script", inputScript,
                   "Replay timed input from FILE (one event a line: FRAME VERB ARGS; see the README)");

    // Help and version requests are also kinds of ParseError, so their handlers must come first;
    // otherwise they would be reported as usage errors with status 2 instead of 0.
    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return cli.exit(e);
    }
    catch (const CLI::CallForVersion& e)
    {
        return cli.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        std::cerr << "noggin-league: " << e.what() << "\n\n" << cli.help();
        return k_usageError;
    }

    // Done before any application exists, so painting the icon needs no window, content or data
    // folder.
    if (auto status = desktop.RunTool())
    {
        return *status;
    }
    // Counts, not values: --league 0 --game 0 is a real choice, although it equals the defaults.
    const bool matchChosen = leagueOption->count() > 0 || gameOption->count() > 0 || randomFlag->count() > 0;
    if (career && matchChosen)
    {
        std::cerr
            << "noggin-league: --simulate-career plays the whole career; --league, --game and --random do "
               "not go with it\n\n"
            << cli.help();
        return k_usageError;
    }
    // Only a folder given by the user is checked; without --data-dir the career gets a temporary
    // folder that is emptied below.
    if (career && !dataDir.empty() &&
        std::filesystem::exists(std::filesystem::path(dataDir) / "prefs.sqlite"))
    {
        std::cerr << "noggin-league: --simulate-career starts from an empty data folder; \"" << dataDir
                  << "\" already holds progress\n\n"
                  << cli.help();
        return k_usageError;
    }
    if (matchChosen && !level && simulateOption->count() == 0)
    {
        std::cerr << "noggin-league: --league, --game and --random need --level or --simulate\n\n"
                  << cli.help();
        return k_usageError;
    }
    const bool simulation = simulateOption->count() > 0 || career;
    // A career never gets here: --jobs needs --simulate, which the parser refuses together with
    // --simulate-career. So simulate is at least 1.
    if (simulation && jobCount > 1)
    {
        jobs::JobsRun run;
        run.matches = simulate;
        run.jobs = jobCount;
        // The same fallback as for a run in one process, so --jobs does not change which seeds are
        // played: without --seed, match i, counted from 0, plays on 1 + i.
        run.seed = *seedOption ? seed : k_simulationSeed;
        run.dataDir = dataDir;
        // The parser refuses --random together with --league or --game, so a worker gets one or
        // the other. League and game are passed even when not typed; the defaults 0 and 0 name the
        // same game in the worker.
        if (random)
        {
            run.passOn.push_back("--random");
        }
        else
        {
            run.passOn.insert(run.passOn.end(),
                              {"--league", std::to_string(leagueIndex), "--game", std::to_string(gameIndex)});
        }
        if (!serverUrl.empty())
        {
            run.passOn.insert(run.passOn.end(), {"--server-url", serverUrl});
        }
        if (!inputScript.empty())
        {
            run.passOn.insert(run.passOn.end(), {"--input-script", inputScript});
        }
        // The workers run this same main() without --jobs and so take the path below; this process
        // never opens an application itself.
        return jobs::RunSimulationJobs(run, std::cout);
    }

    engine::AppConfig config;
    // Every simulation is headless, whether --headless was given or not, which is why workers need
    // no such flag.
    config.mode = headless || simulation ? engine::AppMode::Headless : engine::AppMode::Windowed;
    config.dataDir = dataDir;
    // The folder has a fixed name, so what an earlier run left there is deleted first; otherwise
    // its progress would change the results. A folder given with --data-dir is used as it is and
    // never deleted.
    if (simulation && dataDir.empty())
    {
        // A simulation keeps its progress to itself: the player's saves stay untouched.
        config.dataDir = std::filesystem::temp_directory_path() /
                         (career ? "noggin-league-career-simulation" : "noggin-league-simulation");
        std::filesystem::remove_all(config.dataDir);
    }
    // A normal game without --seed leaves the setting empty, while a simulation always gets a
    // fixed one.
    if (*seedOption)
    {
        config.seed = seed;
    }
    else if (simulation)
    {
        config.seed = k_simulationSeed;
    }
    if (*framesOption)
    {
        config.frameLimit = frames;
    }
    config.screenshot = screenshot;
    config.frameStats = frameStats;
    // Moves the window's size and mode over; the sizes also apply to the headless picture.
    desktop.Apply(config);
    if (!inputScript.empty())
    {
        try
        {
            // Loaded before the application is made, so a bad script ends the start with the usage
            // status and no window.
            config.inputScript = engine::InputScript::Load(inputScript);
        }
        catch (const engine::InputScriptError& e)
        {
            std::cerr << "noggin-league: " << e.what() << "\n";
            return k_usageError;
        }
    }
    if (!screenshot.empty() && !*framesOption)
    {
        std::cerr << "noggin-league: --screenshot needs --frames N\n\n" << cli.help();
        return k_usageError;
    }

    // Checked before any window opens; it outlives the application, whose World holds it.
    game::ContentDatabase content;
    // The sandbox scene needs no game content, so it opens even when the content files are missing
    // or wrong.
    if (!sandbox)
    {
        try
        {
            content =
                game::ContentDatabase::Load(engine::Paths::Resolve(dataDir).streamingAssets / "content");
        }
        catch (const game::ContentError& e)
        {
            // One message naming the file, the entry and the problem.
            std::fprintf(stderr, "noggin-league: %s\n", e.what());
            return k_contentError;
        }
    }
    try
    {
        engine::Application app(config);
        // Both ways on need the scenes registered: the sandbox just below and the game further
        // down open theirs through StartGame().
        scenes::RegisterGameScenes(app);
        if (sandbox)
        {
            scenes::StartGame(app, scenes::StartScene::Sandbox);
            return app.Run();
        }
        // Set before StartGame(), so that the database is in place when the first scene opens.
        app.world().SetService<game::ContentDatabase>(&content);
        // With --random, league and game are still 0, as the parser refuses their flags beside it;
        // without any of the three flags this is career game 0 of league 0.
        game::MatchStart start;
        start.kind = random ? game::MatchStart::Kind::Random : game::MatchStart::Kind::Career;
        start.league = leagueIndex;
        start.game = gameIndex;
        if (level)
        {
            // A bare --level plays the stored career game, as the menu's play button would.
            game::MatchStart stored;
            stored.kind = game::MatchStart::Kind::Stored;
            game::RequestMatchStart(app.world(), matchChosen ? start : stored);
        }
        framework::CompositionSettings composition;
        // Without the flag, the composition keeps its own default address.
        if (!serverUrl.empty())
        {
            composition.serverApiUrl = serverUrl;
        }
        // Created before the first scene is opened and told about it afterwards. Being declared
        // after app, it is also destroyed before it, while the application it was built on still
        // exists.
        framework::GameComposition game(app, composition);
        scenes::StartGame(app, level ? scenes::StartScene::Level : scenes::StartScene::Preload);
        game.OnFirstSceneLoaded();
        scenes::CareerOptions careerOptions;
        // The fallback never decides a simulation, since config.seed was set above for each one;
        // in other runs the value goes unused.
        careerOptions.seed = config.seed.value_or(k_simulationSeed);
        // Dereferenced without a test because the name is known to parse: it either passed
        // strategyCheck or is the default made from the enum.
        careerOptions.strategy = *game::ParseCareerStrategy(strategyName);
        // career is tested first because simulation is true for it as well; the other order would
        // send it to Simulate() with 0 matches.
        int status = career ? SimulateCareer(app, careerOptions)
                     : simulation
                         ? Simulate(app, simulate, start, config.seed.value_or(k_simulationSeed), recordsFile)
                         : app.Run();
        app.world().Shutdown(); // the scenes' objects go while the services they use still exist
        if (frameStats)
        {
            // At least 1, so that a run without a single frame does not divide by zero.
            // PresentSeconds() is a total: 0.6 s over 1200 frames prints as 0.500 ms.
            const auto frames = static_cast<double>(std::max<std::size_t>(app.FrameTimes().Count(), 1));
            std::printf("%s (present wait not counted: mean %.3f ms)\n", app.FrameTimes().Summary().c_str(),
                        1000.0 * app.renderer().PresentSeconds() / frames);
        }
        return status;
    }
    catch (const engine::NoDisplayError& e)
    {
        // Unlike the handler below, this one writes nothing to the log.
        std::fprintf(stderr, "noggin-league: %s\n", e.what()); // one line, nothing else
        return 1;
    }
    catch (const std::exception& e)
    {
        // Other failures go to both places: the log keeps them after the terminal is gone, and
        // stderr shows them at once.
        engine::Logger::Default().Write(engine::LogSeverity::Error, e.what());
        std::fprintf(stderr, "noggin-league: %s\n", e.what());
        return 1;
    }
}
