#include "game/match/Scripts.h"

#include "engine/core/World.h"
#include "game/match/ads/UniversalFunctionsOld.h"
#include "game/match/audio/LevelAudioScript.h"
#include "game/match/ball/BallScript.h"
#include "game/match/ball/BallTouchScript.h"
#include "game/match/camera/CameraSize.h"
#include "game/match/clock/CongradulationsPanel.h"
#include "game/match/clock/FireworkScript.h"
#include "game/match/clock/GoalPanelScript.h"
#include "game/match/clock/MoneyWinScript.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/Markers.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/opponent/JumpScript.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/practice/Practice.h"
#include "game/match/setup/Buffer.h"
#include "game/match/stadium/RainManager.h"
#include "game/match/stadium/SkyScript.h"
#include "game/match/stadium/StadiumChooseScript.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"

#include <stdexcept>
#include <string>

namespace game
{

void MissingLink(std::string_view user, std::string_view link)
{
    throw std::logic_error(std::string(user) + " needs the level's " + std::string(link) +
                           "; build the level with game::BuildLevel, or add that object to the scene's hub "
                           "(Scripts) before the level's first frame");
}

namespace
{
template <class T> void Fill(engine::World& world, T*& field)
{
    if (!field)
    {
        field = world.FindObjectOfType<T>(true);
    }
}
} // namespace

void Scripts::Collect()
{
    engine::World& w = world();
    Fill(w, alPrScr);
    Fill(w, univFunc);
    Fill(w, gM);
    Fill(w, buf);
    // Each Part adds the look-ups of its behaviours below, one line each.
    Fill(w, ballScr);
    Fill(w, ballTScr);
    Fill(w, pMov);
    Fill(w, grTr);
    Fill(w, tM);
    Fill(w, scoreScr);
    Fill(w, goalPanScr);
    Fill(w, monWin);
    Fill(w, congrPan);
    Fill(w, fwScr);
    Fill(w, jScr);
    Fill(w, camSize);
    Fill(w, levAudScr);
    Fill(w, practScr);
    Fill(w, rainMan);
    Fill(w, stChScr);
    Fill(w, skyScr);
    Fill(w, marks);
    Fill(w, objLev);
}

} // namespace game
