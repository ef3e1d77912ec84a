/*
 * Builds the score, clock, money and goal displays of a match, and the panels that end a match or
 * a tournament. BuildHud runs first: three helpers fill one HudObjects under a shared canvas root,
 * then Score, TimeManager and FireworkScript get objects of their own and pointers to the texts
 * and effects they work on. BuildOverlay needs that filled HudObjects, because it writes the
 * final-score texts back into it and into hud.score. Siblings made later are drawn over earlier
 * ones, so the order of creation is part of the layout.
 */
#include "game/match/level/LevelHud.h"

#include "engine/anim/Animator.h"
#include "engine/app/ArtTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/clock/Anim_VictoryText.h"
#include "game/match/clock/CongradulationsPanel.h"
#include "game/match/clock/FireworkScript.h"
#include "game/match/clock/GoalPanelScript.h"
#include "game/match/clock/GoalScript.h"
#include "game/match/clock/MoneyWinScript.h"
#include "game/match/clock/PlusMoney.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelAnimations.h"
#include "game/match/level/LevelUi.h"

#include <functional>
#include <string>

namespace game
{

namespace
{

using engine::Color;
using engine::Vec2;
using namespace level_ui;
namespace art = engine::art;

// Draw order of the canvases: the HUD under the touch controls, the panels over both.
constexpr int k_hudSortOrder = 0;
constexpr int k_overlaySortOrder = 20;
// Has to match the list of positions in starAt: raising it alone leaves the extra star without a
// place of its own, and lowering it below the list's length does not compile.
constexpr int k_starCount = 4;
// Where the fireworks burst: over the stands, this high (m) above the ground, and across this
// share of the pitch's width, so that the banner and the panels leave them in view.
constexpr float k_fireworkHeight = 58.0f;
// Firework takes the result as a half-width, measured to each side of the pitch's centre: a pitch
// 100 m wide gives 35 m each way, so the burst area is 70 m across.
constexpr float k_fireworkSpread = 0.35f;

constexpr Color k_shadow = Color::Hex(0x1b1b24, 0.8f);
constexpr Vec2 k_resultSize{560.0f, 220.0f};
constexpr Color k_backdropDim = Color::Hex(0x1b1b24, 0.5f);

// Which canvas lies on top is settled by `sortOrder`, not by the order of creation. The
// RectTransform is stretched so that nodes anchored to the top, a corner or the centre are placed
// against the whole canvas.
engine::ui::Canvas& MakeCanvas(engine::Scene& scene, const char* name, int sortOrder)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetSortOrder(sortOrder);
    object.AddComponent<engine::ui::RectTransform>().Stretch();
    return canvas;
}

// MakeHeadLook returns a whole look, so the cap, accent, mouth and brows have to be set after it;
// a trait not set here stays as that call gives it.
art::HeadLook RefereeLook()
{
    art::HeadLook look = art::MakeHeadLook(77);
    look.hair = art::HairStyle::Cap;
    look.accent = Color::Hex(0x23232e);
    look.mouth = art::MouthStyle::Open;
    look.brows = art::BrowStyle::Thick;
    return look;
}

/// The finished tournament's way out: a pressable button with its label.
engine::ui::Button& MenuButton(engine::Scene& scene, engine::GameObject& parent, const char* name,
                               const char* text, Vec2 position, std::function<void()> clicked)
{
    // One size serves both the node and its picture, so the art is made with one pixel for each
    // canvas unit, 230 by 80. The casts below lose nothing as long as both numbers are whole.
    constexpr Vec2 size{230.0f, 80.0f};
    engine::GameObject& object = Node(scene, parent, name, k_centre, position, size);
    art::ButtonLook look;
    look.face = Color::Hex(0x4cc25a);
    auto& image =
        Picture(object, art::ButtonRequest{look, static_cast<int>(size.x), static_cast<int>(size.y), false});
    // The picture comes before the button because the button takes it as its target graphic. The
    // handler is moved into the click event, so `clicked` must not be used after that.
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    button.OnClick().Add(std::move(clicked));
    Label(Cover(scene, object, "Label"), text, TextStyle{28.0f});
    return button;
}

engine::ParticleSystem& Firework(engine::Scene& scene, const char* name, Vec2 at, float halfWidth,
                                 int particles, Color start, Color end)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(at);
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    // With no start on awake and a steady rate of zero, the effect emits nothing by itself; its
    // particles have to be set off from outside. `particles` is the most that can be alive at
    // once.
    effect.playOnAwake = false;
    effect.emissionRate = 0.0f;
    effect.maxParticles = particles;
    effect.lifetime = {1.0f, 1.9f};
    // The fastest upward particle leaves at 20 m/s against a pull of 10 m/s², so it would peak 20
    // m up after 2 s; the longest life, 1.9 s, ends just before that. Slower ones already turn and
    // fall within their life. Changing speed, gravity or lifetime alone changes how much of the
    // fall is seen.
    effect.startVelocityMin = {-18.0f, -6.0f};
    effect.startVelocityMax = {18.0f, 20.0f};
    effect.gravity = {0.0f, -10.0f};
    effect.startSize = {1.8f, 3.4f};
    effect.shapeHalfExtents = {halfWidth, 3.0f};
    effect.startColor = start;
    // Both callers pass an end colour with zero alpha, so the particles fade out over their life
    // instead of vanishing at full strength.
    effect.endColor = end;
    effect.texture = engine::UploadArt(scene.world(), art::ParticleRequest{art::ParticleKind::SoftDot, 32});
    // One above the goals' layer 1 in LevelPitch.cpp, which itself lies over the heads and ball on
    // layer 0, so the bursts are drawn in front of them.
    effect.sortingLayer = 2;
    return effect;
}

void BuildScoreboard(engine::Scene& scene, engine::GameObject& root, HudObjects& hud)
{
    const Vec2 boardSize{500.0f, 96.0f};
    // A position gives the node's centre and y grows downwards, so half the height is added to
    // keep a gap of 14 above the board: the centre is at 14 + 96 / 2 = 62, and the board spans 14
    // to 110.
    engine::GameObject& board =
        Node(scene, root, "Scoreboard", k_top, {0.0f, 14.0f + boardSize.y / 2}, boardSize);
    Picture(board, PanelArt(boardSize));
    const TextStyle number{64.0f, true, k_paper, 4.0f};
    hud.enemyScore =
        &Label(Node(scene, board, "EnemyScore", k_centre, {-78.0f, 0.0f}, {110.0f, 80.0f}), "0", number);
    hud.playerScore =
        &Label(Node(scene, board, "PlayerScore", k_centre, {78.0f, 0.0f}, {110.0f, 80.0f}), "0", number);
    Label(Node(scene, board, "ScoreDash", k_centre, {0.0f, -4.0f}, {40.0f, 80.0f}), "-", number);
    // Opponents on the left, the human on the right, as on the pitch; a second opponent peeks out
    // from behind the first (made first, so drawn under it).
    const Vec2 icon{84.0f, 84.0f};
    hud.enemyIcons[1] = &Picture(
        Node(scene, board, "EnemyIcon_1", k_centre, {-212.0f, -10.0f}, {68.0f, 68.0f}), art::HeadRequest{});
    hud.enemyIcons[0] =
        &Picture(Node(scene, board, "EnemyIcon", k_centre, {-178.0f, -4.0f}, icon), art::HeadRequest{});
    hud.playerIcon =
        &Picture(Node(scene, board, "PlayerIcon", k_centre, {190.0f, -4.0f}, icon), art::HeadRequest{});

    const TextStyle clock{44.0f, true, k_paper, 0.0f};
    const float clockY = 14.0f + boardSize.y + 30.0f;
    // Made before the clock's text, so it lies under it, 3 units to the right and down. clockY is
    // 14 + 96 + 30 = 140. Both texts start with the same string and must go on changing together,
    // or the shadow would show another time.
    engine::GameObject& shadow =
        Node(scene, root, "TimeTextShadow", k_top, {3.0f, clockY + 3.0f}, {200.0f, 56.0f});
    hud.timeTextShadow = &Label(shadow, "1:30", TextStyle{44.0f, true, k_shadow, 0.0f});
    hud.timeText =
        &Label(Node(scene, root, "TimeText", k_top, {0.0f, clockY}, {200.0f, 56.0f}), "1:30", clock);
    hud.timeText->SetOutline(3.0f, k_ink);
    hud.periodsText = &Label(Node(scene, root, "PeriodsText", k_top, {0.0f, clockY + 44.0f}, {360.0f, 34.0f}),
                             "PERIOD 1/2", TextStyle{24.0f, true, k_paper, 3.0f});
}

void BuildMoney(engine::Scene& scene, engine::GameObject& root, HudObjects& hud)
{
    Picture(Node(scene, root, "CoinIcon", k_topLeft, {52.0f, 46.0f}, {56.0f, 56.0f}),
            art::IconRequest{art::IconKind::Coin, 64});
    // Left-aligned, so a longer amount grows to the right and its first digit keeps its place
    // beside the coin.
    hud.bankText = &Label(Node(scene, root, "BankText", k_topLeft, {196.0f, 46.0f}, {260.0f, 48.0f}), "0C",
                          TextStyle{32.0f, true, k_paper, 3.0f, engine::ui::HorizontalAlign::Left});

    engine::GameObject& popup = Node(scene, root, "PlusMoney", k_topLeft, {150.0f, 100.0f}, {220.0f, 44.0f});
    // The animator and PlusMoney share the pop-up's node while the text is a child of it, so
    // whatever moves or hides the node takes the text along.
    hud.moneyPopup = &popup.AddComponent<engine::Animator>(level_animations::MoneyPopup());
    hud.moneyText = &Label(Cover(scene, popup, "MoneyText"), "+0C", TextStyle{30.0f, true, k_gold, 3.0f});
    hud.plusMoney = &popup.AddComponent<PlusMoney>();
}

void BuildGoalPresentation(engine::Scene& scene, engine::GameObject& root, HudObjects& hud)
{
    const Vec2 bannerSize{540.0f, 150.0f};
    engine::GameObject& banner = Node(scene, root, "GoalBanner", k_centre, {0.0f, -40.0f}, bannerSize);
    art::PanelRequest bannerArt = PanelArt(bannerSize);
    // The colours have to be changed on the request before Picture is called with it, since the
    // request describes the art to be made.
    bannerArt.look.top = Color::Hex(0xffd54a);
    bannerArt.look.bottom = Color::Hex(0xf0841e);
    Picture(banner, bannerArt);
    Label(Cover(scene, banner, "GoalText"), "GOAL!", TextStyle{104.0f, true, k_paper, 6.0f});
    hud.goalBanner = &banner.AddComponent<engine::Animator>(level_animations::GoalBanner());
    hud.goalScript = &banner.AddComponent<GoalScript>();
    // The script drives the same animator that hud.goalBanner names, so a state set through one is
    // seen through the other.
    hud.goalScript->anim = hud.goalBanner;

    engine::GameObject& panel = Cover(scene, root, "GoalPanel");
    hud.goalPanel = &panel.AddComponent<GoalPanelScript>();
    // Offsets from the centre, in mirrored pairs. The banner reaches 270 to each side; the upper
    // stars are centred at 330 and 96 wide, so they begin at 282 and stay 12 clear of it.
    const Vec2 starAt[k_starCount] = {{-330.0f, -70.0f}, {330.0f, -70.0f}, {-250.0f, 80.0f}, {250.0f, 80.0f}};
    for (int i = 0; i < k_starCount; ++i)
    {
        engine::GameObject& star =
            Node(scene, panel, "Star_" + std::to_string(i), k_centre, starAt[i], {96.0f, 96.0f});
        // The two lists are filled in step: index i means the same star in starsIm and in
        // starsAnim, so an entry added to one needs its partner in the other.
        hud.goalPanel->starsIm.push_back(&Picture(star, art::IconRequest{art::IconKind::Star, 128}));
        hud.goalPanel->starsAnim.push_back(&star.AddComponent<engine::Animator>(level_animations::Star(i)));
    }

    engine::GameObject& referee = Node(scene, root, "Referee", k_centre, {0.0f, 120.0f}, {300.0f, 120.0f});
    // The figure and its two arrows take their names from level_animations, as does the referee's
    // animator its content. Rename them through those constants, not with a literal here.
    engine::GameObject& figure = Cover(scene, referee, level_animations::k_refereeFigure);
    Picture(Node(scene, figure, "RefereeHead", k_centre, {0.0f, 0.0f}, {120.0f, 120.0f}),
            art::HeadRequest{RefereeLook(), 128, false, {}});
    Picture(
        Node(scene, figure, level_animations::k_refereePointsRight, k_centre, {100.0f, 0.0f}, {80.0f, 80.0f}),
        art::IconRequest{art::IconKind::ArrowRight, 96}, k_gold);
    Picture(
        Node(scene, figure, level_animations::k_refereePointsLeft, k_centre, {-100.0f, 0.0f}, {80.0f, 80.0f}),
        art::IconRequest{art::IconKind::ArrowLeft, 96}, k_gold);
    hud.referee = &referee.AddComponent<engine::Animator>(level_animations::Referee());
    hud.goalPanel->refAnim = hud.referee;

    engine::GameObject& drop = Node(scene, root, "DropBallText", k_centre, {0.0f, -40.0f}, {540.0f, 110.0f});
    Label(drop, "DROP BALL", TextStyle{80.0f, true, k_paper, 6.0f});
    drop.SetActive(false);
    hud.dropBallText = &drop;
}

} // namespace

HudObjects BuildHud(engine::Scene& scene, const TimeManagerTuning& clockTuning, const PitchTuning& pitch)
{
    HudObjects hud;
    hud.canvas = &MakeCanvas(scene, "HudCanvas", k_hudSortOrder);
    engine::GameObject& root = hud.canvas->gameObject();
    BuildScoreboard(scene, root, hud);
    BuildMoney(scene, root, hud);
    BuildGoalPresentation(scene, root, hud);

    // Only the scoreboard's two texts are linked here. The final-score pair sits on the result
    // header, so BuildOverlay makes it and completes this Score.
    hud.score = &scene.CreateGameObject("Score").AddComponent<Score>();
    hud.score->enemyScore = hud.enemyScore;
    hud.score->playerScore = hud.playerScore;

    auto& clock =
        scene.CreateGameObject("TimeManager").AddComponent<TimeManager>(TimeManager::Setup{clockTuning});
    clock.timeText = hud.timeText;
    clock.timeTextShadow = hud.timeTextShadow;
    clock.periodsText = hud.periodsText;
    hud.clock = &clock;

    auto& fireworks = scene.CreateGameObject("Fireworks").AddComponent<FireworkScript>();
    const Vec2 burst{pitch.centreX, pitch.groundTopY + k_fireworkHeight};
    const float spread = k_fireworkSpread * (pitch.rightEdgeX - pitch.leftEdgeX);
    // The place in this list is the effect's number, so the goal effect must be added first to be
    // 0 and the victory effect second to be 1. They share the burst area and differ in colours and
    // in the cap, 220 against 420 particles.
    fireworks.partSyst_Fireworks.push_back(&Firework(scene, "GoalFirework", burst, spread, 220,
                                                     Color::Hex(0xfff3b0), Color::Hex(0xff5a4a, 0.0f)));
    fireworks.partSyst_Fireworks.push_back(&Firework(scene, "VictoryFirework", burst, spread, 420,
                                                     Color::Hex(0xd8f6ff), Color::Hex(0xd65cff, 0.0f)));
    hud.fireworks = &fireworks;
    return hud;
}

OverlayObjects BuildOverlay(engine::Scene& scene, HudObjects& hud)
{
    OverlayObjects overlay;
    overlay.mainCanvas = &MakeCanvas(scene, "MainCanvas", k_overlaySortOrder);
    engine::GameObject& root = overlay.mainCanvas->gameObject();

    // The result: the victory text with the final score under it, over the result menu.
    engine::GameObject& result = Node(scene, root, "ResultHeader", k_centre, {0.0f, -128.0f}, k_resultSize);
    // The header is 220 high and centred 128 above the middle, so it ends 18 units above the
    // canvas centre and leaves the space below free for the menu.
    Picture(result, PanelArt(k_resultSize));
    engine::GameObject& victory =
        Node(scene, result, "VictoryText", k_centre, {0.0f, -40.0f}, {560.0f, 100.0f});
    overlay.victoryText = &Label(victory, "VICTORY", TextStyle{76.0f, true, k_gold, 5.0f});
    victory.AddComponent<engine::Animator>(level_animations::VictoryText());
    overlay.victoryAnimation = &victory.AddComponent<Anim_VictoryText>();
    const TextStyle finalScore{56.0f, true, k_paper, 4.0f};
    hud.enSc1 = &Label(Node(scene, result, "EnemyFinalScore", k_centre, {-70.0f, 52.0f}, {110.0f, 70.0f}),
                       "0", finalScore);
    Label(Node(scene, result, "FinalScoreDash", k_centre, {0.0f, 48.0f}, {40.0f, 70.0f}), ":", finalScore);
    hud.plSc1 = &Label(Node(scene, result, "PlayerFinalScore", k_centre, {70.0f, 52.0f}, {110.0f, 70.0f}),
                       "0", finalScore);
    const TextStyle side{20.0f, true, k_paper, 2.0f};
    Label(Node(scene, result, "EnemySide", k_centre, {-180.0f, 52.0f}, {150.0f, 30.0f}), "RIVALS", side);
    Label(Node(scene, result, "PlayerSide", k_centre, {180.0f, 52.0f}, {150.0f, 30.0f}), "YOU", side);
    hud.score->enSc1 = hud.enSc1;
    hud.score->plSc1 = hud.plSc1;
    overlay.resultHeader = &result;

    // The end of a tournament: the clock shows the container at every period end; its animator
    // shows the panel only when the tournament is finished.
    engine::GameObject& congrats = Cover(scene, root, "CongratulationsContainer");
    engine::GameObject& congratsPanel = Cover(scene, congrats, level_animations::k_congratulationsPanel);
    // The dimming lies on the inner panel, not on the container, so a container that is switched
    // on with its panel hidden does not darken the game.
    Solid(congratsPanel, k_backdropDim);
    // The box reaches 240 above and below its centre. From top to bottom it holds the trophy (-205
    // to -95), title (-92 to -28), score (-20 to 40), bank (56 to 104) and button (140 to 220); a
    // taller row has to fit the gaps between them.
    const Vec2 congratsSize{640.0f, 480.0f};
    engine::GameObject& congratsBox =
        Node(scene, congratsPanel, "CongratulationsBox", k_centre, {}, congratsSize);
    Picture(congratsBox, PanelArt(congratsSize, 64));
    engine::GameObject& trophy =
        Node(scene, congratsBox, "Trophy", k_centre, {0.0f, -150.0f}, {110.0f, 110.0f});
    Picture(trophy, art::IconRequest{art::IconKind::Trophy, 128});
    engine::ui::Text& title =
        Label(Node(scene, congratsBox, "CongratulationsTitle", k_centre, {0.0f, -60.0f}, {600.0f, 64.0f}),
              CongradulationsPanel::k_wonTitle, TextStyle{48.0f, true, k_gold, 4.0f});
    // The behaviours stay on an object of their own: the clock hides and shows the container.
    engine::GameObject& congratsScripts = scene.CreateGameObject("CongradulationsPanel");
    auto& congr = congratsScripts.AddComponent<CongradulationsPanel>();
    // This is the outer container, not the panel inside it. MoneyWinScript gets the same object
    // below, so both scripts refer to one active state.
    congr.congrPanel = &congrats;
    congr.titleText = &title;
    congr.trophy = &trophy;
    // The captured reference names the component itself, not a local of this function, so the
    // handler still works after the return. The component has to live as long as the button can be
    // pressed.
    overlay.menuButton = &MenuButton(scene, congratsBox, "MenuButton", "MENU", {0.0f, 180.0f},
                                     [&congr] { congr.BackToMenu(); });
    congr.anim_CongrPan = &congrats.AddComponent<engine::Animator>(level_animations::CongratulationsPanel());
    // Unscaled time lets the panel's animation run on when the game's time is slowed or stopped.
    congr.anim_CongrPan->SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    congr.scoreText =
        &Label(Node(scene, congratsBox, "CongratulationsScore", k_centre, {0.0f, 10.0f}, {300.0f, 60.0f}),
               "0:0", TextStyle{48.0f});
    engine::GameObject& bank =
        Node(scene, congratsBox, "MoneyBank", k_centre, {0.0f, 80.0f}, {500.0f, 48.0f});
    overlay.moneyBankText = &Label(bank, "0C", TextStyle{34.0f, true, k_gold, 3.0f});
    auto& moneyWin = congratsScripts.AddComponent<MoneyWinScript>();
    moneyWin.congrPan = &congrats;
    moneyWin.moneyBankText = overlay.moneyBankText;
    overlay.congratulations = &congr;
    overlay.moneyWin = &moneyWin;
    return overlay;
}

} // namespace game
