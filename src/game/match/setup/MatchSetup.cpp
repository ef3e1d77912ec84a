/*
 * Puts together the one MatchSetup a level plays with, copying both sides from the carrier and the
 * upgrades, league position and random mark from the progress store. Either source may be null,
 * and its part of the result then keeps the defaults of the struct. The opponents' factor is
 * settled last, because it depends on the random mark just read.
 */
#include "game/match/setup/MatchSetup.h"

#include "game/content/CareerContent.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"

namespace game
{

namespace
{
constexpr float k_percentPerGame = 0.01f;
constexpr float k_percentPerLeague = 0.01f;
constexpr float k_randomPercent = 0.1f;
} // namespace

float CareerLeagueFactor(int game, int league)
{
    // Both counts start at 0, so the first game of the first league gives 1. Game 10 of league 5
    // gives 1.001 × 1.0005, about 1.0015.
    return (100.0f + k_percentPerGame * static_cast<float>(game)) / 100.0f *
           (100.0f + k_percentPerLeague * static_cast<float>(league)) / 100.0f;
}

float RandomLeagueFactor(float r)
{
    const float once = (100.0f + k_randomPercent * r) / 100.0f;
    return once * once;
}

MatchSetup MakeMatchSetup(const Buffer* carrier, const AllPrefsScript* progress, const CareerContent* career)
{
    MatchSetup setup;
    if (carrier)
    {
        setup.hasSides = true;
        setup.human = {carrier->plSkillSpeed, carrier->plSkillKick, carrier->plSkillJump,
                       carrier->plSpr,        carrier->plBoot,      EOpponentType::Classic};
        setup.opponents[0] = {carrier->enSkillSpeed, carrier->enSkillKick, carrier->enSkillJump,
                              carrier->enSpr,        carrier->enBoot,      carrier->oppType};
        setup.opponents[1] = {carrier->enSkillSpeed_1, carrier->enSkillKick_1, carrier->enSkillJump_1,
                              carrier->enSpr_1,        carrier->enBoot_1,      carrier->oppType_1};
        setup.is2Enemies = carrier->is2Enemies;
    }
    if (progress)
    {
        setup.upgrSpeed = progress->upgrSpeed;
        setup.upgrKick = progress->upgrKick;
        setup.upgrJump = progress->upgrJump;
        setup.randomGame = progress->isRandGame != 0;
        // The random mark wins over `career`. Mind the argument order: OpponentFactor takes the
        // league first, CareerLeagueFactor the game first.
        setup.leagueFactor = setup.randomGame ? 1.0f
                             : career         ? career->OpponentFactor(progress->lg, progress->game)
                                              : CareerLeagueFactor(progress->game, progress->lg);
    }
    return setup;
}

} // namespace game
