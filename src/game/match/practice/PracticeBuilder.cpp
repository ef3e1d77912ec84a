/*
 * Creates the practice controller and its captions, and builds the animator controllers that time
 * them. The player's caption plays at once and its closing event, through PracticeText_Player,
 * triggers the opponent's animator; the opponent's own closing event triggers that animator again
 * to take the caption out. The final caption is not triggered by the others: it sits out a fixed
 * wait, so its timing has to agree with theirs. BuildPractice makes the objects and links them by
 * pointer, the opponent's caption first because the player's one needs its animator.
 */
#include "game/match/practice/PracticeBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/practice/Practice.h"
#include "game/match/practice/PracticeTexts.h"

#include <memory>
#include <string>

namespace game
{

namespace
{

using engine::Vec2;

// Caption timing, s: a caption pops in, stays, then its closing event fires; the final caption
// waits for the two others to finish first.
constexpr float k_popIn = 0.35f;
constexpr float k_captionLength = 2.5f;
constexpr float k_popOut = 0.3f;
// The two captions run one after the other, 2 × 2.5 = 5 s, and the second needs 0.3 s more to pop
// out, so 5.5 s leaves 0.2 s clear before the final caption. Change it together with
// k_captionLength and k_popOut.
constexpr float k_finalWait = 5.5f;
constexpr float k_finalLength = 4.0f;
// Layout on the 1280 x 720 canvas.
constexpr Vec2 k_titlePosition{0.0f, 150.0f};
constexpr Vec2 k_hintPosition{0.0f, 205.0f};
constexpr Vec2 k_playerCaptionPosition{-260.0f, 0.0f};
// The player's and opponent's captions are placed 520 apart and are 420 wide, which leaves a gap
// of 100 between them.
constexpr Vec2 k_enemyCaptionPosition{260.0f, 0.0f};
constexpr Vec2 k_finalPosition{0.0f, -40.0f};
constexpr Vec2 k_lineSize{900.0f, 56.0f};
constexpr Vec2 k_captionSize{420.0f, 60.0f};
constexpr Vec2 k_finalSize{1000.0f, 160.0f};
constexpr float k_titleFont = 40.0f;
constexpr float k_textFont = 28.0f;

engine::AnimValue Scale(float s)
{
    return engine::AnimValue::Of(Vec2{s, s});
}

// Grows from nothing to 1.15 at 0.245 s (0.35 × 0.7), then settles to full size at 0.35 s. The
// small overshoot gives the pop.
engine::PropertyTrack PopIn()
{
    return {"",
            "scale",
            engine::Interpolation::Linear,
            {{0.0f, Scale(0.0f)}, {k_popIn * 0.7f, Scale(1.15f)}, {k_popIn, Scale(1.0f)}}};
}

// Hides the caption by its size and leaves its object active, so that the animator can still wait
// or take a trigger.
engine::PropertyTrack Hidden()
{
    return {"", "scale", engine::Interpolation::Step, {{0.0f, Scale(0.0f)}}};
}

// Starts at scale 1, where PopIn ends, so the change of state shows no jump.
engine::PropertyTrack PopOut()
{
    return {"", "scale", engine::Interpolation::Linear, {{0.0f, Scale(1.0f)}, {k_popOut, Scale(0.0f)}}};
}

/// The player's caption: shows at once, raises the chaining event at its end, then pops out.
std::shared_ptr<const engine::AnimatorController> PlayerCaptionController()
{
    auto c = std::make_shared<engine::AnimatorController>("practice_player_caption");
    engine::AnimatorState& show = c->AddState("show");
    show.length = k_captionLength;
    show.tracks.push_back(PopIn());
    // The event lies at the very end of the state, the same point as the exit time of 1 set below,
    // so the hand-over and this caption's pop-out belong to the same moment.
    show.events.push_back({k_captionLength, std::string(PracticeText_Player::k_event)});
    engine::AnimatorState& out = c->AddState("out");
    out.tracks.push_back(PopOut());
    c->AddTransition("show", "out").exitTime = 1.0f;
    c->Validate();
    return c;
}

/// The opponent's caption: hidden until its trigger, then shows; its closing event triggers it
/// again, which takes it out.
std::shared_ptr<const engine::AnimatorController> EnemyCaptionController()
{
    const std::string trigger(PracticeText_Player::k_trigger);
    auto c = std::make_shared<engine::AnimatorController>("practice_enemy_caption");
    c->AddTrigger(trigger);
    c->AddState("hidden").tracks.push_back(Hidden());
    engine::AnimatorState& show = c->AddState("show");
    show.length = k_captionLength;
    show.tracks.push_back(PopIn());
    show.events.push_back({k_captionLength, std::string(PracticeText_Player::k_event)});
    engine::AnimatorState& out = c->AddState("out");
    out.tracks.push_back(PopOut());
    // One trigger serves both transitions, so it has to be set twice: first by the player's
    // caption, from hidden to show, then by this caption's own event, from show to out. There is
    // no exit time on show, so without that second setting the caption would stay up.
    c->AddTransition("hidden", "show").conditions.push_back({trigger});
    c->AddTransition("show", "out").conditions.push_back({trigger});
    c->Validate();
    return c;
}

/// The final caption: waits, shows its goal, and closes with the finishing event.
std::shared_ptr<const engine::AnimatorController> FinalCaptionController()
{
    auto c = std::make_shared<engine::AnimatorController>("practice_final_caption");
    engine::AnimatorState& wait = c->AddState("wait");
    wait.length = k_finalWait;
    wait.tracks.push_back(Hidden());
    engine::AnimatorState& show = c->AddState("show");
    show.length = k_finalLength;
    show.tracks.push_back(PopIn());
    show.events.push_back({k_finalLength, std::string(PracticeText_3::k_event)});
    // This state has no tracks, so nothing in it shrinks the caption, and the closing words put in
    // by the event stay to be read.
    c->AddState("done");
    c->AddTransition("wait", "show").exitTime = 1.0f;
    c->AddTransition("show", "done").exitTime = 1.0f;
    c->Validate();
    return c;
}

// Makes one centred, outlined text as a child of `parent`. The scene owns the object; callers that
// need an animator or a script on it reach it through the returned label.
engine::ui::Text& Caption(engine::Scene& scene, engine::GameObject& parent, std::string name, Vec2 anchor,
                          Vec2 position, Vec2 size, const std::string& text, float font, bool bold)
{
    engine::GameObject& object = scene.CreateGameObject(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<engine::ui::RectTransform>().Place(anchor, position, size);
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(font);
    label.SetFace(bold ? engine::ui::FontFace::Bold : engine::ui::FontFace::Regular);
    label.SetOutline(3.0f);
    label.SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);
    return label;
}

} // namespace

// The controller and the captions are built whether or not this is a practice, so the pointers in
// the result are set in both cases; only the group's active flag differs.
PracticeObjects BuildPractice(engine::Scene& scene, engine::GameObject& canvas,
                              const PracticeTuning& captions, bool isPractice)
{
    PracticeObjects built;
    auto& practice = scene.CreateGameObject("Practice").AddComponent<Practice>();
    practice.isPractice = isPractice;
    practice.str_TouchTopHalf = captions.str_TouchTopHalf;
    practice.str_StartPractice = captions.str_StartPractice;
    practice.str_FinishPractice = captions.str_FinishPractice;
    practice.str_MoveHimUsing = captions.str_MoveHimUsing;
    practice.str_KickJump = captions.str_KickJump;
    practice.str_BycicleKick = captions.str_BycicleKick;
    practice.str_Slowdown = captions.str_Slowdown;
    practice.str_MeetYourOpp = captions.str_MeetYourOpp;
    practice.str_Score3Goals = captions.str_Score3Goals;
    practice.str_PlayerText = captions.str_PlayerText;
    practice.str_EnemyText = captions.str_EnemyText;
    built.practice = &practice;

    engine::GameObject& group = scene.CreateGameObject("PracticeCaptions");
    group.transform().SetParent(&canvas.transform(), false);
    group.AddComponent<engine::ui::RectTransform>().Stretch();
    // The captions are parented to this group further down, so this one flag covers them and none
    // needs its own.
    group.SetActive(isPractice);
    built.captions = &group;

    const Vec2 top{0.5f, 0.0f};
    const Vec2 middle{0.5f, 0.5f};
    practice.text_Practice_0 = &Caption(scene, group, "Practice Title", top, k_titlePosition, k_lineSize,
                                        captions.str_StartPractice, k_titleFont, true);
    practice.text_Practice_1 = &Caption(scene, group, "Practice Hint", top, k_hintPosition, k_lineSize,
                                        captions.str_MoveHimUsing, k_textFont, false);

    engine::ui::Text& enemyText =
        Caption(scene, group, std::string(PracticeText_Player::k_enemyCaption), middle,
                k_enemyCaptionPosition, k_captionSize, captions.str_EnemyText, k_textFont, true);
    engine::GameObject& enemy = enemyText.gameObject();
    // The animator is added before PracticeText_Player, whose Awake looks for it on the same
    // object to hook the closing event; if it found none, the caption would never move on.
    built.enemyCaptionAnim = &enemy.AddComponent<engine::Animator>(EnemyCaptionController());
    built.enemyCaption = &enemy.AddComponent<PracticeText_Player>();
    practice.obj_PracticeEnemyText = &enemy;

    engine::ui::Text& playerText =
        Caption(scene, group, std::string(PracticeText_Player::k_playerCaption), middle,
                k_playerCaptionPosition, k_captionSize, captions.str_PlayerText, k_textFont, true);
    engine::GameObject& player = playerText.gameObject();
    built.playerCaptionAnim = &player.AddComponent<engine::Animator>(PlayerCaptionController());
    built.playerCaption = &player.AddComponent<PracticeText_Player>();
    // This link carries the hand-over. Left null, the player's event would end in a warning and
    // the opponent's caption would stay hidden. The opponent's own script needs no such link, as
    // it uses the animator on its object.
    built.playerCaption->anim_PractText_2 = built.enemyCaptionAnim;
    practice.obj_PracticePlayerText = &player;

    engine::ui::Text& finalText = Caption(scene, group, "Practice Final", middle, k_finalPosition,
                                          k_finalSize, captions.str_Score3Goals, k_titleFont, true);
    built.finalCaptionAnim = &finalText.gameObject().AddComponent<engine::Animator>(FinalCaptionController());
    built.finalCaption = &finalText.gameObject().AddComponent<PracticeText_3>();
    // The final event goes from this script to the controller and on to its text_Practice_2, so
    // both links must be set before the event fires, 5.5 + 4 = 9.5 s into the animation.
    built.finalCaption->practice = &practice;
    practice.text_Practice_2 = &finalText;
    return built;
}

} // namespace game
