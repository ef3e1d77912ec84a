/*
 * Checks practice mode twice over: in a whole level, and on single captions without one. The level
 * tests open the human's level, build the practice objects on its controls canvas and hand them to
 * the hub, then start the match and read score, stored total, texts and animator states as time
 * runs. The caption tests call the chaining event by hand and look at which of two animators
 * received the trigger. In the level tests OpenWithPractice comes before StartMatch, so that the
 * match starts with the practice already in the hub.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/Logger.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/match/player/PlayerLevel.h"
#include "game/match/practice/Practice.h"
#include "game/match/practice/PracticeBuilder.h"
#include "game/match/practice/PracticeTexts.h"

#include <memory>
#include <string>

namespace
{

using player_test::PlayerLevel;

/// The human's level with the practice controller and its captions on the controls canvas.
class PracticeLevel : public PlayerLevel
{
protected:
    // Returns void because ASSERT_NE can only leave a void function. Without a canvas it stops
    // before building, and the pointers in built keep their defaults.
    void OpenWithPractice(bool isPractice)
    {
        Open();
        engine::GameObject* canvas = world().Find("ControlsCanvas");
        ASSERT_NE(canvas, nullptr);
        built = game::BuildPractice(scene(), *canvas, tuning().practice, isPractice);
        // Made after the level's wiring: the index takes it as WireLevel would.
        hub->practScr = built.practice;
    }

    // One ball radius above the ground top, so that the ball touches the ground without sinking
    // into it.
    engine::Vec2 InOpponentsGoal() const
    {
        return {tuning().markers.enGatesTrigg.x - 2.0f, GroundTop() + tuning().bodies.ballRadius};
    }

    game::PracticeObjects built;
};

struct GoalCase
{
    const char* name;
    bool isPractice;
    int totalGoalsAdded;
};

class PracticeGoals : public PracticeLevel, public ::testing::WithParamInterface<GoalCase>
{
};

TEST_P(PracticeGoals, AGoalCountsOnTheScoreboardButTowardsTheTotalOnlyOutsidePractice)
{
    const GoalCase& c = GetParam();
    // A total of 4 stored before the level opens tells adding from overwriting: practice must
    // leave 4, a real match must make it 5.
    m_app.app().prefs().SetInt(game::PrefKeys::k_totalGoals, 4);
    OpenWithPractice(c.isPractice);
    StartMatch();
    // The ball is placed only once the starting freeze is over, with 3 seconds as the limit for
    // that.
    ASSERT_TRUE(RunUntil([this] { return !pm->freezeOnStart; }, 3.0));
    PlaceBall(InOpponentsGoal());
    Frames(1);
    EXPECT_EQ(hub->scoreScr->score, 1);
    EXPECT_EQ(m_app.app().prefs().GetInt(game::PrefKeys::k_totalGoals), 4 + c.totalGoalsAdded);
}

INSTANTIATE_TEST_SUITE_P(Matches, PracticeGoals,
                         ::testing::Values(GoalCase{"Practice", true, 0}, GoalCase{"RealMatch", false, 1}),
                         [](const ::testing::TestParamInfo<GoalCase>& info) { return info.param.name; });

TEST_F(PracticeLevel, CaptionsPlayInTurnAndEndWithTheClosingWords)
{
    OpenWithPractice(true);
    StartMatch();
    EXPECT_TRUE(built.captions->ActiveInHierarchy());
    EXPECT_EQ(built.practice->text_Practice_0->GetText(), tuning().practice.str_StartPractice);
    EXPECT_TRUE(built.playerCaptionAnim->IsInState("show"));
    EXPECT_TRUE(built.enemyCaptionAnim->IsInState("hidden"));
    // The checks fall at 2.7, 5.4 and 10.4 seconds after the start, each between two caption
    // changes rather than on one.
    Seconds(2.7);
    EXPECT_TRUE(built.enemyCaptionAnim->IsInState("show")) << "the player's caption hands over";
    EXPECT_TRUE(built.playerCaptionAnim->IsInState("out"));
    Seconds(2.7);
    EXPECT_TRUE(built.enemyCaptionAnim->IsInState("out")) << "the opponent's caption moves itself on";
    EXPECT_EQ(built.practice->text_Practice_2->GetText(), tuning().practice.str_Score3Goals);
    Seconds(5.0);
    EXPECT_EQ(built.practice->text_Practice_2->GetText(), std::string(game::PracticeText_3::k_finishText));
}

TEST_F(PracticeLevel, OutsidePracticeTheCaptionsStayHidden)
{
    OpenWithPractice(false);
    StartMatch();
    EXPECT_FALSE(built.captions->ActiveInHierarchy());
    // Longer than the 10.4 seconds after which the practice run shows its closing words, so an
    // unchanged text means the chain did not run.
    Seconds(11.0);
    EXPECT_EQ(built.practice->text_Practice_2->GetText(), tuning().practice.str_Score3Goals);
}

/// Captions with animators of their own, to see which one the chaining event moves on.
class CaptionChaining : public ::testing::Test
{
protected:
    // The trigger "0" is the only way out of idle. The tests run no frame after the event, so they
    // read the trigger itself and not the state it leads to.
    static std::shared_ptr<const engine::AnimatorController> Waiting()
    {
        auto c = std::make_shared<engine::AnimatorController>("caption");
        c->AddTrigger("0");
        c->AddState("idle");
        c->AddState("moved");
        c->AddTransition("idle", "moved").conditions.push_back({"0"});
        c->Validate();
        return c;
    }

    // Points own at the newest caption's animator, while second stays the one made in SetUp and is
    // shared by every caption of the test.
    game::PracticeText_Player& Caption(const std::string& name)
    {
        engine::GameObject& object = m_app.world().CreateGameObject(name);
        own = &object.AddComponent<engine::Animator>(Waiting());
        auto& caption = object.AddComponent<game::PracticeText_Player>();
        caption.anim_PractText_2 = second;
        return caption;
    }

    void SetUp() override
    {
        second = &m_app.world().CreateGameObject("Second").AddComponent<engine::Animator>(Waiting());
    }

    testing_support::TestApp m_app;
    engine::Animator* second = nullptr;
    engine::Animator* own = nullptr;
};

TEST_F(CaptionChaining, ThePlayersCaptionStartsTheSecondCaption)
{
    Caption("Player Text").CallPracticeText_2();
    EXPECT_TRUE(second->IsTriggerSet("0"));
    EXPECT_FALSE(own->IsTriggerSet("0"));
}

TEST_F(CaptionChaining, TheOpponentsCaptionMovesItselfOn)
{
    Caption("Enemy Text").CallPracticeText_2();
    EXPECT_TRUE(own->IsTriggerSet("0"));
    EXPECT_FALSE(second->IsTriggerSet("0"));
}

TEST_F(CaptionChaining, ACaptionOfAnyOtherNameIgnoresTheEvent)
{
    // "Player text" differs from "Player Text" by one letter's case, which pins the comparison as
    // case-sensitive.
    for (const char* name : {"Player text", "Caption", ""})
    {
        Caption(name).CallPracticeText_2();
        EXPECT_FALSE(own->IsTriggerSet("0")) << '"' << name << '"';
        EXPECT_FALSE(second->IsTriggerSet("0")) << '"' << name << '"';
    }
}

TEST_F(CaptionChaining, FinishingWithoutAPracticeInTheLevelIsLoggedAndHarmless)
{
    auto& finish = m_app.world().CreateGameObject("Final").AddComponent<game::PracticeText_3>();
    engine::ScopedLogCapture log;
    finish.CallFinishPractice();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no practice caption"));
}

} // namespace
