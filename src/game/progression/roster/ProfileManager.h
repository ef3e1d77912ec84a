#pragma once

#include "engine/core/Behaviour.h"
#include "game/content/Names.h"

#include <string>
#include <vector>

namespace game
{

class AllPrefsScript;
class IMenuHost;
struct ContentDatabase;

/// Colour of a roster button's frame: locked (`col_Gray`), opened (`col_Blue`), current head
/// (`col_Orange`).
enum class FrameColour
{
    Gray,
    Blue,
    Orange,
};

/// Told when the current head changed, so that it redraws (the current-head panel's `isChange`).
class ICurrentHeadView
{
public:
    virtual ~ICurrentHeadView() = default;
    virtual void MarkChanged() = 0;
};

/// The state of one roster button (one per roster position and age group), as the heads screen
/// shows it.
struct ProfileSampleButton
{
    std::string nameLabel; ///< "#" and the position counted from the end
    bool lockedObj = true; ///< the placeholder overlay shows
    bool hasItem = false;  ///< a head stands at this position
    bool isOpened = false; ///< owned
    int plInd = 0;         ///< item index of the shown head in its age group's list
    int cntrInd = 0;       ///< country index of that head
    int buttonInd = 0;     ///< roster position
    FrameColour showcase = FrameColour::Gray;
    FrameColour showcase_2 = FrameColour::Gray;
    bool pricePlate = true;     ///< the price plate shows (gray); hidden once opened
    std::string moneyCoast;     ///< price text; shown only while `pricePlate` is
    float skill_Speed = 100.0f; ///< skill bars: percent of the authored bar height
    float skill_Kick = 100.0f;
    float skill_Jump = 100.0f;
    bool shown = true; ///< passes the country filter
};

/// One button of the country strip: the number it passes and its country.
struct CountriesScrollItem
{
    int cntr_int = 0;
    Names::CountryName cntr = Names::CountryName::Algeria;
};

/// The buy dialog of the heads screen.
struct BuyDialog
{
    static constexpr const char* k_notEnough = "You have not enough money on this player";
    static constexpr const char* k_askPrefix = "Do you want to buy this head for ";
    static constexpr const char* k_back = "Back";
    static constexpr const char* k_no = "No";

    bool open = false;
    std::string text;
    bool yesShown = false;
    std::string noCaption = k_no;
};

/// The heads roster of the menu: both age groups' roster buttons, the country filter, the buy
/// dialog and the current head. Heads and countries come from the content, whose loader already
/// built the index tables (`plInd`, `cntrInd` of every item). The current head, the owned flags and
/// the money are the progress store's. Every change raises `Revision()`, so a view can redraw.
class ProfileManager final : public engine::Behaviour
{
public:
    /// After the progress store's creation (its fields are loaded by then).
    static constexpr int k_executionOrder = -300;
    /// "PlayerLeague": the age groups.
    static constexpr int k_main = 1;
    static constexpr int k_legend = 2;

    struct Setup
    {
        /// Not owned; each must outlive the behaviour. All are required.
        const ContentDatabase* content = nullptr;
        AllPrefsScript* prefs = nullptr;
        IMenuHost* menu = nullptr;
        ICurrentHeadView* currentHead = nullptr;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit ProfileManager(Setup setup);

    int ExecutionOrder() const override { return k_executionOrder; }
    /// Fills the roster and the country strip, previews the stored head and filters by its country.
    void Awake() override;

    /// A Main / Legend roster button was pressed; `ind` is the item index in that group's list.
    void Preview(int ind);
    void Preview_2(int ind);
    /// Buys the previewed head when the money reaches its price and it is still locked.
    void Unlock();
    /// Makes the previewed head current if it is owned.
    void SetSkillsAndSprite();
    /// Recolours the frames around the previewed head and stores its age group.
    void SetShowcase();
    /// Paints the first frame of Main position `playerIndex` orange.
    void SetPlayerShowcaseInProfile();
    /// Shows only the heads (of both groups) of the country of strip entry `cntr_int`.
    void ViewPlayersFromCountry(int cntr_int);
    /// Shows every head again.
    void ViewAllPlayers();
    /// Writes "opened/total" of every country into `text_opndPlayers`; nothing when `oneCountry`.
    void SetOpenedPlayersCountryText(bool oneCountry);
    /// The country lookup: `cntr_0` and `cntrInd_0` from strip entry `cntr_int`.
    void SetCountry(int cntr_int);

    /// The dialog's yes button: buys, makes the head current, recolours, closes the dialog.
    void ConfirmBuy();
    /// The dialog's no (or back) button.
    void CloseDialog();

    /// Bumped by every change of the state below.
    int Revision() const { return m_revision; }

    std::vector<ProfileSampleButton> profBut0;   ///< Main, by roster position
    std::vector<ProfileSampleButton> profBut0_2; ///< Legend, by roster position
    std::vector<CountriesScrollItem> cntrScrollList;
    /// "opened/total" per strip entry.
    std::vector<std::string> text_opndPlayers;
    BuyDialog dialog;
    int index = 0;           ///< item index of the previewed head
    int butInd = 0;          ///< its roster position
    int previewPlayerLg = 0; ///< its age group (k_main, k_legend); 0 before any preview
    Names::CountryName cntr_0 = Names::CountryName::Algeria;
    int cntrInd_0 = 0;
    int cntr_int0 = 0;
    /// The filter shows every head.
    bool showAll = true;

private:
    template <class Items>
    void Fill(const Items& items, const std::vector<int>& prices, const std::vector<int>& opened,
              std::vector<ProfileSampleButton>& buttons, bool legend);
    template <class Items> void PreviewIn(int group, int ind, const Items& items);
    std::vector<ProfileSampleButton>& Buttons(int group);
    std::vector<int>& OpenFlags(int group);
    const std::vector<int>& Prices(int group) const;
    bool PreviewValid(const char* operation) const;
    void Changed() { ++m_revision; }

    Setup m_setup;
    int m_revision = 0;
};

} // namespace game
