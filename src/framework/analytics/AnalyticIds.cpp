#include "framework/analytics/AnalyticIds.h"

#include <algorithm>
#include <array>

namespace framework
{

namespace
{
// The levels worth an event of their own: every early one, then ever sparser.
constexpr std::array<int, 28> k_milestones = {1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  15,  20,  25,  30,
                                              40, 50, 60, 70, 80, 90, 100, 125, 150, 175, 200, 250, 300, 500};
} // namespace

std::string AnalyticIds::LangChangedTo(std::string_view language)
{
    return "lang_changed_to_" + std::string(language);
}

std::optional<std::string> AnalyticIds::LevelFinishedMilestone(int levelIndex)
{
    if (std::find(k_milestones.begin(), k_milestones.end(), levelIndex) == k_milestones.end())
    {
        return std::nullopt;
    }
    return "level_" + std::to_string(levelIndex) + "_finished";
}

} // namespace framework
