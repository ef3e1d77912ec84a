/*
 * Turns one goal signal into the stadium's, the score's and the money's reactions, each its own
 * subscription. The order of the subscriptions matters: the goal is counted before its money is
 * worked out from the count, and the score texts are refreshed at the end. Each handler checks for
 * itself who scored and which links are set.
 */
#include "game/match/level/GoalEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/match/Scripts.h"
#include "game/match/clock/PlusMoney.h"
#include "game/match/player/PlayerLinks.h"
#include "game/match/player/PlayerMovement.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"

namespace game
{

namespace
{
/// The money pop-up's trigger for a goal of the human.
constexpr const char* k_plusMoneyTrigger = "0";
} // namespace

// The handlers keep a reference to `player` and the bare `hub` pointer, so both must live as long
// as goals can be raised. A second call adds a second set, and one goal would then count twice.
void ConnectGoalEvent(PlayerMovement& player, Scripts* hub)
{
    GoalSignal& goal = player.onGoal;
    goal.Subscribe([hub](const Goal&) { player_links::ResetCameraTimer(hub); });
    goal.Subscribe([hub](const Goal&) { player_links::SetSkyGoal(hub); });
    goal.Subscribe([hub](const Goal&) { player_links::StartGoalFirework(hub); });
    goal.Subscribe(
        [&player, hub](const Goal& g)
        {
            if (!g.ByHuman())
            {
                return;
            }
            // Runs before the goal is paid, so this is the balance without the new goal's money.
            if (player.text_Bank && hub && hub->alPrScr)
            {
                player.text_Bank->SetText(CommonUtilsPloxen::MoneyString(hub->alPrScr->moneyCount));
            }
            if (player.anim_PlusMoney)
            {
                player.anim_PlusMoney->SetTrigger(k_plusMoneyTrigger);
            }
        });
    goal.Subscribe(
        [hub](const Goal& g)
        {
            // A goal that belongs to neither side is not counted, though the banners, stars and
            // sounds still play.
            if (g.ByHuman() || g.ByOpponents())
            {
                player_links::CountGoal(hub, g.ByHuman());
            }
        });
    // The goal's money is paid when the goal counts: a reload cuts the pop-up's animation short.
    goal.Subscribe(
        [&player, hub](const Goal& g)
        {
            if (!g.ByHuman())
            {
                return;
            }
            // Needs the count from the handler above. With league, game and income level at 0, the
            // first goal pays 50 × 1 + 300 = 350; paid before counting, it would be 300.
            if (player.plusMoney)
            {
                player.plusMoney->CreditGoal();
            }
            else if (player.anim_PlusMoney && !player_links::IsPractice(hub))
            {
                // The pop-up would show money that was never paid.
                engine::Logger::Default().Write(
                    engine::LogSeverity::Error,
                    "PlayerMovement: no goal money (plusMoney) linked; the goal's "
                    "money is not credited; set PlayerMovement::plusMoney in the "
                    "level's builder");
            }
        });
    goal.Subscribe(
        [&player, hub](const Goal& g)
        {
            if (!g.ByHuman() || player_links::IsPractice(hub))
            {
                return;
            }
            if (auto* store = player.world().Service<engine::PreferenceStore>())
            {
                store->SetInt(PrefKeys::k_totalGoals, store->GetInt(PrefKeys::k_totalGoals) + 1);
            }
        });
    goal.Subscribe(
        [&player](const Goal&)
        {
            if (player.goalImAnim)
            {
                // The animator is enabled along with its object, because the goal banner's
                // animation ends by raising "DisableAnimator".
                player.goalImAnim->gameObject().SetActive(true);
                player.goalImAnim->SetEnabled(true);
            }
        });
    goal.Subscribe([hub](const Goal&) { player_links::PlayStars(hub); });
    goal.Subscribe(
        [hub](const Goal&)
        {
            if (player_links::SoundOn(hub))
            {
                player_links::PlayGoalSound(hub);
                player_links::PlayRefereeWhistle(hub);
            }
        });
    goal.Subscribe([hub](const Goal&) { player_links::RefreshScore(hub); });
}

} // namespace game
