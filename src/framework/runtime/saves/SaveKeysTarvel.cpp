/*
 * Clears the service keys' caches and then primes some of them from the store; the login and the
 * password hash stay unread until something asks for them.
 */
#include "framework/runtime/saves/SaveKeysTarvel.h"

#include "framework/runtime/saves/SaveUtils.h"

namespace framework
{

SaveKeysTarvel::SaveKeysTarvel(SaveUtils& saves) : m_saves(saves) {}

void SaveKeysTarvel::ResetState()
{
    m_disableAds.Reset();
    m_notFirstLaunch.Reset();
    m_login.Reset();
    m_passwordHash.Reset();
    m_appVersion.Reset();
    m_debugConsoleCommandsHistory.Reset();

    m_saves.Prime(m_disableAds);
    m_saves.Prime(m_notFirstLaunch);
    m_saves.Prime(m_appVersion);
    m_saves.Prime(m_debugConsoleCommandsHistory);
}

} // namespace framework
