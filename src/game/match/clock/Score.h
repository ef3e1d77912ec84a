#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui
{
class Text;
}

namespace game
{

/// The two goal counts of the level's match and their four score texts. The counts belong to this
/// match: they start at 0 and go with the level scene.
class Score final : public engine::Behaviour
{
public:
    /// Goals of the human.
    int score = 0;
    /// Goals of the opponent side.
    int score1 = 0;

    /// Both counts to 0, then SetScore().
    void Awake() override;
    /// Writes `score` into `playerScore` and `plSc1`, `score1` into `enemyScore` and `enSc1`;
    /// texts not set are passed over.
    void SetScore();

    engine::ui::Text* enemyScore = nullptr;
    engine::ui::Text* enSc1 = nullptr;
    engine::ui::Text* playerScore = nullptr;
    engine::ui::Text* plSc1 = nullptr;
};

} // namespace game
