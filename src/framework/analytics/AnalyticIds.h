/*
 * Keeps the strings that name analytics events and their parameters in one place, so senders share
 * one spelling. Fixed ids are compile-time constants, while ids that contain a language or a level
 * number are built on request. Changing a literal changes the name that the analytics providers
 * receive.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework
{

/// The vocabulary of analytics event and parameter ids.
class AnalyticIds
{
public:
    // The class serves only as a scope for static members, so no instance can be made.
    AnalyticIds() = delete;

    // A string_view does not convert to std::string implicitly, so passing an id to SendAnalytic
    // takes an explicit std::string(...).
    static constexpr std::string_view SessionStart = "session_start";
    static constexpr std::string_view AdShown = "ad_shown";
    static constexpr std::string_view AdClicked = "ad_clicked";
    static constexpr std::string_view AdReward = "ad_reward";
    static constexpr std::string_view AdClosed = "ad_closed";
    static constexpr std::string_view AdFailedToShow = "ad_failed_to_show";
    static constexpr std::string_view ParameterAdSource = "ad_source";
    static constexpr std::string_view ParameterAdType = "ad_type";
    static constexpr std::string_view LevelReadyToStart = "level_ready_to_start";
    static constexpr std::string_view LevelStarted = "level_started";
    // Separate from the milestone ids: index 125 gives "level_125_finished", while 11 gives no
    // milestone id.
    static constexpr std::string_view LevelFinished = "level_finished";
    static constexpr std::string_view AchievementUnlocked = "achievement_unlocked";
    // The switch's direction is part of the event id, so on and off are separate events.
    static constexpr std::string_view EnableMusicButtonPressed = "enable_music_button_pressed";
    static constexpr std::string_view DisableMusicButtonPressed = "disable_music_button_pressed";
    static constexpr std::string_view EnableSoundButtonPressed = "enable_sound_button_pressed";
    static constexpr std::string_view DisableSoundButtonPressed = "disable_sound_button_pressed";
    static constexpr std::string_view Parameter1ForTestAnalytic = "test_analytic_parameter_1";
    static constexpr std::string_view ParameterLevelIndex = "level_index";
    static constexpr std::string_view ParameterLevelType = "level_type";
    static constexpr std::string_view ParameterMoneyCount = "money_count";
    static constexpr std::string_view ParameterDiesCount = "dies_count";
    static constexpr std::string_view ParameterLevelTime = "level_time";
    static constexpr std::string_view ParameterAchievementId = "achievement_id";

    /// "lang_changed_to_{language}".
    static std::string LangChangedTo(std::string_view language);
    /// "level_{index}_finished" for a milestone index (1 to 10, then 15 to 500 in steps that
    /// widen); absent for any other index.
    static std::optional<std::string> LevelFinishedMilestone(int levelIndex);
};

} // namespace framework
