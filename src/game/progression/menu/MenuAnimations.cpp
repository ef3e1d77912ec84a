/*
 * Builds the animator graphs for the main menu, its sub-menus and the awards panel. Slide and
 * Scale make the keyframe tracks, the builders join states with triggers, and Finish validates
 * each graph before it is shared. Timed events name the hooks that hide or show screens, so the
 * event times must stay in step with the tracks. Each graph sits in a function-local static, built
 * on first use and handed out as const.
 */
#include "game/progression/menu/MenuAnimations.h"

#include "engine/anim/AnimationProperties.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "game/progression/menu/MenuHooks.h"

#include <utility>
#include <vector>

namespace game::menu_animations
{

namespace
{
using engine::AnimValue;
using engine::Interpolation;
using engine::Keyframe;
using engine::PropertyTrack;
using engine::Vec2;

constexpr int k_leagueCount = 6;
// Later than the pop's last key at 0.3, so the card rests at normal size for 0.15 seconds before
// the tournament loads.
constexpr float k_popTime = 0.45f;

// Both keys have y = 0, so a slide also holds the rect's vertical anchored position at 0.
PropertyTrack Slide(float fromX, float toX)
{
    return {"",
            "anchoredPosition",
            Interpolation::Linear,
            {Keyframe{0.0f, AnimValue::Of(Vec2{fromX, 0.0f})},
             Keyframe{k_slideTime, AnimValue::Of(Vec2{toX, 0.0f})}}};
}

PropertyTrack Scale(std::string path, std::vector<std::pair<float, float>> keys)
{
    PropertyTrack track{std::move(path), "scale", Interpolation::Linear, {}};
    for (const auto& [time, scale] : keys)
    {
        track.keys.push_back(Keyframe{time, AnimValue::Of(Vec2{scale, scale})});
    }
    return track;
}

std::shared_ptr<const engine::AnimatorController> Finish(std::shared_ptr<engine::AnimatorController> c)
{
    c->Validate();
    return c;
}
} // namespace

std::string LeagueCardPath(int league)
{
    return "Panel/Cards/League" + std::to_string(league);
}

void RegisterProperties()
{
    // Makes repeated calls harmless and keeps a registration made elsewhere. The slides address
    // the property by this name.
    if (engine::AnimationProperties::Find("anchoredPosition"))
    {
        return;
    }
    engine::AnimationProperties::RegisterComponent<engine::ui::RectTransform>(
        "anchoredPosition", engine::AnimValueKind::Vec2,
        [](const engine::ui::RectTransform& r) { return AnimValue::Of(r.AnchoredPosition()); },
        [](engine::ui::RectTransform& r, const AnimValue& v) { r.SetAnchoredPosition(v.AsVec2()); });
}

std::shared_ptr<const engine::AnimatorController> MainMenu()
{
    static const auto built = []
    {
        auto c = std::make_shared<engine::AnimatorController>("menu_main");
        c->AddTrigger("1");
        c->AddState("in").tracks.push_back(Slide(-k_slideDistance, 0.0f));
        c->AddState("out").tracks.push_back(Slide(0.0f, -k_slideDistance));
        c->AddTransition("in", "out").conditions.push_back({"1"});
        return Finish(c);
    }();
    return built;
}

namespace
{
// Career and heads screens start in "idle"; without that state the graph begins with "in". From
// there "1" leads out and "0" back in, so a screen that is sliding out can be called in again.
std::shared_ptr<const engine::AnimatorController> BuildSubMenu(bool waitsForTrigger,
                                                               const std::string& disableHook, bool leagues)
{
    auto c = std::make_shared<engine::AnimatorController>("menu_sub");
    c->AddTrigger("0");
    c->AddTrigger("1");
    if (waitsForTrigger)
    {
        // Equal start and end values hold the screen 2000 units to the right until trigger "0".
        c->AddState("idle").tracks.push_back(Slide(k_slideDistance, k_slideDistance));
    }
    engine::AnimatorState& in = c->AddState("in");
    in.tracks.push_back(Slide(k_slideDistance, 0.0f));
    // Fires as the slide ends at 0.3 seconds; hiding the main menu sooner would leave a gap beside
    // the incoming screen.
    in.events.push_back({k_slideTime, MenuHookNames::k_disableMainMenu});
    engine::AnimatorState& out = c->AddState("out");
    out.tracks.push_back(Slide(0.0f, k_slideDistance));
    // The main menu must be active from the start of the slide out, as it is uncovered while the
    // screen moves away. The screen's own hiding hook waits until 0.3 seconds, or it would vanish
    // mid-slide.
    out.events.push_back({0.0f, MenuHookNames::k_enableMainMenu});
    out.events.push_back({k_slideTime, disableHook});
    if (waitsForTrigger)
    {
        c->AddTransition("idle", "in").conditions.push_back({"0"});
    }
    c->AddTransition("in", "out").conditions.push_back({"1"});
    c->AddTransition("out", "in").conditions.push_back({"0"});
    if (leagues)
    {
        for (int l = 0; l < k_leagueCount; ++l)
        {
            // One name serves as trigger, state and condition: league 2 gives "l2", which pops
            // "Panel/Cards/League2". A pop starts only from "in" and has no transition back, since
            // it ends in loading the tournament.
            const std::string name = "l" + std::to_string(l);
            c->AddTrigger(name);
            engine::AnimatorState& pop = c->AddState(name);
            pop.tracks.push_back(Scale(LeagueCardPath(l), {{0.0f, 1.0f}, {0.15f, 1.15f}, {0.3f, 1.0f}}));
            pop.events.push_back({k_popTime, MenuHookNames::k_loadTournament});
            c->AddTransition("in", name).conditions.push_back({name});
        }
    }
    return Finish(c);
}
} // namespace

std::shared_ptr<const engine::AnimatorController> SubMenu(SubMenuKind kind)
{
    // The first call builds all three graphs, whichever kind is asked for.
    static const auto career = BuildSubMenu(true, MenuHookNames::k_disableTournamentMenu, true);
    static const auto players = BuildSubMenu(true, MenuHookNames::k_disablePlayersMenu, false);
    static const auto upgrades = BuildSubMenu(false, MenuHookNames::k_disableUpgradesMenu, false);
    switch (kind)
    {
    case SubMenuKind::Career:
        return career;
    case SubMenuKind::Players:
        return players;
    default:
        return upgrades;
    }
}

std::shared_ptr<const engine::AnimatorController> AwardsPanel()
{
    static const auto built = []
    {
        auto c = std::make_shared<engine::AnimatorController>("menu_awards");
        c->AddTrigger(AllAwardsScript::k_closeTrigger);
        c->AddState("open").tracks.push_back(Scale("Frame", {{0.0f, 0.85f}, {0.12f, 1.04f}, {0.2f, 1.0f}}));
        engine::AnimatorState& closing = c->AddState("closing");
        closing.tracks.push_back(Scale("Frame", {{0.0f, 1.0f}, {0.15f, 0.0f}}));
        // Raised at the moment the frame reaches scale 0, so the panel is not closed while still
        // visible.
        closing.events.push_back({0.15f, AllAwardsScript::k_closedHook});
        c->AddTransition("open", "closing").conditions.push_back({AllAwardsScript::k_closeTrigger});
        return Finish(c);
    }();
    return built;
}

} // namespace game::menu_animations
