/*
 * Keeps the server's base URL for the process behind a lock, and reads and writes the account id
 * through the save store. URLs are checked and trimmed before they replace the stored one.
 */
#include "framework/network/GameClientUtils.h"

#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveUtils.h"

#include <mutex>
#include <stdexcept>

namespace framework
{

namespace
{
std::mutex s_urlLock;
std::string s_serverApiUrl(GameServerSettings::k_defaultServerApiUrl);
} // namespace

void GameClientUtils::Apply(const GameServerSettings& settings)
{
    SetServerApiUrl(settings.serverApiUrl);
}

std::string GameClientUtils::ServerApiUrl()
{
    // The lock covers the copy that is returned, so a concurrent SetServerApiUrl cannot change the
    // string midway.
    std::lock_guard lock(s_urlLock);
    return s_serverApiUrl;
}

std::string GameClientUtils::ServerApiUrlProblem(std::string url)
{
    while (!url.empty() && url.back() == '/')
    {
        url.pop_back();
    }
    const std::size_t schemeEnd = url.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? "" : url.substr(0, schemeEnd);
    if ((scheme != "http" && scheme != "https") || url.size() == schemeEnd + 3 ||
        url.find_first_of(" \t\r\n") != std::string::npos)
    {
        return "the game server URL \"" + url +
               "\" is not usable: give http:// or https:// followed by a host, e.g. http://127.0.0.1:7000";
    }
    return "";
}

void GameClientUtils::SetServerApiUrl(std::string url)
{
    // Checked before the lock is taken, so a refused URL leaves the stored one unchanged.
    if (const std::string problem = ServerApiUrlProblem(url); !problem.empty())
    {
        throw std::invalid_argument(problem);
    }
    while (!url.empty() && url.back() == '/')
    {
        url.pop_back();
    }
    std::lock_guard lock(s_urlLock);
    s_serverApiUrl = std::move(url);
}

int GameClientUtils::AccountId(SaveUtils& saves, SaveKeysCommon& keys)
{
    return saves.GetValue(keys.AccountId()).value_or(DefaultAccountId);
}

void GameClientUtils::SetAccountId(SaveUtils& saves, SaveKeysCommon& keys, int accountId)
{
    saves.PutValue(keys.AccountId(), std::optional<int>(accountId));
}

} // namespace framework
