#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui
{
class Text;
}

namespace game
{

class AllPrefsScript;

/// The menu's top panel: the money, kept at most k_maxMoneyCount (a larger amount from any source
/// is cut within one frame and stored).
class TopPanelManager final : public engine::Behaviour
{
public:
    static constexpr int k_maxMoneyCount = 100000000;

    struct Setup
    {
        AllPrefsScript* prefs = nullptr;
        engine::ui::Text* moneyText = nullptr;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit TopPanelManager(Setup setup);

    void Awake() override;
    /// The cap, and the text redrawn when the money changed.
    void Update() override;
    /// Shows the current money at once.
    void ShowMoney();

private:
    Setup m_setup;
    int m_moneyCountPrev = 0;
};

} // namespace game
