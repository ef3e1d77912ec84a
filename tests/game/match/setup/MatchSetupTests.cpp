/*
 * Checks how MakeMatchSetup turns a carrier and a progress store, either of which may be null,
 * into one plain value. Progress builds a store from the shipped content and then overwrites its
 * league, game, random flag and upgrades, so a test picks a career position without playing up to
 * it. The league factor is followed along its separate paths: the built-in one, the strength table
 * of a CareerContent given as third argument, and random games, which get 1 here and have
 * RandomLeagueFactor for their draw.
 */
#include "game/content/CareerContent.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/setup/Buffer.h"
#include "game/match/setup/MatchSetup.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/ProgressDefaults.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>

// The match set-up value the heads read: worked out from the carrier and the progress store alone.
namespace
{

using game::EOpponentType;
using game::MatchSetup;

// The fields are written after construction, so they replace whatever the defaults gave. The
// caller owns the store and must keep it alive while MakeMatchSetup reads it through the raw
// pointer.
std::unique_ptr<game::AllPrefsScript> Progress(int league, int game, int random)
{
    const auto content = game::ContentDatabase::Load(content_test::ShippedContentFolder());
    game::AllPrefsScript::Setup setup;
    setup.defaults = game::ProgressDefaults::FromContent(content);
    auto progress = std::make_unique<game::AllPrefsScript>(std::move(setup));
    progress->lg = league;
    progress->game = game;
    progress->isRandGame = random;
    progress->upgrSpeed = 3;
    progress->upgrKick = 1;
    progress->upgrJump = 4;
    return progress;
}

TEST(MatchSetup, CarriesBothSidesAndTheHumansUpgrades)
{
    game::Buffer carrier;
    // The numbers differ from field to field, so a swapped copy fails. Plain `en` fields belong to
    // opponent 0, those ending in `_1` to opponent 1.
    carrier.plSkillSpeed = 110.0f;
    carrier.plSkillKick = 90.0f;
    carrier.plSkillJump = 105.0f;
    carrier.plSpr.look.skinTone = 2;
    carrier.enSkillSpeed = 120.0f;
    carrier.oppType = EOpponentType::Bicycle;
    carrier.enBoot.main = engine::Color{0.2f, 0.3f, 0.4f, 1.0f};
    carrier.enSkillJump_1 = 130.0f;
    carrier.oppType_1 = EOpponentType::Goalkeeper;
    carrier.is2Enemies = true;
    const auto progress = Progress(2, 4, 0);

    const MatchSetup s = game::MakeMatchSetup(&carrier, progress.get());

    EXPECT_TRUE(s.hasSides);
    EXPECT_EQ(s.human.skillSpeed, 110.0f);
    EXPECT_EQ(s.human.skillKick, 90.0f);
    EXPECT_EQ(s.human.skillJump, 105.0f);
    EXPECT_EQ(s.human.picture, carrier.plSpr);
    EXPECT_EQ(s.opponents[0].skillSpeed, 120.0f);
    EXPECT_EQ(s.opponents[0].type, EOpponentType::Bicycle);
    EXPECT_EQ(s.opponents[0].boot, carrier.enBoot);
    EXPECT_EQ(s.opponents[1].skillJump, 130.0f);
    EXPECT_EQ(s.opponents[1].type, EOpponentType::Goalkeeper);
    EXPECT_TRUE(s.is2Enemies);
    EXPECT_EQ(s.upgrSpeed, 3);
    EXPECT_EQ(s.upgrKick, 1);
    EXPECT_EQ(s.upgrJump, 4);
}

TEST(MatchSetup, LeagueFactorFollowsTheCareerPositionAndLeavesRandomGamesToTheHeads)
{
    struct Case
    {
        const char* name;
        int league, game, random;
        bool randomGame;
        float factor;
    };
    // In the late case game 9 stands for 1.0009 and league 5 for 1.0005, multiplied to about
    // 1.0014. The random case keeps the same position, so only its flag can bring the factor back
    // to 1.
    const Case cases[] = {
        {"first game", 0, 0, 0, false, 1.0f},
        {"late game, late league", 5, 9, 0, false, 1.0009f * 1.0005f},
        {"random game", 5, 9, 1, true, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto progress = Progress(c.league, c.game, c.random);
        const MatchSetup s = game::MakeMatchSetup(nullptr, progress.get());
        EXPECT_EQ(s.randomGame, c.randomGame);
        EXPECT_NEAR(s.leagueFactor, c.factor, 1e-6f);
        EXPECT_FALSE(s.hasSides) << "no carrier: the heads keep their base values";
    }
    // A draw of 0 leaves the factor at 1; a draw of 0.999 comes close to the upper end, 1.001 *
    // 1.001 = 1.002001.
    EXPECT_FLOAT_EQ(game::RandomLeagueFactor(0.0f), 1.0f);
    EXPECT_NEAR(game::RandomLeagueFactor(0.999f), 1.001f * 1.001f, 1e-5f);
}

TEST(MatchSetup, WithCareerContentEachGameTakesItsLeaguesOpponentStrength)
{
    game::CareerContent career;
    career.leagues.resize(2);
    career.leagues[1].opponentStrength = {80.0f, 82.0f, 84.0f, 95.0f, 90.0f,
                                          91.0f, 92.0f, 93.0f, 94.0f, 125.0f};
    // Strengths are percentages indexed by game: league 1, game 3 reads 95 and gives 0.95. League
    // 0 was given no strengths of its own and must yield 1.
    const struct
    {
        int league, game;
        float factor;
    } cases[] = {{1, 0, 0.80f}, {1, 3, 0.95f}, {1, 9, 1.25f}, {0, 5, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("league " + std::to_string(c.league) + " game " + std::to_string(c.game));
        const auto progress = Progress(c.league, c.game, 0);
        EXPECT_NEAR(game::MakeMatchSetup(nullptr, progress.get(), &career).leagueFactor, c.factor, 1e-5f);
    }
    // Both indices are one past the end, with two leagues and ten strengths, and fall back to 1
    // instead of reading outside the table.
    EXPECT_EQ(career.OpponentFactor(2, 0), 1.0f) << "no such league";
    EXPECT_EQ(career.OpponentFactor(1, 10), 1.0f) << "no such game";
    // The same position gives 1.25 in a career game, so 1 proves that the random flag wins over
    // the table.
    const auto random = Progress(1, 9, 1);
    EXPECT_EQ(game::MakeMatchSetup(nullptr, random.get(), &career).leagueFactor, 1.0f) << "random games draw";
}

TEST(MatchSetup, WithoutCarrierOrStoreTheHeadsPlayTheirBaseValues)
{
    const MatchSetup s = game::MakeMatchSetup(nullptr, nullptr);
    EXPECT_FALSE(s.hasSides);
    EXPECT_EQ(s.human.skillSpeed, 100.0f);
    EXPECT_EQ(s.opponents[0].skillKick, 100.0f);
    EXPECT_EQ(s.upgrSpeed, 0);
    EXPECT_FALSE(s.randomGame);
    EXPECT_EQ(s.leagueFactor, 1.0f);
}

} // namespace
