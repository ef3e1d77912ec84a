#pragma once

#include "engine/core/Behaviour.h"
#include "game/ExecutionOrders.h"

#include <string_view>

namespace game
{

class AllPrefsScript;
class UniversalFunctionsOld;
class GameManager;
class Objects_Level;
class Buffer;
class PlayerMovement;
class GroundTrigger1;
class TimeManager;
class Score;
class GoalPanelScript;
class MoneyWinScript;
class BallScript;
class BallTouchScript;
class Markers;
class CongradulationsPanel;
class FireworkScript;
class Enemy;
class JumpScript;
class CameraSize;
class LevelAudioScript;
class Practice;
class RainManager;
class StadiumChooseScript;
class SkyScript;
class LighteningScript;
class TimeFreeze;
class BonusObjManager;
class Anim_Shield;

/// Throws std::logic_error saying that `user` needs the level's `link` and how to add it: a link
/// the level lacks stops the call instead of letting the match play on without it.
[[noreturn]] void MissingLink(std::string_view user, std::string_view link);

/// The per-scene names index: one behaviour per scene holding a reference to every other game
/// behaviour of that scene. The scene's builder fills it (the level's in WireLevel, which
/// CheckLevelLinks then checks) and hands it to each behaviour that reaches others through it;
/// nothing looks it or its fields up by a search at run time.
class Scripts final : public engine::Behaviour
{
public:
    /// Why here: game/ExecutionOrders.h.
    static constexpr int k_executionOrder = execution_order::k_sceneHub;
    int ExecutionOrder() const override { return k_executionOrder; }

    AllPrefsScript* alPrScr = nullptr;
    UniversalFunctionsOld* univFunc = nullptr;
    GameManager* gM = nullptr;
    Buffer* buf = nullptr;
    PlayerMovement* pMov = nullptr;
    GroundTrigger1* grTr = nullptr;
    TimeManager* tM = nullptr;
    Score* scoreScr = nullptr;
    GoalPanelScript* goalPanScr = nullptr;
    MoneyWinScript* monWin = nullptr;
    CongradulationsPanel* congrPan = nullptr;
    FireworkScript* fwScr = nullptr;
    Markers* marks = nullptr;
    BallScript* ballScr = nullptr;
    BallTouchScript* ballTScr = nullptr;
    Objects_Level* objLev = nullptr;
    /// The first and second computer opponents: set by their builder.
    Enemy* enAlg = nullptr;
    Enemy* enAlg_1 = nullptr;
    JumpScript* jScr = nullptr;
    CameraSize* camSize = nullptr;
    LevelAudioScript* levAudScr = nullptr;
    Practice* practScr = nullptr;
    RainManager* rainMan = nullptr;
    StadiumChooseScript* stChScr = nullptr;
    SkyScript* skyScr = nullptr;
    /// The bonuses, slow motion, the bolt and the two shields.
    LighteningScript* molnia = nullptr;
    TimeFreeze* timFr = nullptr;
    BonusObjManager* bonObjMan = nullptr;
    Anim_Shield* plShield = nullptr;
    Anim_Shield* enShield = nullptr;
};

/// The entry `entry` of the names index `scr`; stops with MissingLink(user, link) when the index or
/// the entry is missing. For the links every real level has (CheckLevelLinks makes sure).
template <class T>
T& Need(const Scripts* scr, T* Scripts::*entry, std::string_view user, std::string_view link)
{
    if (!scr || !(scr->*entry))
    {
        MissingLink(user, link);
    }
    return *(scr->*entry);
}

} // namespace game
