#pragma once

#include "game/progression/MenuHost.h"
#include "game/progression/roster/ProfileManager.h"

namespace menu_test
{

/// Records what the roster and the shop ask of the menu.
class FakeMenu final : public game::IMenuHost, public game::ICurrentHeadView
{
public:
    game::Menues MenuState() const override { return state; }
    void PlayButtonSound() override { ++sounds; }
    void RefreshMoney() override { ++moneyRefreshes; }
    void MarkChanged() override { ++headChanges; }

    game::Menues state = game::Menues::mainMenu;
    int sounds = 0;
    int moneyRefreshes = 0;
    int headChanges = 0;
};

} // namespace menu_test
