#pragma once

#include "engine/core/Behaviour.h"

namespace engine
{
class GameObject;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

/// The over-head kick's lock on the upgrades menu: at creation, once the human has scored
/// `startGoals` goals in total ("TotalGoals") the kick is opened for purchase ("IsBK_Opened" = 1)
/// and the lock overlay hidden; before that the overlay shows how many goals are still missing.
/// Reads and writes the World's engine::PreferenceStore.
class BycicleKick final : public engine::Behaviour
{
public:
    static constexpr const char* k_caption = "goals to\nunlock\nbycicle kick!";

    BycicleKick() = default;
    explicit BycicleKick(int goalsToOpen) : startGoals(goalsToOpen) {}

    void Awake() override;

    int startGoals = 0;
    engine::GameObject* obj_BK = nullptr;
    engine::ui::Text* text_BK = nullptr;
    engine::ui::Text* text_BK_0 = nullptr;
};

} // namespace game
