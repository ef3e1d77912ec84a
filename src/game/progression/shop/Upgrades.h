#pragma once

#include "engine/core/Behaviour.h"
#include "game/content/UpgradesContent.h"

#include <array>
#include <string>

namespace engine
{
class PreferenceStore;
}

namespace game
{

class AllPrefsScript;
class IMenuHost;

/// A caption of a shop button: its text, whether the button can be pressed, and whether it wears
/// the "active" colour (`col_Stick0`) or the "inactive" one (`col_Stick1`).
struct ShopCaption
{
    std::string text;
    bool usable = false;
    bool active = false;
};

/// What the upgrades screen shows of the chosen upgrade.
struct UpgradesPage
{
    std::string name;
    std::string description;
    int picture = 0; ///< upgrade index of the large picture
    bool pictureShown = true;
    std::string value;         ///< the value text
    bool valueTopLeft = false; ///< aligned to the upper left (else the lower left)
    bool ballsPage = false;    ///< the balls page shows (and the marks do not)
    bool marksShown = true;
    std::array<bool, UpgradesContent::k_levelCount> marks{}; ///< reached level marks
    std::array<float, UpgradesContent::k_upgradeCount> upgradeButtonSizes{};
    bool kickButtonsShown = false;
    float kickButtonSize = 0.0f;
    float bicycleButtonSize = 0.0f;
    std::array<float, UpgradesContent::k_ballCount> ballButtonSizes{};
    ShopCaption buy;
    ShopCaption refund;
    /// The balls page's third button: play with the chosen ball.
    ShopCaption pick;
};

/// The upgrades shop of the menu: five levelled upgrades and the income upgrade (20 levels each,
/// one shared price table), the bicycle kick inside the kick page and three balls, each bought
/// and refunded for exactly the last price paid. Levels, balls and money are the progress store's;
/// the bicycle kick and the picked ball are written to the preference store at once.
class Upgrades final : public engine::Behaviour
{
public:
    static constexpr int k_maxLevel = UpgradesContent::k_levelCount;
    static constexpr const char* k_upgradePrefix = "Upgrade: ";
    static constexpr const char* k_maxed = "Maxed";
    static constexpr const char* k_alreadyGot = "Already got";
    static constexpr const char* k_buyPrefix = "Buy: ";
    static constexpr const char* k_refund = "Refund";
    static constexpr const char* k_bicycleDescription = "Bycicle kick.";
    static constexpr const char* k_pick = "Play with it";
    static constexpr const char* k_picked = "Playing";
    /// Button edges, canvas units.
    static constexpr float k_upgradeButton = 110.0f;
    static constexpr float k_upgradeButtonChosen = 140.0f;
    static constexpr float k_kickBig = 200.0f;
    static constexpr float k_kickSmall = 170.0f;
    static constexpr float k_ballButton = 140.0f;
    static constexpr float k_ballButtonChosen = 170.0f;

    struct Setup
    {
        /// Not owned; each must outlive the behaviour. All are required.
        const UpgradesContent* content = nullptr;
        AllPrefsScript* prefs = nullptr;
        engine::PreferenceStore* store = nullptr;
        IMenuHost* menu = nullptr;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit Upgrades(Setup setup);

    /// Shows upgrade `ind` (0 to 6).
    void Upgrade_Choose(int ind);
    /// Shows ball `ind` (0 to 2) on the balls page.
    void Ball_Choose(int ind);
    /// On the kick page: 1 shows the bicycle kick (not while it is locked), 0 the kick upgrade.
    void Set_KickPanel(int ind);
    /// The buy button; does nothing while the page offers no purchase.
    void Buy();
    /// The refund button; does nothing while the page offers no refund.
    void Refund();
    /// Plays with the chosen ball, when it is owned.
    void PickBall();

    /// The level of levelled upgrade `ind` (0 for others).
    int Level(int ind) const;
    /// The bicycle kick is bought ("BycicleKick").
    bool BicycleKickOwned() const;
    /// Too few goals in total ("TotalGoals") to buy the bicycle kick yet.
    bool BicycleKickLocked() const;
    /// Goals still missing before the bicycle kick can be bought (0 when it can).
    int GoalsToUnlock() const;

    /// Bumped by every change of the page.
    int Revision() const { return m_revision; }

    UpgradesPage page;
    int curr_ind = 0;
    int curr_indBall = 0;

private:
    int* LevelField(int ind);
    void ShowLevelled(int level);
    void ShowBall();
    bool OwnedBall(int ball) const;
    void ShowBicycleKick();
    void Redraw();
    void OfferBuy(int price);
    void Spend(int price);
    void Earn(int price);

    Setup m_setup;
    bool isBK_Chosen = false;
    int m_revision = 0;
};

} // namespace game
