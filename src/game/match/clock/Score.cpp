/*
 * Zeroes both goal counts on creation and writes each into its pair of texts; nothing here watches
 * the counts, so SetScore() has to follow a change to show it.
 */
#include "game/match/clock/Score.h"

#include "engine/ui/Text.h"

#include <string>

namespace game
{

void Score::Awake()
{
    score = 0;
    score1 = 0;
    SetScore();
}

void Score::SetScore()
{
    const std::string human = std::to_string(score);
    const std::string opponents = std::to_string(score1);
    for (engine::ui::Text* text : {playerScore, plSc1})
    {
        if (text)
        {
            text->SetText(human);
        }
    }
    for (engine::ui::Text* text : {enemyScore, enSc1})
    {
        if (text)
        {
            text->SetText(opponents);
        }
    }
}

} // namespace game
