#pragma once

#include "game/content/MatchTuning.h"

namespace engine
{
class Animator;
class GameObject;
class Scene;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

class Practice;
class PracticeText_3;
class PracticeText_Player;

/// What BuildPractice made; all owned by the scene.
struct PracticeObjects
{
    Practice* practice = nullptr;
    /// The captions' group on the canvas; shown only in a practice.
    engine::GameObject* captions = nullptr;
    PracticeText_Player* playerCaption = nullptr;
    PracticeText_Player* enemyCaption = nullptr;
    PracticeText_3* finalCaption = nullptr;
    engine::Animator* playerCaptionAnim = nullptr;
    engine::Animator* enemyCaptionAnim = nullptr;
    engine::Animator* finalCaptionAnim = nullptr;
};

/// Builds the practice controller with `captions` and, under `canvas` (an object with a ui::Canvas),
/// its captions, shown when `isPractice`: the practice's title and first hint, the player's caption
/// ("Player Text") that hands over to the opponent's ("Enemy Text"), and the final caption whose
/// animation ends in the closing words.
PracticeObjects BuildPractice(engine::Scene& scene, engine::GameObject& canvas,
                              const PracticeTuning& captions, bool isPractice);

} // namespace game
