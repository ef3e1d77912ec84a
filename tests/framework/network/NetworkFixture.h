#pragma once

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "framework/network/GameClient.h"
#include "framework/network/GameClientUtils.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/CoroutinesRunner.h"
#include "framework/runtime/Tickers.h"
#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveUtils.h"
#include "support/TempDir.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace framework::testing
{

/// A World with the routine runner, the common ticker, the framework's store in a temporary
/// folder and a game client, on the manual clock. Network tests point the client at a loopback
/// server with UseServer().
class NetworkTest : public ::testing::Test
{
protected:
    /// Frames of this many seconds while waiting for a real socket: small, so that the client's
    /// time limits (seconds of ticker time) outlast any loopback answer.
    static constexpr double k_pollFrame = 0.001;

    void SetUp() override
    {
        engine::Logger::Default().SetConsoleOutput(false);
        world.scenes().Register(0, "_preload",
                                [this](engine::Scene&) { CoroutinesRunner::CreateHost(world); });
        world.scenes().LoadScene(0);
        world.ApplyPendingLoad();
        Cor::Reset(world);
        ticker = std::make_unique<CommonTicker>(world);
        OpenStore();
        client = std::make_unique<GameClient>(*ticker, *saves, *keys);
        log.Clear();
    }

    void TearDown() override
    {
        client.reset();
        GameClientUtils::SetServerApiUrl(std::string(GameServerSettings::k_defaultServerApiUrl));
        engine::Logger::Default().SetConsoleOutput(true);
    }

    /// Opens the store anew on the same folder, as a new process would.
    /// A client made before is made anew on the new store, as a new process would: it holds the
    /// store by reference.
    void OpenStore()
    {
        const bool hadClient = client != nullptr;
        client.reset();
        keys.reset();
        saves = std::make_unique<SaveUtils>(SaveUtilsSettings{folder.path(), false, {}});
        saves->ResetState();
        keys = std::make_unique<SaveKeysCommon>(*saves);
        if (hadClient)
        {
            client = std::make_unique<GameClient>(*ticker, *saves, *keys);
        }
    }

    void UseServer(const std::string& baseUrl) { GameClientUtils::SetServerApiUrl(baseUrl); }

    void Step(int frames = 1, double seconds = 0.25)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.RunFrame(seconds);
        }
    }

    /// Runs short frames, with a pause of real time between them for the sockets, until `done`
    /// holds; fails the test after `wallLimit` of real time.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds wallLimit = std::chrono::milliseconds(10'000))
    {
        const auto giveUp = std::chrono::steady_clock::now() + wallLimit;
        while (!done())
        {
            if (std::chrono::steady_clock::now() > giveUp)
            {
                ADD_FAILURE() << "gave up waiting after " << wallLimit.count() << " ms";
                return false;
            }
            world.RunFrame(k_pollFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool Logged(engine::LogSeverity severity, std::string_view text) const
    {
        return log.Contains(severity, text);
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    engine::ScopedLogCapture log;
    testing_support::TempDir folder;
    engine::World world{1};
    std::unique_ptr<CommonTicker> ticker;
    std::unique_ptr<SaveUtils> saves;
    std::unique_ptr<SaveKeysCommon> keys;
    std::unique_ptr<GameClient> client;
};

/// A packet's outcome as its handlers saw it.
struct Outcome
{
    int successes = 0;
    int failures = 0;
};

} // namespace framework::testing
