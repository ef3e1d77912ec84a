#pragma once

#include "engine/di/Inject.h"
#include "framework/runtime/saves/SaveKey.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>

namespace framework
{

class SaveUtils;

/// The framework's common keys. Each accessor returns the same key object on every call, so its
/// cache is shared by all readers; the references stay valid for the table's life (ResetState()
/// resets the objects in place). Main thread only.
class SaveKeysCommon
{
public:
    using InjectConstructor = engine::di::Ctor<SaveUtils&>;

    /// `saves` must outlive the table.
    explicit SaveKeysCommon(SaveUtils& saves);

    /// The game-server account id; absent until the server gave one.
    SaveKey<std::optional<int>>& AccountId() { return m_accountId; }
    SaveKey<bool>& LastDbConnectionSuccess() { return m_lastDbConnectionSuccess; }
    SaveKey<bool>& DebugUtilsOn() { return m_debugUtilsOn; }
    SaveKey<bool>& SettingNotificationsOn() { return m_settingNotificationsOn; }
    SaveKey<bool>& SettingHapticsOn() { return m_settingHapticsOn; }
    SaveKey<bool>& SettingSoundOn() { return m_settingSoundOn; }
    SaveKey<bool>& SettingMusicOn() { return m_settingMusicOn; }
    SaveKey<bool>& LowPerformanceDevice() { return m_lowPerformanceDevice; }
    SaveKey<bool>& GameWasRated() { return m_gameWasRated; }

    /// The cached game data field of (account, game, field), key
    /// "df_value_cache_{account}_{game}_{field}" in decimal. The value is the field's JSON object
    /// ("Value", "FieldId", "LastUpdateTime"), null when absent: the network layer's data field
    /// converts to and from it. One key per argument triple, made on first use; ResetState() leaves
    /// these alone.
    SaveKey<nlohmann::json>& GameDataFieldValue(int accountId, int gameId, std::uint16_t fieldId);
    /// The stored version of a content bundle, key "bundle_version_" + `bundleName`; one key per
    /// name. Throws std::invalid_argument when the name does not make an XML element name.
    SaveKey<unsigned int>& BundleVersion(const std::string& bundleName);

    /// Drops the caches of the nine named keys and reads each into its cache (start-up, right after
    /// the first scene loaded). A value that cannot be read is logged and left unread.
    void ResetState();

private:
    /// The eight named flags, in table order.
    std::array<SaveKey<bool>*, 8> Flags();

    SaveUtils& m_saves;
    SaveKey<std::optional<int>> m_accountId{"AccountId"};
    SaveKey<bool> m_lastDbConnectionSuccess{"LastDbConnectionSuccess"};
    SaveKey<bool> m_debugUtilsOn{"DebugUtilsOn"};
    SaveKey<bool> m_settingNotificationsOn{"SettingNotificationsOn"};
    SaveKey<bool> m_settingHapticsOn{"SettingHapticsOn"};
    SaveKey<bool> m_settingSoundOn{"SettingSoundOn"};
    SaveKey<bool> m_settingMusicOn{"SettingMusicOn"};
    SaveKey<bool> m_lowPerformanceDevice{"LowPerformanceDevice"};
    SaveKey<bool> m_gameWasRated{"GameWasRated"};
    // Map nodes never move, so the references handed out stay valid as keys are added.
    std::map<std::tuple<int, int, std::uint16_t>, SaveKey<nlohmann::json>> m_gameDataFieldValues;
    std::map<std::string, SaveKey<unsigned int>, std::less<>> m_bundleVersions;
};

} // namespace framework
