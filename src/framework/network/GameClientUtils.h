#pragma once

#include <string>
#include <string_view>

namespace framework
{

class SaveUtils;
class SaveKeysCommon;

/// Where the game server is, as configuration: the composition root fills it from the command
/// line (--server-url) and applies it before the first packet is sent.
struct GameServerSettings
{
    static constexpr std::string_view k_defaultServerApiUrl = "http://127.0.0.1:7000";

    /// Base URL without a trailing slash; packets append their paths.
    std::string serverApiUrl = std::string(k_defaultServerApiUrl);
};

/// The game server's base URL and the player's account id.
class GameClientUtils
{
public:
    /// The account id while the server has given none.
    static constexpr int DefaultAccountId = 0;

    GameClientUtils() = delete;

    /// Applies `settings` (see SetServerApiUrl).
    static void Apply(const GameServerSettings& settings);
    /// The base URL; GameServerSettings::k_defaultServerApiUrl until set. Any thread.
    static std::string ServerApiUrl();
    /// Takes `url` without its trailing slashes. Throws std::invalid_argument, naming the URL,
    /// when it does not start with "http://" or "https://" followed by a host.
    static void SetServerApiUrl(std::string url);
    /// Why `url` is not a usable server URL (as SetServerApiUrl judges it); empty when it is.
    static std::string ServerApiUrlProblem(std::string url);

    /// The stored account id (key "AccountId"); DefaultAccountId when none is stored.
    static int AccountId(SaveUtils& saves, SaveKeysCommon& keys);
    /// Stores the account id at once.
    static void SetAccountId(SaveUtils& saves, SaveKeysCommon& keys, int accountId);

    /// The game id this client uses when CommonData::GameId is 0.
    static int GetDefaultGameId() { return 1; }
};

} // namespace framework
