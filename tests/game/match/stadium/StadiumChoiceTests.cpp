/*
 * Checks which stadium the level shows, from the stored number at opening and from the chooser's
 * stepping, direct and black-background calls afterwards. ShownStadiums reads the active flags of
 * the built objects, so each comparison also proves that no second stadium is left on. Stepping
 * keeps a position of its own, apart from the stored number and from a stadium shown by number,
 * and it wraps at both ends.
 */
#include "StadiumLevel.h"
#include "engine/log/Logger.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/match/stadium/PaintedSprite.h"

#include <string>
#include <vector>

namespace
{

using stadium_test::StadiumLevel;

class StadiumChoice : public StadiumLevel
{
protected:
    // The index must be a valid one and the stadium must carry a PaintOnShow, as the result is
    // dereferenced directly.
    const game::PaintOnShow& Picture(int stadium) const
    {
        return *built.stadiums[static_cast<std::size_t>(stadium)]->GetComponent<game::PaintOnShow>();
    }
};

TEST_F(StadiumChoice, EveryCareerGameShowsItsStadiumAndNoOther)
{
    // What the menu stores for each career game, and what the level must then show.
    const std::vector<int> expected{0, 1, 2, 3, 6, 7, 8, 9, 13, 16};
    for (int game = 0; game < static_cast<int>(expected.size()); ++game)
    {
        // The career skips some stadiums: game 4 maps to stadium 6, not 4. Each Open loads the
        // level again and refills `built`, so objects are looked up after it.
        Open(game::CommonUtilsPloxen::Stadium(game), 1);
        EXPECT_EQ(ShownStadiums(), std::vector<int>{expected[static_cast<std::size_t>(game)]})
            << "game " << game;
    }
}

TEST_F(StadiumChoice, AnyRandomStadiumCanBeShown)
{
    for (int stadium = 0; stadium < game::StadiumsContent::k_stadiumCount; ++stadium)
    {
        Open(stadium, 3);
        ASSERT_EQ(ShownStadiums(), std::vector<int>{stadium});
        // Only what is shown is painted, and it is drawn with its picture.
        const auto* sprite =
            built.stadiums[static_cast<std::size_t>(stadium)]->GetComponent<engine::SpriteRenderer>();
        EXPECT_NE(sprite->GetTexture(), nullptr) << "stadium " << stadium;
        for (int other = 0; other < game::StadiumsContent::k_stadiumCount; ++other)
        {
            // Painting is lazy per stadium, so one opening must leave the pictures of the others
            // unpainted.
            EXPECT_EQ(Picture(other).Picture().Painted(), other == stadium) << stadium << " / " << other;
        }
    }
}

TEST_F(StadiumChoice, AStoredStadiumOutsideTheListShowsNoneAndSaysSo)
{
    // The nearest invalid numbers on either side of the list.
    for (int stored : {-1, game::StadiumsContent::k_stadiumCount})
    {
        // Created before Open, because the warning comes while the level is being built, and anew
        // in each round so that an earlier message cannot satisfy the check.
        engine::ScopedLogCapture log;
        Open(stored, 1);
        EXPECT_TRUE(ShownStadiums().empty()) << stored;
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "stored stadium " + std::to_string(stored)));
    }
}

TEST_F(StadiumChoice, SteppingStartsBeforeTheFirstStadiumWhateverIsStored)
{
    Open(5, 1);
    engine::ScopedLogCapture log;
    // Stadium 5 is on show, yet the first step leads to 0 and not to 6.
    built.chooser->SetStadiumHandle();
    EXPECT_EQ(ShownStadiums(), std::vector<int>{0});
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Log, "Stadium = 0"));
    built.chooser->SetStadiumHandle();
    EXPECT_EQ(ShownStadiums(), std::vector<int>{1});
    // From position 1 the first step back gives 0 and the second wraps to 17.
    built.chooser->SetStadiumBackHandle();
    built.chooser->SetStadiumBackHandle();
    EXPECT_EQ(ShownStadiums(), std::vector<int>{17}) << "back from the first wraps to the last";
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Log, "Stadium = 17"));
    built.chooser->SetStadiumHandle();
    EXPECT_EQ(ShownStadiums(), std::vector<int>{0}) << "on from the last wraps to the first";
    // A stadium shown by stepping gets its picture then.
    EXPECT_TRUE(Picture(17).Picture().Painted());
}

TEST_F(StadiumChoice, SteppingBackFirstShowsTheLastStadium)
{
    Open(0, 1);
    // Nothing has been stepped yet, so the position still lies before the first stadium and going
    // back wraps straight to the end.
    built.chooser->SetStadiumBackHandle();
    EXPECT_EQ(ShownStadiums(), std::vector<int>{17});
    EXPECT_EQ(built.chooser->Position(), 17);
}

TEST_F(StadiumChoice, ShowingByNumberLeavesTheSteppingPositionAlone)
{
    Open(2, 1);
    built.chooser->SetStadiumHandleByNumber(11);
    EXPECT_EQ(ShownStadiums(), std::vector<int>{11});
    // Were the position moved by the direct call, this step would show 12.
    built.chooser->SetStadiumHandle();
    EXPECT_EQ(ShownStadiums(), std::vector<int>{0});
}

TEST_F(StadiumChoice, BlackBackgroundHidesTheSceneryAndComesOffAgain)
{
    Open(4, 2);
    // An empty list would let both loops below pass without checking anything.
    ASSERT_FALSE(built.chooser->sceneObjects.empty());
    built.chooser->SetBlackBackground();
    EXPECT_TRUE(built.blackBackground->ActiveSelf());
    for (const engine::GameObject* object : built.chooser->sceneObjects)
    {
        // Asks for the state in the hierarchy, so an object hidden through its parent counts as
        // hidden too.
        EXPECT_FALSE(object->ActiveInHierarchy()) << object->Name();
    }
    EXPECT_FALSE(built.stands->gameObject().ActiveInHierarchy());
    built.chooser->DisableBlackBackground();
    EXPECT_FALSE(built.blackBackground->ActiveSelf());
    for (const engine::GameObject* object : built.chooser->sceneObjects)
    {
        EXPECT_TRUE(object->ActiveInHierarchy()) << object->Name();
    }
    // The stadium choice survives the round trip.
    EXPECT_EQ(ShownStadiums(), std::vector<int>{4});
}

TEST_F(StadiumChoice, TheEmptyStandsStayBareAfterTheBlackBackground)
{
    Open(4, 0);
    Frames(1);
    built.chooser->SetBlackBackground();
    // Bringing the scenery back must not switch on what stands 0 had turned off for themselves.
    built.chooser->DisableBlackBackground();
    EXPECT_FALSE(built.flashes->ActiveInHierarchy());
    EXPECT_FALSE(built.bannerGroup1->ActiveInHierarchy());
    EXPECT_FALSE(built.bannerGroup2->ActiveInHierarchy());
}

TEST_F(StadiumChoice, TheHubFindsTheStadiumBehaviours)
{
    Open(0, 1);
    // Ends the test here on a missing hub, before the lines below dereference it.
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->stChScr, built.chooser);
    EXPECT_EQ(hub->skyScr, built.sky);
    EXPECT_EQ(hub->rainMan, built.rain);
}

} // namespace
