#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "game/content/UpgradesContent.h"

#include <array>
#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Scene;
namespace ui
{
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class BycicleKick;
class Upgrades;

/// Keeps the upgrades screen's widgets in step with the shop's page.
class UpgradesScreenView final : public engine::Behaviour
{
public:
    struct Setup
    {
        /// Not owned; must outlive the view. Required.
        const Upgrades* shop = nullptr;
        engine::Color col_Stick0;
        engine::Color col_Stick1;
    };

    /// Throws std::invalid_argument without a shop.
    explicit UpgradesScreenView(Setup setup);

    void Update() override;
    /// Redraws everything from the page now.
    void Refresh();

    std::array<engine::ui::Button*, UpgradesContent::k_upgradeCount> upgrButtons{};
    engine::ui::Text* text_UpgradeName = nullptr;
    engine::ui::Text* text_UpgrDescription = nullptr;
    engine::ui::Image* im_UpgradeBig = nullptr;
    std::vector<std::shared_ptr<const engine::Image>> spr_Upgrades;
    std::array<engine::ui::Image*, UpgradesContent::k_levelCount> im_Sticks{};
    engine::GameObject* sticks = nullptr;
    engine::ui::Text* text_Percent = nullptr;
    engine::ui::Button* but_Buy = nullptr;
    engine::ui::Text* text_BuyButton = nullptr;
    engine::ui::Button* but_Refund = nullptr;
    engine::ui::Text* text_RefundButton = nullptr;
    engine::ui::Button* but_Pick = nullptr;
    engine::ui::Text* text_PickButton = nullptr;
    engine::GameObject* kickPage = nullptr;
    engine::ui::Button* rect_K_But = nullptr;
    engine::ui::Button* rect_BK_But = nullptr;
    engine::GameObject* ballsPage = nullptr;
    std::array<engine::ui::Button*, UpgradesContent::k_ballCount> ballButtons{};

private:
    void Caption(engine::ui::Button& button, engine::ui::Text& text, bool usable, bool active,
                 const std::string& caption);

    Setup m_setup;
    int m_seen = -1;
};

/// What BuildUpgradesScreen made.
struct UpgradesScreen
{
    engine::GameObject* root = nullptr;
    UpgradesScreenView* view = nullptr;
    /// The bicycle kick's lock on the kick page.
    BycicleKick* lock = nullptr;
};

/// The upgrades screen under `parent` (which covers the canvas): the seven upgrade tabs, the large
/// picture (or the kick page with the kick and the locked bicycle kick, or the balls page), the
/// name, description, value text, 20 level pips, and the buy and refund buttons (and on the balls
/// page the pick button). Every button calls `shop`, which must outlive the screen.
UpgradesScreen BuildUpgradesScreen(engine::Scene& scene, engine::GameObject& parent,
                                   const UpgradesContent& content, Upgrades& shop);

} // namespace game
