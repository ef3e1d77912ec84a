/*
 * Drives the sky of an opened level through its wall colours, goal banners, menu trigger and
 * values outside the known range, then a Star alone in a bare application. The sky tests store
 * their stands through Open and step time with Frames, because the goal flag and the menu trigger
 * are taken up by a frame and not at the moment they are set.
 */
#include "StadiumLevel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/Logger.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/player/PlayerLinks.h"
#include "game/match/stadium/Star.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace
{

using stadium_test::StadiumLevel;

class Sky : public StadiumLevel
{
protected:
    /// The first banner of the first group.
    engine::Transform& FirstBanner() { return *built.bannerGroup1->transform().Children().front(); }
};

TEST_F(Sky, EveryWallTakesOneDrawnColourAndEveryColourComesUp)
{
    Open(0, 1);
    const std::vector<engine::Color>& colours = m_content.stadiums.randCol;
    ASSERT_GE(colours.size(), 2u);
    ASSERT_FALSE(built.sky->wallSprs.empty());
    std::set<std::size_t> drawn;
    // With evenly spread draws, 400 rounds make a missing colour practically impossible: for ten
    // colours the chance to miss a given one is 0.9^400, far below one in a billion.
    for (int draw = 0; draw < 400; ++draw)
    {
        built.sky->SetTribunes();
        const engine::Color wall = built.sky->wallSprs.front()->color;
        for (const engine::SpriteRenderer* other : built.sky->wallSprs)
        {
            ASSERT_EQ(other->color, wall);
        }
        const auto found = std::find(colours.begin(), colours.end(), wall);
        // This must stop the test before the insert, since end() would otherwise be counted as one
        // more colour index.
        ASSERT_NE(found, colours.end()) << "a wall colour that is not a candidate";
        drawn.insert(static_cast<std::size_t>(found - colours.begin()));
    }
    EXPECT_EQ(drawn.size(), colours.size()) << "the last colour must come up as well";
}

TEST_F(Sky, AGoalWavesTheBannersOnce)
{
    Open(0, 2);
    Frames(1);
    // Height before the goal, the base for both the lifted and the settled check.
    const float rest = FirstBanner().LocalPosition().y;
    game::player_links::SetSkyGoal(hub);
    EXPECT_TRUE(built.sky->isGoal);
    Frames(1);
    EXPECT_FALSE(built.sky->isGoal);
    EXPECT_TRUE(built.bannersAnim->IsInState("wave"));
    // A quarter of a second into the wave the banners are up; two seconds later they must be back
    // in idle, so the wave does not repeat.
    Frames(15);
    EXPECT_GT(FirstBanner().LocalPosition().y, rest + 0.1f) << "the banners are lifted";
    Frames(120);
    EXPECT_TRUE(built.bannersAnim->IsInState("idle"));
    EXPECT_FLOAT_EQ(FirstBanner().LocalPosition().y, rest);
}

TEST_F(Sky, EmptyStandsHaveNoBannersToWave)
{
    Open(0, 0);
    Frames(1);
    game::player_links::SetSkyGoal(hub);
    Frames(20);
    EXPECT_FALSE(built.bannersAnim->IsInState("wave"));
    EXPECT_FALSE(built.bannerGroup1->ActiveSelf());
    EXPECT_TRUE(built.sky->isGoal) << "nothing takes the goal up";
}

TEST_F(Sky, TheFirstFrameClearsTheMenuTrigger)
{
    prefs().SetInt(game::PrefKeys::k_menuTrigger1, 1);
    Open(3, 3);
    // Opening the level leaves the trigger set; clearing it belongs to the first frame.
    EXPECT_EQ(prefs().GetInt(game::PrefKeys::k_menuTrigger1), 1);
    Frames(1);
    EXPECT_EQ(prefs().GetInt(game::PrefKeys::k_menuTrigger1), 0);
}

TEST_F(Sky, StoredStandsOutsideTheRecordsChangeNothingAndSayWhy)
{
    engine::ScopedLogCapture log;
    // The count is one past the last valid index, so 6 is the smallest number that is too high.
    Open(0, game::StadiumsContent::k_tribunesCount);
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "stored stands 6"));
    EXPECT_EQ(built.stands->GetTexture(), nullptr);
    EXPECT_FALSE(built.rainEffect->gameObject().ActiveSelf());
    EXPECT_FALSE(built.snow->ActiveSelf());
}

TEST_F(Sky, AnUnknownWeatherChangesNothing)
{
    Open(0, 2);
    ASSERT_TRUE(built.snow->ActiveSelf());
    // Stands 2 opened with snow. If SetWeather switched the old weather off before finding a
    // match, the snow would be gone here.
    built.sky->_tribunes[2]._weather = static_cast<game::Tribunes::Weather>(5);
    built.sky->SetWeather();
    EXPECT_TRUE(built.snow->ActiveSelf());
}

TEST(Star, ItsClosingEventHidesItAndStopsItsAnimator)
{
    testing_support::TestApp app;
    auto controller = std::make_shared<engine::AnimatorController>("star");
    engine::AnimatorState& twinkle = controller->AddState("twinkle");
    twinkle.length = 0.5f;
    // The event sits at the very end of the state, at 0.5 s or frame 30. After 20 frames (0.33 s)
    // the star still shows, after 40 (0.67 s) it is hidden.
    twinkle.events.push_back({0.5f, std::string(game::Star::k_disableEvent)});
    controller->Validate();
    engine::GameObject& object = app.world().CreateGameObject("Star");
    auto& anim = object.AddComponent<engine::Animator>(controller);
    auto& star = object.AddComponent<game::Star>();
    EXPECT_EQ(star.anim, &anim);
    app.Frames(20, 1.0 / 60.0);
    EXPECT_TRUE(object.ActiveSelf());
    app.Frames(20, 1.0 / 60.0);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(anim.Enabled());
}

} // namespace
