#pragma once

#include "engine/art/ArtRequest.h"
#include "game/content/MatchSetupEnums.h"

#include <array>

namespace game
{

struct CareerContent;

class AllPrefsScript;
class Buffer;

/// One side's head as the match plays it.
struct HeadSetup
{
    /// Percent of the base speed, kick and jump.
    float skillSpeed = 100.0f;
    float skillKick = 100.0f;
    float skillJump = 100.0f;
    engine::art::HeadRequest picture;
    engine::art::BootRequest boot;
    /// An opponent's style; the human's is not used.
    EOpponentType type = EOpponentType::Classic;
};

/// What a level's match is played with, worked out once when the level opens and read by the heads:
/// both sides' heads, the human's upgrade levels, whether two opponents play and how much stronger
/// the opponents are in this league and game.
struct MatchSetup
{
    /// False without a carrier: the heads keep their base skills, type and pictures.
    bool hasSides = false;
    HeadSetup human;
    /// The first opponent, and the second (the goalkeeper), which plays only with `is2Enemies`.
    std::array<HeadSetup, 2> opponents;
    bool is2Enemies = false;
    /// Upgrade levels of the human's speed, kick and jump.
    int upgrSpeed = 0;
    int upgrKick = 0;
    int upgrJump = 0;
    bool randomGame = false;
    /// Career game: the factor the opponents' speed and power take: the league's authored opponent
    /// strength at that game (CareerContent::OpponentFactor), or without content +0.01 % a game and a
    /// league (both counted from 0). A random game: 1 here; each opponent draws its own
    /// (RandomLeagueFactor).
    float leagueFactor = 1.0f;
};

/// The career factor of MatchSetup::leagueFactor without content.
float CareerLeagueFactor(int game, int league);
/// A random game's factor for one draw `r` in [0, 1): up to 10 % stronger, squared.
float RandomLeagueFactor(float r);

/// Pure: the match the carrier's two sides and the progress store describe (the store gives the
/// upgrades, the league position and the random mark). Without a carrier the heads keep their base
/// skills and no picture; without a store there are no upgrades and the career factor is 1. With
/// `career`, a career game's factor is the league's authored opponent strength.
MatchSetup MakeMatchSetup(const Buffer* carrier, const AllPrefsScript* progress,
                          const CareerContent* career = nullptr);

} // namespace game
