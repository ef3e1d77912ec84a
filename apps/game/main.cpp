// noggin-league: the game's executable. Parses the command line, opens the application and
// runs it from the preload scene.

#include "engine/app/Application.h"
#include "engine/app/Paths.h"
#include "engine/log/Logger.h"
#include "game/content/ContentDatabase.h"
#include "game/match/level/LevelMatchSetup.h"
#include "scenes/GameScenes.h"
#include "startup/GameComposition.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#ifndef NOGGIN_VERSION
#define NOGGIN_VERSION "0.0.0"
#endif

namespace
{
constexpr int k_usageError = 2;
constexpr int k_contentError = 1;
} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"Noggin League: big-head arcade football, one against one.", "noggin-league"};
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
    cli.add_flag("--headless", headless, "Run without a window or sound; frames advance 1/120 s each");
    cli.add_option("--data-dir", dataDir, "Folder for saves and logs instead of the XDG folders");
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator, for reproducible runs");
    auto* framesOption = cli.add_option("--frames", frames, "Run this many frames, then quit cleanly")
                             ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", screenshot, "With --frames N: write frame N as a PNG to this file");
    cli.add_flag("--sandbox", sandbox, "Open the engine sandbox scene instead of the game");
    cli.add_option("--server-url", serverUrl, "Base URL of the game server (default http://127.0.0.1:7000)");
    auto* levelFlag =
        cli.add_flag("--level", level, "Start a match directly after the start-up, skipping the menu");
    auto* leagueOption =
        cli.add_option("--league", leagueIndex, "With --level: play a career game of league L (0 to 5)")
            ->check(CLI::Range(0, game::CareerContent::k_leagueCount - 1))
            ->needs(levelFlag);
    auto* gameOption =
        cli.add_option("--game", gameIndex, "With --level: the career game G of the league (0 to 9)")
            ->check(CLI::Range(0, game::CareerContent::k_gamesPerLeague - 1))
            ->needs(levelFlag);
    cli.add_flag("--random", random, "With --level: a random game instead of a career game")
        ->needs(levelFlag)
        ->excludes(leagueOption)
        ->excludes(gameOption);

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

    engine::AppConfig config;
    config.mode = headless ? engine::AppMode::Headless : engine::AppMode::Windowed;
    config.dataDir = dataDir;
    if (*seedOption)
    {
        config.seed = seed;
    }
    if (*framesOption)
    {
        config.frameLimit = frames;
    }
    config.screenshot = screenshot;
    if (!screenshot.empty() && !*framesOption)
    {
        std::cerr << "noggin-league: --screenshot needs --frames N\n\n" << cli.help();
        return k_usageError;
    }

    // Checked before any window opens; it outlives the application, whose World holds it.
    game::ContentDatabase content;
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
        scenes::RegisterGameScenes(app);
        if (sandbox)
        {
            scenes::StartGame(app, scenes::StartScene::Sandbox);
            return app.Run();
        }
        app.world().SetService<game::ContentDatabase>(&content);
        if (level)
        {
            game::MatchStart start;
            if (random)
            {
                start.kind = game::MatchStart::Kind::Random;
                game::RequestMatchStart(app.world(), start);
            }
            else if (*leagueOption || *gameOption)
            {
                start.league = leagueIndex;
                start.game = gameIndex;
                game::RequestMatchStart(app.world(), start);
            }
        }
        framework::CompositionSettings composition;
        if (!serverUrl.empty())
        {
            composition.serverApiUrl = serverUrl;
        }
        framework::GameComposition game(app, composition);
        scenes::StartGame(app, level ? scenes::StartScene::Level : scenes::StartScene::Preload);
        game.OnFirstSceneLoaded();
        int status = app.Run();
        app.world().Shutdown(); // the scenes' objects go while the services they use still exist
        return status;
    }
    catch (const std::exception& e)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Error, e.what());
        std::fprintf(stderr, "noggin-league: %s\n", e.what());
        return 1;
    }
}
