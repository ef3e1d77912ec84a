#pragma once

#include "engine/di/Inject.h"
#include "framework/runtime/saves/SaveKey.h"

#include <optional>
#include <string>
#include <vector>

namespace framework
{

class SaveUtils;

/// The framework's service keys. Strings and the list are optional: absent (JSON null) until
/// written, as distinct from an empty text. Each accessor but ServerUrl() returns the same key
/// object on every call; the references stay valid for the table's life. Main thread only.
class SaveKeysTarvel
{
public:
    using InjectConstructor = engine::di::Ctor<SaveUtils&>;

    /// `saves` must outlive the table.
    explicit SaveKeysTarvel(SaveUtils& saves);

    /// The advertisement switch; absent until decided.
    SaveKey<std::optional<bool>>& DisableAds() { return m_disableAds; }
    SaveKey<bool>& NotFirstLaunch() { return m_notFirstLaunch; }
    SaveKey<std::optional<std::string>>& Login() { return m_login; }
    SaveKey<std::optional<std::string>>& PasswordHash() { return m_passwordHash; }
    /// A new key object on every call, with an empty cache: each caller's first read goes to the
    /// store.
    SaveKey<std::optional<std::string>> ServerUrl() const
    {
        return SaveKey<std::optional<std::string>>("ServerUrl");
    }
    SaveKey<std::optional<std::string>>& AppVersion() { return m_appVersion; }
    SaveKey<std::optional<std::vector<std::string>>>& DebugConsoleCommandsHistory()
    {
        return m_debugConsoleCommandsHistory;
    }

    /// Drops the caches of all named keys, then reads DisableAds, NotFirstLaunch, AppVersion and
    /// DebugConsoleCommandsHistory into theirs (start-up, right after the first scene loaded). A
    /// value that cannot be read is logged and left unread.
    void ResetState();

private:
    SaveUtils& m_saves;
    SaveKey<std::optional<bool>> m_disableAds{"DisableAds"};
    SaveKey<bool> m_notFirstLaunch{"NotFirstLaunch"};
    SaveKey<std::optional<std::string>> m_login{"Login"};
    SaveKey<std::optional<std::string>> m_passwordHash{"PasswordHash"};
    SaveKey<std::optional<std::string>> m_appVersion{"AppVersion"};
    SaveKey<std::optional<std::vector<std::string>>> m_debugConsoleCommandsHistory{
        "DebugConsoleCommandsHistory"};
};

} // namespace framework
