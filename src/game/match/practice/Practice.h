#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

/// The level's practice controller, meant for a guided first match. It holds the practice's
/// objects, captions and flags; its own steps do nothing. What the level reads of it is
/// `isPractice`: a goal scored in a practice counts on the scoreboard but not towards the total of
/// goals ("TotalGoals") that unlocks the bicycle kick.
class Practice final : public engine::Behaviour
{
public:
    /// Has no effect.
    void CallPracticeText2(int /*state*/) {}

    bool isPractice = false;
    /// Has no effect.
    bool isHandPractice = false;
    engine::ui::Text* text_Practice_0 = nullptr;
    engine::ui::Text* text_Practice_1 = nullptr;
    /// The final caption; it reads the closing words once its animation ends.
    engine::ui::Text* text_Practice_2 = nullptr;
    engine::GameObject* obj_PracticePlayerText = nullptr;
    engine::GameObject* obj_PracticeEnemyText = nullptr;
    engine::Transform* plGatesTr = nullptr;
    engine::Transform* enGatesTr = nullptr;
    std::vector<engine::GameObject*> objs_ToDisable;
    std::vector<engine::GameObject*> objs_ToEnable;
    engine::GameObject* obj_MoveLeftButton = nullptr;
    engine::GameObject* obj_MoveRightButton = nullptr;
    engine::GameObject* obj_JumpButton = nullptr;
    engine::GameObject* obj_KickButton = nullptr;

    std::string str_TouchTopHalf;
    std::string str_StartPractice;
    std::string str_FinishPractice;
    std::string str_MoveHimUsing;
    std::string str_KickJump;
    std::string str_BycicleKick;
    std::string str_Slowdown;
    std::string str_MeetYourOpp;
    std::string str_Score3Goals;
    std::string str_PlayerText;
    std::string str_EnemyText;

    // Practice progress, with the values of the previous frame.
    bool isMoved = false;
    bool isKicked = false;
    bool isJumped = false;
    bool isBKicked = false;
    bool isTimeFr = false;
    bool isScored_3_Goals = false;
    bool isMovedPrev = false;
    bool isKickedPrev = false;
    bool isJumpedPrev = false;
    bool isBKickedPrev = false;
    bool isTimeFrPrev = false;
    bool isScored_3_GoalsPrev = false;
    bool isFinish = false;
    bool isCalledFinish = false;
};

} // namespace game
