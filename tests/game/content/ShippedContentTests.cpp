// The shipped content: it loads, and it holds what the game relies on beyond what the loader checks.

#include "ContentFolder.h"
#include "engine/art/HeadPainter.h"
#include "game/content/ContentDatabase.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{

using game::ContentDatabase;

// The database is loaded once, before the first test of the suite, and every TEST_F here reads
// that same copy. The tests must therefore leave s_content unchanged; one that altered it would
// change what later tests see.
class ShippedContent : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_content = ContentDatabase::Load(content_test::ShippedContentFolder()); }

    static ContentDatabase s_content;
};

// The static member needs this definition outside the class. It starts default-constructed and
// gets its content only when SetUpTestSuite assigns it.
ContentDatabase ShippedContent::s_content;

// The type of the name follows the item type, so one template serves both age groups, each with
// its own name enumeration. Skills of 3, 4 and 5 give 4.0. A name with no item gives 0, which
// lowers the league's sum instead of stopping the test.
template <class Item> float MeanSkill(const std::vector<Item>& items, decltype(Item::player) name)
{
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.player == name; });
    return it == items.end() ? 0.0f : (it->skill_Speed + it->skill_Kick + it->skill_Jump) / 3.0f;
}

// Every opponent's mean skill, summed over the league: stronger heads and more two-opponent games
// both make it larger.
float LeagueStrength(const ContentDatabase& content, const game::League& league)
{
    float strength = 0.0f;
    for (const game::CareerGame& game : league.games)
    {
        for (const auto& opponent : game.oppsMain)
        {
            // The means are added and never averaged, so two opponents of mean 4 add 8 while a
            // single opponent of mean 6 adds only 6. Names from oppsMain are looked up in
            // itemList, those from oppsLegend in itemList_2.
            strength += MeanSkill(content.itemList, opponent.oppName);
        }
        for (const auto& opponent : game.oppsLegend)
        {
            strength += MeanSkill(content.itemList_2, opponent.oppName_2);
        }
    }
    return strength;
}

// A plain TEST keeps this apart from the fixture, so a load that throws is reported here under its
// own name as well as in the shared set-up.
TEST(ShippedContentLoad, LoadsWithoutAnError)
{
    EXPECT_NO_THROW(ContentDatabase::Load(content_test::ShippedContentFolder()));
}

TEST_F(ShippedContent, HoldsFiftyHeadsPerAgeGroupAndEveryCountry)
{
    // Expectations that don't stop the test let one run report each count that is off. A
    // deliberate change to the shipped content has to change these numbers too.
    EXPECT_EQ(s_content.itemList.size(), 50u);
    EXPECT_EQ(s_content.itemList_2.size(), 50u);
    EXPECT_EQ(s_content.roster.Players.size(), 50u);
    EXPECT_EQ(s_content.roster.Players_2.size(), 50u);
    EXPECT_EQ(s_content.countries.size(), 43u);
    EXPECT_EQ(s_content.career.leagues.size(), 6u);
    EXPECT_EQ(s_content.stadiums.stadiums.size(), 18u);
    EXPECT_EQ(s_content.stadiums._tribunes.size(), 6u);
}

TEST_F(ShippedContent, LastTenLegendsAreCoachesWithAnOlderLook)
{
    int coaches = 0;
    for (const game::ProfileItem_2& item : s_content.itemList_2)
    {
        // The prefix of the identifier's text decides who counts as a coach, and both the numeric
        // identifier and the look must agree with it. Identifier 39 must not start with "coach_",
        // while 40 must.
        const bool named = game::ToString(item.player).starts_with("coach_");
        EXPECT_EQ(named, static_cast<int>(item.player) >= 40) << item.name;
        EXPECT_EQ(item.look.coach, named) << item.name;
        if (named)
        {
            ++coaches;
            // Glasses or a cap is enough; a coach need not have both.
            EXPECT_TRUE(item.look.glasses || item.look.hair == engine::art::HairStyle::Cap) << item.name;
        }
    }
    // The checks in the loop would all pass on an empty list, so the total is checked as well.
    EXPECT_EQ(coaches, 10);
    for (const game::ProfileItem& item : s_content.itemList)
    {
        EXPECT_FALSE(item.look.coach) << item.name;
    }
}

TEST_F(ShippedContent, FirstLaunchHeadStandsAtAnOpenPosition)
{
    const game::ProfileItem& first = s_content.itemList[ContentDatabase::k_firstLaunchMainItem];
    // The index into itemList is not the roster position. The position is plInd, which must be 0
    // or 1 here, and the roster at that position must name the same head.
    EXPECT_LT(first.plInd, 2);
    EXPECT_EQ(s_content.roster.Players[static_cast<std::size_t>(first.plInd)], first.player);
}

// The name enumerations are declared in the shipped roster order, so identifier i stands at position i.
TEST_F(ShippedContent, RosterOrderIsTheOrderOfTheNameEnumerations)
{
    for (std::size_t position = 0; position < s_content.roster.Players.size(); ++position)
    {
        EXPECT_EQ(static_cast<std::size_t>(s_content.roster.Players[position]), position);
    }
    for (std::size_t position = 0; position < s_content.roster.Players_2.size(); ++position)
    {
        EXPECT_EQ(static_cast<std::size_t>(s_content.roster.Players_2[position]), position);
    }
}

TEST_F(ShippedContent, DifficultyRisesWithTheLeague)
{
    // Starting at 1 gives each league a predecessor, so six leagues make five comparisons. Equal
    // strength fails too, because the rise must be strict.
    for (std::size_t league = 1; league < s_content.career.leagues.size(); ++league)
    {
        EXPECT_GT(LeagueStrength(s_content, s_content.career.leagues[league]),
                  LeagueStrength(s_content, s_content.career.leagues[league - 1]))
            << "league " << league << " is not harder than league " << league - 1;
    }
}

TEST_F(ShippedContent, PositionsAndCountryIndicesPointBackAtTheirHead)
{
    // The lambda is generic because the two age groups have different item and roster types.
    auto check = [&](const auto& items, const auto& order)
    {
        for (const auto& item : items)
        {
            // The cast turns a negative index into a huge one, so this one comparison covers both
            // ends of the range. It has to be fatal because the next line indexes with the value.
            // Inside the lambda it ends only the current group's check; the other group is still
            // checked.
            ASSERT_LT(static_cast<std::size_t>(item.plInd), order.size());
            EXPECT_EQ(order[static_cast<std::size_t>(item.plInd)], item.player) << item.name;
            ASSERT_LT(static_cast<std::size_t>(item.cntrInd), s_content.countries.size());
            EXPECT_EQ(s_content.countries[static_cast<std::size_t>(item.cntrInd)].country, item.country)
                << item.name;
            // The look stores its own copy of the country's colour, so a change to stCol has to be
            // carried over to the heads of that country.
            EXPECT_EQ(item.look.accent, s_content.countries[static_cast<std::size_t>(item.cntrInd)].stCol);
        }
    };
    check(s_content.itemList, s_content.roster.Players);
    check(s_content.itemList_2, s_content.roster.Players_2);
}

TEST_F(ShippedContent, NoTwoHeadsLookAlike)
{
    // Both age groups go into one list, so a head of one group is also compared with the heads of
    // the other.
    std::vector<std::pair<std::string, engine::art::HeadLook>> looks;
    auto collect = [&](const auto& items)
    {
        for (const auto& item : items)
        {
            // Working on a copy keeps the accent in the shared database intact for the other
            // tests.
            engine::art::HeadLook look = item.look;
            look.accent = {}; // the accent follows the country; the face must differ on its own
            looks.emplace_back(item.name, look);
        }
    };
    collect(s_content.itemList);
    collect(s_content.itemList_2);
    for (std::size_t a = 0; a < looks.size(); ++a)
    {
        // Starting b after a compares each pair once and no head with itself; 100 heads make 4950
        // pairs.
        for (std::size_t b = a + 1; b < looks.size(); ++b)
        {
            EXPECT_FALSE(looks[a].second == looks[b].second)
                << looks[a].first << " looks like " << looks[b].first;
        }
    }
}

// The markers are authored apart from the pitch; the goal check and the kick-off read the markers.
TEST_F(ShippedContent, MarkersAgreeWithThePitch)
{
    const game::MatchTuning& m = s_content.match;
    // The crossbar height is measured from the top of the ground, so a ground at 1 with a crossbar
    // height of 5 puts the bar at 6.
    const float crossbarY = m.pitch.groundTopY + m.pitch.crossbarHeight;
    EXPECT_FLOAT_EQ(m.markers.plGatesTrigg.x, m.pitch.rightGoalLineX);
    EXPECT_FLOAT_EQ(m.markers.enGatesTrigg.x, m.pitch.leftGoalLineX);
    EXPECT_FLOAT_EQ(m.markers.plGatesTrigg.y, crossbarY);
    EXPECT_FLOAT_EQ(m.markers.enGatesTrigg.y, crossbarY);
    EXPECT_FLOAT_EQ(m.markers.topBarTr.y, crossbarY);
    EXPECT_FLOAT_EQ(m.markers.midTr.x, m.pitch.centreX);
    EXPECT_FLOAT_EQ(m.bonusObjManager.plGatPosNorm.x, m.pitch.rightGoalLineX);
    EXPECT_FLOAT_EQ(m.bonusObjManager.enGatPosNorm.x, m.pitch.leftGoalLineX);
    // Heads start on the ground, each in its own half, the second opponent still inside the pitch.
    const float standingY = m.pitch.groundTopY + m.bodies.headRadius;
    // A head's position is its centre, so standing on the ground means one radius above it.
    EXPECT_FLOAT_EQ(m.markers.plStartTr.y, standingY);
    EXPECT_FLOAT_EQ(m.markers.enStartTr.y, standingY);
    EXPECT_GT(m.markers.plStartTr.x, m.pitch.centreX);
    EXPECT_LT(m.markers.enStartTr.x, m.pitch.centreX);
    // The second opponent needs room 10 units to the left of the first. With a start at x = -8,
    // the left goal line has to lie below -18.
    EXPECT_GT(m.markers.enStartTr.x - 10.0f, m.pitch.leftGoalLineX);
    // Pickups appear over the pitch, between the goals and above the ground.
    EXPECT_GT(m.markers.leftDownBonusTr.x, m.pitch.leftGoalLineX);
    EXPECT_LT(m.markers.rightUpBonusTr.x, m.pitch.rightGoalLineX);
    EXPECT_GT(m.markers.leftDownBonusTr.y, m.pitch.groundTopY);
}

TEST_F(ShippedContent, EveryHeadCanBePainted)
{
    for (const auto& item : s_content.itemList)
    {
        // The painted result is dropped, since only an exception counts as a failure. The loop
        // then goes on, so one run names each head that can't be painted.
        EXPECT_NO_THROW(engine::art::PaintHead(item.look, 24)) << item.name;
    }
    for (const auto& item : s_content.itemList_2)
    {
        EXPECT_NO_THROW(engine::art::PaintHead(item.look, 24)) << item.name;
    }
}

} // namespace
