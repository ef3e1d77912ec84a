#pragma once

#include "engine/core/Behaviour.h"
#include "game/match/clock/ClockLinks.h"

#include <string_view>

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

class Scripts;

/// The bank display of the result panel. Money is earned per goal (PlusMoney); nothing is
/// credited at the end of a match.
class MoneyWinScript final : public engine::Behaviour
{
public:
    /// Editor test rows removed at creation.
    static constexpr std::string_view k_sampleBonusTag = "SampleBonus";

    /// Unless the level controller's `isMoneyWinPopulate` is set: writes the player's money into
    /// `moneyBankText` and removes every object tagged k_sampleBonusTag, leaving `congrPan` hidden.
    void Awake() override;
    /// Shows `moneyBankText`; time scale 1.
    void SetMoneyWin();

    engine::GameObject* congrPan = nullptr;
    engine::ui::Text* moneyBankText = nullptr;
    Scripts* scr = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    ClockLinks* links = nullptr;

private:
    ClockLinks& Links();

    ClockLinks m_hubLinks;
};

} // namespace game
