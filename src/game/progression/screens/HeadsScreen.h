#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Scene;
namespace ui
{
class Button;
class Image;
class RectTransform;
class ScrollView;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class ProfileManager;
struct ContentDatabase;

/// The widgets of one roster button.
struct HeadButtonWidgets
{
    engine::GameObject* root = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Image* showcase = nullptr;   ///< the frame
    engine::ui::Image* showcase_2 = nullptr; ///< the frame's name band
    engine::GameObject* pricePlate = nullptr;
    engine::ui::Text* moneyCoast = nullptr;
    engine::ui::Text* nameLabel = nullptr;
    engine::GameObject* lockedObj = nullptr;
};

/// Keeps the heads screen's widgets in step with the roster: frames, prices, the country filter
/// (the shown buttons packed into the grid), the count texts and the buy dialog.
class HeadsScreenView final : public engine::Behaviour
{
public:
    /// Grid cells, canvas units.
    static constexpr float k_cellWidth = 160.0f;
    static constexpr float k_cellHeight = 200.0f;
    static constexpr float k_cellGap = 8.0f;

    struct Setup
    {
        /// Not owned; must outlive the view. Required.
        const ProfileManager* roster = nullptr;
        engine::Color col_Gray;
        engine::Color col_Blue;
        engine::Color col_Orange;
        int columns = 5;
    };

    /// Throws std::invalid_argument without a roster.
    explicit HeadsScreenView(Setup setup);

    void Update() override;
    /// Redraws everything from the roster now.
    void Refresh();
    /// Scrolls the grid so that the button of `group` (1 Main, 2 Legend) at `position` shows.
    void Reveal(int group, int position);

    std::vector<HeadButtonWidgets> main;   ///< by Main roster position
    std::vector<HeadButtonWidgets> legend; ///< by Legend roster position
    engine::ui::ScrollView* grid = nullptr;
    engine::ui::RectTransform* gridContent = nullptr;
    std::vector<engine::ui::Text*> countTexts; ///< by country strip entry
    /// The marks of the filter in use on the strip's buttons: "All", then by country strip entry.
    std::vector<engine::ui::Image*> countryFaces;
    engine::ui::ScrollView* strip = nullptr;
    engine::GameObject* dialog = nullptr;
    engine::ui::Text* dialogText = nullptr;
    engine::ui::Button* yes = nullptr;
    engine::ui::Button* no = nullptr;
    engine::ui::Text* noCaption = nullptr;

private:
    engine::Color Colour(int frame) const;
    void RevealCountry(std::size_t entry);

    Setup m_setup;
    int m_seen = -1;
    bool m_lastShowAll = true;
    int m_lastCountry = -1;
};

/// What BuildHeadsScreen made.
struct HeadsScreen
{
    engine::GameObject* root = nullptr;
    HeadsScreenView* view = nullptr;
    /// The "All" button, then one per country strip entry.
    std::vector<engine::ui::Button*> countryButtons;
    engine::ui::ScrollView* countryStrip = nullptr;
    /// The free box right of the grid (for the current-head panel).
    engine::GameObject* side = nullptr;
};

/// The heads screen under `parent` (which covers the canvas): the country strip across the top,
/// the scrolling grid of both age groups' heads ("#N" labels, prices on locked heads, skill bars),
/// and the buy dialog. Every button calls the roster; `roster` must outlive the screen.
HeadsScreen BuildHeadsScreen(engine::Scene& scene, engine::GameObject& parent, const ContentDatabase& content,
                             ProfileManager& roster);

} // namespace game
