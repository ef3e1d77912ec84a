// noggin-league: the game's executable. Parses the command line, opens the application and
// runs it from the preload scene.

#include "engine/app/Application.h"
#include "engine/log/Logger.h"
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
}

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
    cli.add_flag("--headless", headless, "Run without a window or sound; frames advance 1/120 s each");
    cli.add_option("--data-dir", dataDir, "Folder for saves and logs instead of the XDG folders");
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator, for reproducible runs");
    auto* framesOption = cli.add_option("--frames", frames, "Run this many frames, then quit cleanly")
                             ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", screenshot, "With --frames N: write frame N as a PNG to this file");
    cli.add_flag("--sandbox", sandbox, "Open the engine sandbox scene instead of the game");
    cli.add_option("--server-url", serverUrl, "Base URL of the game server (default http://127.0.0.1:7000)");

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

    try
    {
        engine::Application app(config);
        scenes::RegisterGameScenes(app);
        if (sandbox)
        {
            scenes::StartGame(app, scenes::StartScene::Sandbox);
            return app.Run();
        }
        framework::CompositionSettings composition;
        if (!serverUrl.empty())
        {
            composition.serverApiUrl = serverUrl;
        }
        framework::GameComposition game(app, composition);
        scenes::StartGame(app, scenes::StartScene::Preload);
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
