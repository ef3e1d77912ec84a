#pragma once

#include "game/progression/GameManager.h"

namespace game
{

/// What the menu screens need of the menu around them: which screen is open, the button sound and
/// the top panel's money text. The menu scene's builder hands one to each screen.
class IMenuHost
{
public:
    virtual ~IMenuHost() = default;
    /// The open menu screen.
    virtual Menues MenuState() const = 0;
    /// The menu's button sound; plays only while the menu's sound source is neither muted nor off.
    virtual void PlayButtonSound() = 0;
    /// Shows the current money in the top panel.
    virtual void RefreshMoney() = 0;
};

} // namespace game
