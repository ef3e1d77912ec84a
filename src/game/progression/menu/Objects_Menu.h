#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Animator;
class AudioSource;
class GameObject;
struct Image;
class PreferenceStore;
namespace ui
{
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class AllAwardsScript;
class AllPrefsScript;
class GameManager;
class Upgrades;

/// The menu's object holder: switches between the main menu and its three sub-menus (with their
/// slide animations), owns the menu's sound switch over the music and the clicks, and asks for a
/// rating once enough matches were started.
class Objects_Menu final : public engine::Behaviour
{
public:
    /// Animator triggers: "1" slides the main menu out or a sub-menu out, "0" a sub-menu in.
    static constexpr const char* k_outTrigger = "1";
    static constexpr const char* k_inTrigger = "0";

    struct Setup
    {
        engine::ui::Image* soundIm = nullptr;
        std::shared_ptr<const engine::Image> spr_SoundOn;
        std::shared_ptr<const engine::Image> spr_SoundOff;
        engine::AudioSource* mainThemeSource = nullptr;
        engine::AudioSource* buttonsSource = nullptr;
        engine::ui::Text* text_ExitButton = nullptr;
        engine::GameObject* obj_MainMenu = nullptr;
        engine::Animator* anim_MainMenu = nullptr;
        engine::GameObject* obj_MenuTournament = nullptr;
        engine::Animator* anim_MenuTournament = nullptr;
        engine::GameObject* obj_MenuPlayers = nullptr;
        engine::Animator* anim_MenuPlayers = nullptr;
        engine::GameObject* obj_MenuUpgrades = nullptr;
        engine::Animator* anim_MenuUpgrades = nullptr;
        /// The current-head panel.
        engine::GameObject* currPrPan = nullptr;
        GameManager* flow = nullptr;
        AllAwardsScript* awards = nullptr;
        /// The upgrades shop, whose choice the upgrades screen shows again each time.
        Upgrades* shop = nullptr;
        AllPrefsScript* prefs = nullptr;
        engine::PreferenceStore* store = nullptr;
        /// Opens a web page (the engine's open-URL call).
        std::function<void(std::string_view)> openUrl;
        std::string storePage;
        /// The rating page opens once `pldG` is above this.
        int reviewAfterMatches = 20;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit Objects_Menu(Setup setup);

    /// Shows the current-head panel; the shop's first upgrade and ball; applies the stored sound
    /// switch.
    void Awake() override;
    /// The rating page after enough match starts, until the store page was opened once.
    void Start() override;

    void Menu_Tournaments(bool on);
    void Menu_Players(bool on);
    void Menu_Upgrades(bool on);
    /// The exit button reads "BACK" while an information screen is up.
    void Menu_Info(bool on);
    /// Reads "SoundOn"; unless `isStart` flips and stores it; mutes the music and the clicks when
    /// off and shows the matching picture on the sound button.
    void EnableSound(bool isStart);
    /// Opens the game's page and stores "Review_Done" = 1.
    void OpenGameInMarket();
    /// The click, unless muted.
    void Button_Sound();
    void PixelPerfect() { pixelPerfect = !pixelPerfect; }

    bool pixelPerfect = false;
    /// The exit button's two captions; the scene's language script puts them in its language.
    std::string str_Exit = "EXIT";
    std::string str_Back = "BACK";

private:
    void SubMenu(bool on, engine::GameObject* object, engine::Animator* animator, int state, bool inTrigger);
    void SetExitText(bool back);

    Setup m_setup;
};

} // namespace game
