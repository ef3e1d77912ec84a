/*
 * Owns the shared key objects and connects them to the store. Keys with arguments are built on
 * first request and kept in maps, while the fixed ones are members that ResetState() clears and
 * primes through SaveUtils. The store has to be open before that, because priming against a closed
 * one caches defaults.
 */
#include "framework/runtime/saves/SaveKeysCommon.h"

#include "framework/runtime/saves/SaveUtils.h"

namespace framework
{

SaveKeysCommon::SaveKeysCommon(SaveUtils& saves) : m_saves(saves) {}

SaveKey<nlohmann::json>& SaveKeysCommon::GameDataFieldValue(int accountId, int gameId, std::uint16_t fieldId)
{
    const auto arguments = std::make_tuple(accountId, gameId, fieldId);
    auto found = m_gameDataFieldValues.find(arguments);
    if (found == m_gameDataFieldValues.end())
    {
        // Account 7, game 3 and field 12 give "df_value_cache_7_3_12".
        const std::string name = "df_value_cache_" + std::to_string(accountId) + "_" +
                                 std::to_string(gameId) + "_" + std::to_string(fieldId);
        found = m_gameDataFieldValues.emplace(arguments, SaveKey<nlohmann::json>(name)).first;
    }
    return found->second;
}

SaveKey<unsigned int>& SaveKeysCommon::BundleVersion(const std::string& bundleName)
{
    auto found = m_bundleVersions.find(bundleName);
    if (found == m_bundleVersions.end())
    {
        // The key is constructed before the map is touched, so a rejected name leaves no entry
        // behind.
        found =
            m_bundleVersions.emplace(bundleName, SaveKey<unsigned int>("bundle_version_" + bundleName)).first;
    }
    return found->second;
}

std::array<SaveKey<bool>*, 8> SaveKeysCommon::Flags()
{
    // ResetState() reaches the flags only through this list; a flag left out would be neither
    // reset nor primed.
    return {&m_lastDbConnectionSuccess, &m_debugUtilsOn,   &m_settingNotificationsOn, &m_settingHapticsOn,
            &m_settingSoundOn,          &m_settingMusicOn, &m_lowPerformanceDevice,   &m_gameWasRated};
}

void SaveKeysCommon::ResetState()
{
    // Resetting comes first because Prime() returns a value already cached without looking at the
    // store.
    m_accountId.Reset();
    for (SaveKey<bool>* flag : Flags())
    {
        flag->Reset();
    }
    m_saves.Prime(m_accountId);
    for (SaveKey<bool>* flag : Flags())
    {
        m_saves.Prime(*flag);
    }
}

} // namespace framework
