#pragma once

namespace engine::ui
{
class Image;
}

namespace game
{

/// The picture slots of the level's start panel: the human's head and boot and those of the two
/// opponents. Not owned; the slots live in the level scene.
struct StartPanelObjects
{
    engine::ui::Image* im_PlayerHead = nullptr;
    engine::ui::Image* im_PlayerLeg = nullptr;
    engine::ui::Image* im_EnemyHead_1 = nullptr;
    engine::ui::Image* im_EnemyLeg_1 = nullptr;
    engine::ui::Image* im_EnemyHead_2 = nullptr;
    engine::ui::Image* im_EnemyLeg_2 = nullptr;
};

} // namespace game
