#include "game/progression/menu/EverydayReward.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "game/progression/menu/MenuRequire.h"

namespace game
{

using menu_detail::Require;

EverydayReward::EverydayReward(Setup setup) : m_setup(std::move(setup))
{
    Require(m_setup.prefs, "EverydayReward", "prefs");
    Require(m_setup.awards, "EverydayReward", "awards");
    Require(m_setup.store, "EverydayReward", "store");
    if (!m_setup.today)
    {
        throw std::invalid_argument("EverydayReward: Setup::today is missing; pass the application's date");
    }
}

void EverydayReward::Awake()
{
    engine::PreferenceStore& store = *m_setup.store;
    const RewardDate today = m_setup.today();
    m_day = store.GetInt(PrefKeys::k_day);
    const int lastDate = store.GetInt(k_dateKey);
    // Older stores have only the day of the month; from the first offer on the full date decides.
    const bool sameDay = m_day == today.day && (lastDate == 0 || lastDate == today.Key());
    if (sameDay || m_setup.prefs->launches == 1)
    {
        return;
    }
    m_day = today.day;
    store.SetInt(PrefKeys::k_day, today.day);
    store.SetInt(k_dateKey, today.Key());
    m_setup.awards->CallAwardPanel_1();
    isAward = true;
}

void EverydayReward::Start()
{
    if (isAward)
    {
        m_setup.awards->CallAwardPanel_1();
    }
}

void EverydayReward::GetEverydayReward()
{
    if (isAward)
    {
        // Once per offer: a second press (or a press on a page left open) adds nothing.
        isAward = false;
        m_setup.prefs->moneyCount += m_setup.reward;
        m_setup.prefs->setMoney = true;
        m_setup.store->SetInt(PrefKeys::k_ready, 0);
    }
    m_setup.awards->CloseAllAwardsPanel(0);
}

} // namespace game
