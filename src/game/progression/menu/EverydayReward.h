#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace engine
{
class PreferenceStore;
}

namespace game
{

class AllAwardsScript;
class AllPrefsScript;

/// A local calendar day as the reward compares it.
struct RewardDate
{
    int year = 0;
    int month = 0;
    int day = 0;
    /// yyyymmdd.
    int Key() const { return year * 10000 + month * 100 + day; }
};

/// The daily reward: on the first menu visit of a new day (not the very first visit after
/// installation) the reward page opens, and its take button grants `reward` once.
///
/// "Day" keeps the day of the month last offered, as before; "RewardDate" beside it keeps the
/// full date (yyyymmdd), so that the same day number in a later month is a new day. A store
/// without "RewardDate" compares the day of the month alone.
class EverydayReward final : public engine::Behaviour
{
public:
    /// After the menu flow's creation, which closes the awards panel.
    static constexpr int k_executionOrder = 10;
    static constexpr const char* k_dateKey = "RewardDate";

    struct Setup
    {
        AllPrefsScript* prefs = nullptr;
        AllAwardsScript* awards = nullptr;
        engine::PreferenceStore* store = nullptr;
        /// Today's local date.
        std::function<RewardDate()> today;
        /// Coins granted.
        int reward = 0;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit EverydayReward(Setup setup);

    int ExecutionOrder() const override { return k_executionOrder; }
    /// The new-day test.
    void Awake() override;
    /// Opens the reward page again when one is due.
    void Start() override;

    /// The take button: grants the reward once per offer and closes the page.
    void GetEverydayReward();

    int Reward() const { return m_setup.reward; }
    /// A reward is offered in this visit and not taken yet.
    bool isAward = false;

private:
    Setup m_setup;
    int m_day = 0;
};

} // namespace game
