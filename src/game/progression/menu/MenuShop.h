#pragma once

#include "engine/core/Behaviour.h"
#include "game/progression/MenuHost.h"
#include "game/progression/roster/ProfileManager.h"

#include <string>

namespace engine
{
class PreferenceStore;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

class AllAwardsScript;
class GameManager;
class Objects_Menu;
class TopPanelManager;

/// What the heads roster and the shop ask of the menu: the open screen, the click, the money.
class MenuHostLink final : public engine::Behaviour, public IMenuHost
{
public:
    struct Setup
    {
        GameManager* flow = nullptr;
        engine::PreferenceStore* store = nullptr;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit MenuHostLink(Setup setup);
    /// The menu objects and the top panel, made after the roster and the shop. Throws when null.
    void Connect(Objects_Menu* objects, TopPanelManager* topPanel);

    /// Throws std::logic_error when Connect was not called.
    void Awake() override;

    Menues MenuState() const override;
    /// The menu's click; silent while "SoundOn" is 0 (also before the menu objects applied it).
    void PlayButtonSound() override;
    void RefreshMoney() override;

private:
    void RequireConnected(const char* operation) const;

    Setup m_setup;
    Objects_Menu* m_objects = nullptr;
    TopPanelManager* m_topPanel = nullptr;
};

/// Tells both current-head panels (the main menu's and the heads screen's) that the head changed.
class CurrentHeadViews final : public engine::Behaviour, public ICurrentHeadView
{
public:
    /// Throws std::invalid_argument when either is null.
    CurrentHeadViews(ICurrentHeadView* mainMenu, ICurrentHeadView* headsScreen);
    void MarkChanged() override;

private:
    ICurrentHeadView* m_mainMenu;
    ICurrentHeadView* m_headsScreen;
};

/// Shows the roster's buy dialog on the awards panel's dialog page and keeps the two in step: the
/// page opens with the roster's dialog, and a page closed by its no button or the back key closes
/// the roster's dialog too. The no button reads "Back" when the roster asks for it.
class HeadsBuyDialog final : public engine::Behaviour
{
public:
    static constexpr int k_dialogPage = 1;

    struct Setup
    {
        ProfileManager* roster = nullptr;
        AllAwardsScript* awards = nullptr;
        /// The dialog's no button caption.
        engine::ui::Text* noButTxt = nullptr;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit HeadsBuyDialog(Setup setup);

    void Update() override;

    /// The no button's two captions in the menu's language (the language script fills them).
    std::string str_No = "NO";
    std::string str_Back = "BACK";

private:
    Setup m_setup;
    bool m_shown = false;
};

} // namespace game
