#pragma once

#include "engine/core/Behaviour.h"

#include <array>
#include <optional>
#include <string>

namespace engine
{
class Animator;
class GameObject;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

class CareerManager;
class EverydayReward;
class GameManager;
class ProfileManager;

/// The menu's modal awards panel and its three pages: 0 the daily reward, 1 the confirmation
/// dialog (a league's unlock here; a head's purchase once the roster exists), 2 the rating request.
/// Pages close one at a time; the panel itself closes with the last one.
class AllAwardsScript final : public engine::Behaviour
{
public:
    static constexpr int k_pageCount = 3;
    /// The panel animator's trigger that plays the closing animation; it ends by raising
    /// k_closedHook.
    static constexpr const char* k_closeTrigger = "0";
    static constexpr const char* k_closedHook = "CloseAllAwardsPanel_0";

    struct Setup
    {
        engine::Animator* anim_AllAwPan = nullptr;
        engine::GameObject* obj_Ramka = nullptr;
        engine::GameObject* allAwPan = nullptr;
        std::array<engine::GameObject*, k_pageCount> awPans{};
        engine::ui::Text* aw0CountText = nullptr;
        engine::GameObject* yesButObj = nullptr;
        engine::ui::Text* noButTxt = nullptr;
        engine::ui::Text* prevText = nullptr;
        GameManager* flow = nullptr;
        /// Set after construction (they need this panel too): SetLinks.
        CareerManager* career = nullptr;
        EverydayReward* reward = nullptr;
        /// Set after construction: SetRoster.
        ProfileManager* roster = nullptr;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit AllAwardsScript(Setup setup);
    /// The career menu and the daily reward, which are built after the panel. Throws when null.
    void SetLinks(CareerManager* career, EverydayReward* reward);
    /// The heads roster, whose purchase the dialog's yes button confirms. Throws when null.
    void SetRoster(ProfileManager* roster);

    /// Every page closed and hidden, the frame shown, the closing animation's end hooked.
    void Awake() override;

    void CallAwardPanel_1();
    void CallAwardPanel_2();
    void CallAwardPanel_3();
    /// Opens page 1 with `text`; the yes button shows when `canBuy` (the no button centred alone).
    void ShowDialog(const std::string& text, bool canBuy);
    /// Closes page `awPan`: alone when other pages are open, else the panel with its animation.
    void CloseAllAwardsPanel(int awPan);
    /// Hides every page and the panel (the closing animation's end).
    void CloseAllAwardsPanel_0();
    /// The dialog's yes button: in the career menu the league shown is unlocked, in the heads
    /// screen the head shown is bought and made current; in any other state nothing happens and the
    /// dialog stays.
    void YesButton_Preview();

    /// Whether page `page` is open; whether any is.
    bool PageOpen(int page) const;
    bool AnyOpen() const;
    /// The open page drawn on top (the highest number); -1 when none.
    int TopPage() const;

    std::array<int, k_pageCount> pansActive{};

private:
    void Open(int page);
    void CentreNoButton(bool alone);

    Setup m_setup;
    std::optional<float> m_noButtonX;
};

} // namespace game
