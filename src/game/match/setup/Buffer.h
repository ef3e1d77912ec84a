#pragma once

#include "engine/art/ArtRequest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/content/CareerContent.h"
#include "game/content/MatchSetupEnums.h"

#include <vector>

namespace game
{

struct ContentDatabase;
class AllPrefsScript;
class Scripts;

/// The match-setup carrier: the one game behaviour that survives scene loads. The menu fills it
/// with the two sides of the next match; when the match scene is created the level works out its
/// MatchSetup from it once (LevelMatchSetup), and the heads read only that.
/// Its values change only through Set_Tournament_Data, Set_Tournament_Data_0 and SetRandomData.
///
/// Pictures are art requests the level hands to engine::art::ArtCache as they are: heads carry
/// the head's look, facing the way that side attacks (the human to the left, the opponents to the
/// right), boots carry the country's colours (`stCol` upper, `endCol` stripe). Renderers may change
/// the sizes. Put the carrier on a root object: it moves itself to the persistent scene.
///
/// Two encodings of a head's age group are in use: the opponent operations take an EAgeType
/// (0 main, 1 legend); the human's group, as the progress store keeps it ("PlayerLeague", `plLg`),
/// is 1 main and 2 legend.
class Buffer final : public engine::Behaviour
{
public:
    /// The human's group as the progress store keeps it.
    static constexpr int k_playerGroupMain = 1;
    static constexpr int k_playerGroupLegend = 2;

    struct Setup
    {
        /// The heads, countries and career; not owned, must outlive the carrier. Null: the World's
        /// ContentDatabase service, looked up when an operation runs.
        const ContentDatabase* content = nullptr;
    };

    Buffer() : Buffer(Setup{}) {}
    explicit Buffer(Setup setup) : m_setup(setup) {}

    /// Moves the object to the persistent scene.
    void Awake() override;

    /// Sets up career game `game` of `_careerGames` for the chosen head: `plInd` = the store's
    /// `playerIndex`, the human's side from it and the store's `plLg`, then the opponents.
    void Set_Tournament_Data(int game, int lg);
    /// Sets up the opponents of career game `game` of `_careerGames`; the human's side stays.
    /// `lg` is not used. With one opponent, the second opponent's fields keep their values.
    void Set_Tournament_Data_0(int game, int lg);
    /// Sets up both sides of a random game from the World's random generator. The caller sets the
    /// progress store's `isRandGame` to 1 first, so that the opponents' heads are drawn at random.
    void SetRandomData();

    /// The human's side from item `ind` of `group`'s list (k_playerGroupMain or
    /// k_playerGroupLegend; another value leaves the head and skills and only re-reads the boot).
    void SetPlayerData(int ind, int group);
    /// Opponent `num` (0 first, 1 second) from a head of `age`'s list: drawn at random in a random
    /// game, else the head the career game names (EnemyIndex). Then the second opponent's boot is
    /// re-read in any case.
    void SetEnemyData(int num, EAgeType age);
    /// The item index in `age`'s list of the head that `_careerGame` names for opponent `num`; item
    /// 0 when no head of the list carries that name. Stores the named type in `oppType` (`num` 0) or
    /// `oppType_1` (`num` 1).
    int EnemyIndex(int num, EAgeType age);

    int plInd = 0;
    float plSkillSpeed = 0.0f;
    float plSkillKick = 0.0f;
    float plSkillJump = 0.0f;
    engine::art::HeadRequest plSpr;
    engine::art::BootRequest plBoot;

    float enSkillSpeed = 0.0f;
    float enSkillKick = 0.0f;
    float enSkillJump = 0.0f;
    engine::art::HeadRequest enSpr;
    engine::art::BootRequest enBoot;
    EOpponentType oppType = EOpponentType::Classic;

    float enSkillSpeed_1 = 0.0f;
    float enSkillKick_1 = 0.0f;
    float enSkillJump_1 = 0.0f;
    engine::art::HeadRequest enSpr_1;
    engine::art::BootRequest enBoot_1;
    EOpponentType oppType_1 = EOpponentType::Classic;

    /// The games of the league being played; set when a league is chosen.
    std::vector<CareerGame> _careerGames;
    /// The career game being set up.
    CareerGame _careerGame;
    bool is2Enemies = false;

    /// Country indices of the human's and the two opponents' heads.
    int plCntrInd = 0;
    int enCntrInd = 0;
    int enCntrInd_1 = 0;

    /// The open scene's names index, handed over by each scene's builder (BuildLevel, the menu's);
    /// reads null once that scene is gone until the next builder hands its own.
    engine::Ref<Scripts> scr;

private:
    const ContentDatabase* Content();
    AllPrefsScript* Prefs(const char* operation);
    /// The country's boot, or the current one kept (with a log line) when `country` is not a country.
    void ReadBoot(int country, engine::art::BootRequest& boot);
    /// floor(r × (n − margin)) for one draw r of the World's generator.
    int Draw(int n, double margin);

    Setup m_setup;
};

} // namespace game
