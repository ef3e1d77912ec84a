/*
 * Sets up the match screen from the stored settings and the hub's match set-up, then answers the
 * buttons that change those settings or move on from the match. Awake() reads the store and passes
 * the values through the same methods the buttons call, so EnableTilt() and ButtonsSize() tell a
 * creation call from a player's change by their argument. Start() follows with the panels and the
 * intro. When the match is over, FinishOrContinue() picks the next game, the menu or the
 * congratulations panel from the clock's result and the progress store.
 */
#include "game/match/levelcontrol/Objects_Level.h"

#include "engine/anim/Animator.h"
#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/content/CareerContent.h"
#include "game/match/Scripts.h"
#include "game/match/clock/CongradulationsPanel.h"
#include "game/match/clock/MoneyWinScript.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"

#include <string>

namespace game
{

namespace
{
constexpr const char* k_callTrigger = "call";
constexpr const char* k_backTrigger = "back";
constexpr const char* k_oneOpponentIntro = "0";
constexpr const char* k_twoOpponentsIntro = "1";

void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, message);
}

void SetActive(engine::GameObject* object, bool active)
{
    if (object)
    {
        object->SetActive(active);
    }
}

void Enable(engine::Behaviour* behaviour, bool enabled)
{
    if (behaviour)
    {
        behaviour->SetEnabled(enabled);
    }
}

void Trigger(engine::Animator* animator, const char* trigger)
{
    if (animator)
    {
        animator->SetTrigger(trigger);
    }
}

// Does nothing unless both the slot and the art cache exist; the slot then keeps the picture it
// had.
template <class Request> void Show(engine::World& world, engine::ui::Image* slot, const Request& picture)
{
    auto* cache = world.Service<engine::art::ArtCache>();
    if (slot && cache)
    {
        slot->SetSprite(cache->Get(picture));
    }
}
} // namespace

Scripts* Objects_Level::Hub()
{
    return scr;
}

LevelLinks& Objects_Level::Links()
{
    // The hub is handed over on each call, so a change of scr takes effect at once. An object set
    // in links is used instead and keeps its own hub.
    m_hubLinks.SetHub(Hub());
    return links ? *links : m_hubLinks;
}

void Objects_Level::Awake()
{
    Scripts* hub = Hub();
    auto* store = world().Service<engine::PreferenceStore>();
    // Without a store the creation step ends here: game number, start panel, button size and
    // canvases all stay as built.
    if (!store)
    {
        Warn("Objects_Level: no preference store; the control settings cannot be applied");
        return;
    }
    ShowGameNumber();

    const Buffer* setup = hub ? hub->buf : nullptr;
    // A missing set-up counts as one opponent, so the second opponent is then switched off below.
    const bool twoOpponents = setup && setup->is2Enemies;
    FillStartPanel(twoOpponents);
    Links().SetSecondOpponentActive(twoOpponents);

    // Must be loaded before EnableTilt(1), which applies isTiltOn as it stands; passing 0 would
    // toggle the value and store it.
    isTiltOn = store->GetInt(PrefKeys::k_tilt) != 0;
    EnableTilt(1);
    Links().SetSoundOn(store->GetInt(PrefKeys::k_soundOn) != 0);
    ButtonsSize(k_storedSize);

    // Only 1 and 2 choose a layout. With another value, or without the progress store, the button
    // pictures and layout marks stay as built.
    const int layout = hub && hub->alPrScr ? hub->alPrScr->controls : 0;
    if (layout == 2)
    {
        SetControls_2();
    }
    else if (layout == 1)
    {
        SetControls_1();
    }
    if (PlayerMovement* player = hub ? hub->pMov : nullptr)
    {
        player->Left_JK_EndButton();
        player->Right_JK_EndButton();
    }

    Enable(mainCanvas, true);
    Enable(controlsCanvas, true);
    SetActive(quitPanel, false);
    if (quitText)
    {
        quitText->SetText(std::string(k_quitQuestion));
    }
    SetActive(obj_BK_But1, store->GetInt(PrefKeys::k_bicycleKick) != 0);
    if (scrBar_ButtCap)
    {
        // Set without notifying, because Buttons_Capacity() below reads the bar and applies the
        // value itself.
        scrBar_ButtCap->SetValueWithoutNotify(store->GetFloat(PrefKeys::k_buttonsCapacity));
    }
    Buttons_Capacity();
}

void Objects_Level::Start()
{
    if (resultMenuAnim)
    {
        resultMenuAnim->gameObject().SetActive(false);
    }
    if (secondTimePanelAnim)
    {
        secondTimePanelAnim->gameObject().SetActive(false);
    }
    // Refills the slots of the human and the first opponent; the second opponent's slots keep what
    // Awake() put there.
    FillStartPanel(false);
    const Scripts* hub = Hub();
    const bool twoOpponents = hub && hub->buf && hub->buf->is2Enemies;
    Trigger(startPanelAnim, twoOpponents ? k_twoOpponentsIntro : k_oneOpponentIntro);
    Links().RemoveRosterObject(k_rosterRemovalDelay);
}

void Objects_Level::ShowGameNumber()
{
    const AllPrefsScript* prefs = scr ? scr->alPrScr : nullptr;
    if (!prefs)
    {
        Warn("Objects_Level: no progress store in the hub; the game number and restart button stay as built");
        return;
    }
    // A random game has no career number, so the label is disabled and the return leaves the
    // restart button as built.
    if (prefs->isRandGame == 1)
    {
        Enable(text_GameNum, false);
        return;
    }
    if (text_GameNum)
    {
        // The game index counts from 0, so index 0 is shown as "GAME 1".
        text_GameNum->SetText(std::string(k_gameNumberPrefix) + std::to_string(prefs->game + 1));
    }
    // Hidden first, so that the button ends up visible only when the store exists and k_canRestart
    // reads 0.
    SetActive(obj_RestartButon, false);
    if (const auto* store = world().Service<engine::PreferenceStore>();
        store && store->GetInt(PrefKeys::k_canRestart) == 0)
    {
        SetActive(obj_RestartButon, true);
    }
}

void Objects_Level::FillStartPanel(bool withSecond)
{
    const Buffer* setup = scr ? scr->buf : nullptr;
    if (!setup)
    {
        Warn("Objects_Level: no match set-up in the hub; the start panel shows no heads");
        return;
    }
    engine::World& w = world();
    Show(w, startPanObjs.im_PlayerHead, setup->plSpr);
    Show(w, startPanObjs.im_PlayerLeg, setup->plBoot);
    Show(w, startPanObjs.im_EnemyHead_1, setup->enSpr);
    Show(w, startPanObjs.im_EnemyLeg_1, setup->enBoot);
    if (withSecond)
    {
        Show(w, startPanObjs.im_EnemyHead_2, setup->enSpr_1);
        Show(w, startPanObjs.im_EnemyLeg_2, setup->enBoot_1);
    }
}

void Objects_Level::SetControls_1()
{
    if (AllPrefsScript* prefs = Hub() ? scr->alPrScr : nullptr)
    {
        // The save request is raised on each call, including the one from Awake() that merely
        // re-applies the layout already held.
        prefs->controls = 1;
        prefs->doCh = true;
    }
    Enable(c1RamkaIm, true);
    Enable(c2RamkaIm, false);
    if (leftButSprR)
    {
        leftButSprR->SetSprite(jump1Spr);
    }
    if (rightButSprR)
    {
        rightButSprR->SetSprite(kick1Spr);
    }
}

void Objects_Level::SetControls_2()
{
    // Mirrors SetControls_1() with the marks and pictures swapped. Both put up the released
    // pictures; SetActionPicture() changes them on a press.
    if (AllPrefsScript* prefs = Hub() ? scr->alPrScr : nullptr)
    {
        prefs->controls = 2;
        prefs->doCh = true;
    }
    Enable(c2RamkaIm, true);
    Enable(c1RamkaIm, false);
    if (leftButSprR)
    {
        leftButSprR->SetSprite(kick1Spr);
    }
    if (rightButSprR)
    {
        rightButSprR->SetSprite(jump1Spr);
    }
}

void Objects_Level::EnableTilt(int isAwake)
{
    // Only 1 keeps the state. With tilt on, EnableTilt(1) sends trigger "11" and stores nothing,
    // while EnableTilt(0) turns tilt off, sends "00" and stores 0.
    const bool state = isAwake == 1 ? isTiltOn : !isTiltOn;
    isTiltOn = state;
    if (anim_TiltOn)
    {
        anim_TiltOn->SetTrigger(std::to_string(isAwake) + (state ? "1" : "0"));
    }
    if (isAwake == 0)
    {
        if (auto* store = world().Service<engine::PreferenceStore>())
        {
            store->SetInt(PrefKeys::k_tilt, state ? 1 : 0);
        }
    }
}

void Objects_Level::ButtonsSize(int size)
{
    auto* store = world().Service<engine::PreferenceStore>();
    // The stored size is read and not written back; without a store it falls to 0, the smallest
    // entry of the table.
    if (size == k_storedSize)
    {
        size = store ? store->GetInt(PrefKeys::k_buttonsSize) : 0;
    }
    else if (store)
    {
        // Stored before the range check below, so a size of 3 would be kept, clear the marks and
        // leave both groups where they are.
        store->SetInt(PrefKeys::k_buttonsSize, size);
    }
    for (engine::ui::Image* mark : im_ButSize)
    {
        Enable(mark, false);
    }
    if (size < 0 || size >= static_cast<int>(k_buttonsSizes.size()))
    {
        // Stored for a later build with more sizes; nothing to show for it here.
        return;
    }
    const auto index = static_cast<std::size_t>(size);
    // The marks are filled in separately from the size table, so there may be fewer of them than
    // sizes.
    if (index < im_ButSize.size())
    {
        Enable(im_ButSize[index], true);
    }
    const ButtonsSizeLayout& layout = k_buttonsSizes[index];
    // The table's y runs up from the bottom edge; canvas units run down.
    const auto place = [&layout](engine::ui::RectTransform* group, engine::Vec2 position)
    {
        if (group)
        {
            // Size 1 puts the movement group at (187, -92) and the action group at (-229, -92),
            // both scaled by 0.85.
            group->SetAnchoredPosition({position.x, -position.y});
            group->gameObject().transform().SetLocalScale({layout.scale, layout.scale});
        }
    };
    place(tr_Controls_1, layout.controls1);
    place(tr_Controls_2, layout.controls2);
}

void Objects_Level::Buttons_Capacity()
{
    // The bar is the source of the value; without one the last applied opacity is used again.
    const float value = scrBar_ButtCap ? scrBar_ButtCap->Value() : cap_val;
    cap_val = value;
    if (auto* store = world().Service<engine::PreferenceStore>())
    {
        store->SetFloat(PrefKeys::k_buttonsCapacity, value);
    }
    for (engine::ui::Image* image : im_ContrButtons)
    {
        if (image)
        {
            image->SetAlpha(value);
        }
    }
}

void Objects_Level::Exit_Button()
{
    SetActive(obj_QuitPan, true);
    Trigger(quitPanAmim, k_callTrigger);
    Trigger(pauseMenuAnim, k_backTrigger);
}

void Objects_Level::ContinueTournament()
{
    Scripts* hub = Hub();
    AllPrefsScript* prefs = hub ? hub->alPrScr : nullptr;
    Buffer* setup = hub ? hub->buf : nullptr;
    // Checked before anything is changed, so a missing link leaves the store and the current scene
    // as they were.
    if (!prefs || !setup)
    {
        Warn("Objects_Level.ContinueTournament: the hub lacks the progress store or the match set-up; the "
             "next game cannot be set up");
        return;
    }
    setup->Set_Tournament_Data_0(prefs->game, prefs->lg);
    if (auto* store = world().Service<engine::PreferenceStore>())
    {
        store->SetInt(PrefKeys::k_menuTrigger1, 1);
    }
    // The load comes last, once the next opponents and the menu trigger are in place.
    world().scenes().LoadScene(SceneNames::k_levelIndex);
}

void Objects_Level::FinishOrContinue()
{
    // The clock is required here, unlike the hub's other links, because its result decides the
    // whole path.
    if (!Hub() || !scr->tM)
    {
        MissingLink("the level controller (Objects_Level)", "match clock TimeManager (Scripts::tM)");
    }
    // Any result other than a victory ends the tournament, in a random game too.
    if (scr->tM->resOfGame != TimeManager::k_resultVictory)
    {
        FinishTournament();
        return;
    }
    const AllPrefsScript* prefs = scr->alPrScr;
    // A random game, or the league's last game, has no next career game: continuing would replay
    // the finished setup outside the league, so this goes back to the menu as the victory text does.
    if (prefs && prefs->isRandGame != 1 && prefs->game < CareerContent::k_gamesPerLeague)
    {
        ContinueTournament();
        return;
    }
    // The menu flow controller is preferred for leaving; the menu scene is loaded directly only
    // when the hub has none.
    if (GameManager* flow = scr ? scr->gM : nullptr)
    {
        flow->GoToMenu();
    }
    else
    {
        world().scenes().LoadScene(SceneNames::k_menu);
    }
}

void Objects_Level::FinishTournament()
{
    CongradulationsPanel* congratulations = Hub() ? scr->congrPan : nullptr;
    if (congratulations)
    {
        Trigger(congratulations->anim_CongrPan, k_callTrigger);
    }
    // The main canvas is switched on whatever its state was, and the touch controls go, even when
    // there is no congratulations panel.
    Enable(mainCanvas, true);
    Enable(controlsCanvas, false);
    if (congratulations)
    {
        congratulations->CongradulationsPanelCall();
        congratulations->DisableSomeObjects();
    }
    else
    {
        Warn("Objects_Level: no congratulations panel in the hub; the tournament ends without it");
    }
    // Kept outside the panel's branch, so the bank is called with or without the panel.
    if (MoneyWinScript* bank = scr ? scr->monWin : nullptr)
    {
        bank->SetMoneyWin();
    }
}

// Leaves the match set-up untouched, which makes this a replay, whereas ContinueTournament() fills
// in the next game first.
void Objects_Level::LevelRestartInLevel()
{
    if (auto* store = world().Service<engine::PreferenceStore>())
    {
        store->SetInt(PrefKeys::k_menuTrigger1, 1);
    }
    world().scenes().LoadScene(SceneNames::k_level);
}

// The current layout is not consulted, so the caller must pass the matching side. In layout 1 a
// kick press is (false, false, true), which puts kick2Spr on the right button.
void Objects_Level::SetActionPicture(bool leftButton, bool jumpAction, bool pressed)
{
    engine::ui::Image* button = leftButton ? leftButSprR : rightButSprR;
    if (!button)
    {
        return;
    }
    if (jumpAction)
    {
        button->SetSprite(pressed ? jump2Spr : jump1Spr);
    }
    else
    {
        button->SetSprite(pressed ? kick2Spr : kick1Spr);
    }
}

} // namespace game
