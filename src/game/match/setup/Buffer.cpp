/*
 * Collects what a match needs to know about the human's head and one or two opponents (picture,
 * skills, country and boot) and keeps it across scene changes. Set_Tournament_Data fills it from a
 * career game, SetRandomData by random draws; both go through SetPlayerData and SetEnemyData,
 * which copy from the content's lists. How an opponent is picked depends on the progress store's
 * isRandGame and not on which of the two was called. Bad input is logged as a warning and not
 * thrown, and fields that were not reached keep their earlier values.
 */
#include "game/match/setup/Buffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/progression/AllPrefsScript.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace game
{

namespace
{

void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, message);
}

template <class List> bool InRange(const List& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

/// A head's picture as the side that plays it faces.
template <class Item> engine::art::HeadRequest HeadPicture(const Item& item, bool facingRight)
{
    engine::art::HeadRequest picture;
    picture.look = item.look;
    picture.facingRight = facingRight;
    return picture;
}

// An enum can hold a number cast into it that has no name, so the value is checked before it picks
// a list.
bool IsAgeType(EAgeType age)
{
    return age == EAgeType::Main || age == EAgeType::Legend;
}

} // namespace

void Buffer::Awake()
{
    // The object outlives the scene that made it, which is why each new scene's builder has to
    // hand it `scr` again.
    world().DontDestroyOnLoad(gameObject());
}

// The human's data is set before the game number is checked, so a wrong `game` still leaves the
// new head in place and only the opponents unchanged.
void Buffer::Set_Tournament_Data(int game, int lg)
{
    AllPrefsScript* prefs = Prefs("Set_Tournament_Data");
    if (!prefs)
    {
        return;
    }
    plInd = prefs->playerIndex;
    SetPlayerData(plInd, prefs->plLg);
    Set_Tournament_Data_0(game, lg);
}

void Buffer::Set_Tournament_Data_0(int game, int /*lg*/)
{
    if (!InRange(_careerGames, game))
    {
        Warn("Buffer.Set_Tournament_Data_0: game " + std::to_string(game) + " is not one of the " +
             std::to_string(_careerGames.size()) + " games of _careerGames; set the league's games first");
        return;
    }
    // Must come before the SetEnemyData calls: in a career game they reach EnemyIndex, which reads
    // the opponents' names and types from this copy.
    _careerGame = _careerGames[static_cast<std::size_t>(game)];

    struct Opponents
    {
        bool two;
        EAgeType first;
        EAgeType second;
    };
    // The one value oppsNumAndAge is split into a count and an age for each opponent; Main_Legend,
    // for example, gives two, the first Main and the second Legend. With a single opponent the
    // second age is only a filler and is not read.
    Opponents opponents{false, EAgeType::Main, EAgeType::Main};
    switch (_careerGame.oppsNumAndAge)
    {
    case EOpponentsNumAndAge::Main:
        opponents = {false, EAgeType::Main, EAgeType::Main};
        break;
    case EOpponentsNumAndAge::Legend:
        opponents = {false, EAgeType::Legend, EAgeType::Main};
        break;
    case EOpponentsNumAndAge::Main_Main:
        opponents = {true, EAgeType::Main, EAgeType::Main};
        break;
    case EOpponentsNumAndAge::Main_Legend:
        opponents = {true, EAgeType::Main, EAgeType::Legend};
        break;
    case EOpponentsNumAndAge::Legend_Main:
        opponents = {true, EAgeType::Legend, EAgeType::Main};
        break;
    case EOpponentsNumAndAge::Legend_Legend:
        opponents = {true, EAgeType::Legend, EAgeType::Legend};
        break;
    default:
        Warn("Buffer.Set_Tournament_Data_0: game " + std::to_string(game) + " has oppsNumAndAge " +
             std::to_string(static_cast<int>(_careerGame.oppsNumAndAge)) + "; it must be 0 to 5");
        return;
    }
    is2Enemies = opponents.two;
    SetEnemyData(0, opponents.first);
    if (opponents.two)
    {
        SetEnemyData(1, opponents.second);
    }
}

// The draws follow a fixed order: the human's group and head, the number of opponents, the type,
// then an age and a head for each opponent. Adding or moving one changes what the later ones get
// from the same run of random numbers.
void Buffer::SetRandomData()
{
    AllPrefsScript* prefs = Prefs("SetRandomData");
    if (!prefs)
    {
        return;
    }
    // Only a warning, the setup goes on: the human's head is still drawn, but SetEnemyData then
    // looks the opponents up in the career game, and EnemyIndex may replace the type drawn below.
    if (prefs->isRandGame == 0)
    {
        Warn("Buffer.SetRandomData: isRandGame is 0, so the opponents are the career game's; set the "
             "progress store's isRandGame to 1 before setting up a random game");
    }
    engine::Random& random = world().random();

    const bool playerMain = random.Value() < 0.5f;
    const auto& owned = playerMain ? prefs->openedPlayers : prefs->openedPlayers_2;
    // Only the array's length is used. The number drawn becomes an index into the content's list
    // for the same group, so the two must match in length.
    const int head = Draw(static_cast<int>(owned.size()), 0.01);
    SetPlayerData(head, playerMain ? k_playerGroupMain : k_playerGroupLegend);

    is2Enemies = random.Value() > 0.5f;
    oppType = random.Value() > 0.5f ? EOpponentType::Bicycle : EOpponentType::Classic;

    const EAgeType first = random.Value() < 0.5f ? EAgeType::Main : EAgeType::Legend;
    SetEnemyData(0, first);
    if (is2Enemies)
    {
        const EAgeType second = random.Value() < 0.5f ? EAgeType::Main : EAgeType::Legend;
        SetEnemyData(1, second);
    }
}

// `ind` counts within the list of its own group, so the same number means a different entry in
// each. An index out of range returns before a field is changed.
void Buffer::SetPlayerData(int ind, int group)
{
    const ContentDatabase* content = Content();
    if (!content)
    {
        return;
    }
    // A generic lambda, so that one body serves both lists whatever their item types.
    auto take = [&](const auto& list)
    {
        if (!InRange(list, ind))
        {
            Warn("Buffer.SetPlayerData: head " + std::to_string(ind) + " is not one of the " +
                 std::to_string(list.size()) + " heads of group " + std::to_string(group) +
                 "; pass an item index of that group's list");
            return false;
        }
        const auto& item = list[static_cast<std::size_t>(ind)];
        plSpr = HeadPicture(item, false);
        plSkillSpeed = item.skill_Speed;
        plSkillKick = item.skill_Kick;
        plSkillJump = item.skill_Jump;
        plCntrInd = item.cntrInd;
        return true;
    };
    if (group == k_playerGroupLegend)
    {
        if (!take(content->itemList_2))
        {
            return;
        }
    }
    else if (group == k_playerGroupMain)
    {
        if (!take(content->itemList))
        {
            return;
        }
    }
    // Has to follow take(), which sets plCntrInd; earlier it would read the boot of the previous
    // head's country.
    ReadBoot(plCntrInd, plBoot);
}

// `num` chooses the set of fields to fill: the plain en… ones for the first opponent, those ending
// in _1 for the second.
void Buffer::SetEnemyData(int num, EAgeType age)
{
    if ((num != 0 && num != 1) || !IsAgeType(age))
    {
        Warn("Buffer.SetEnemyData(" + std::to_string(num) + ", " + std::to_string(static_cast<int>(age)) +
             "): num must be 0 (first opponent) or 1 (second) and age an EAgeType (0 main, 1 legend)");
        return;
    }
    const ContentDatabase* content = Content();
    AllPrefsScript* prefs = Prefs("SetEnemyData");
    if (!content || !prefs)
    {
        return;
    }
    const bool legend = age == EAgeType::Legend;
    int index = 0;
    // In a random game the index is drawn from the length of the owned array for this age;
    // otherwise EnemyIndex finds the head that the career game names.
    if (prefs->isRandGame != 0)
    {
        const auto& owned = legend ? prefs->openedPlayers_2 : prefs->openedPlayers;
        index = Draw(static_cast<int>(owned.size()), 0.1);
    }
    else
    {
        index = EnemyIndex(num, age);
    }
    engine::Logger::Default().Write(engine::LogSeverity::Log, "League = " + std::string(ToString(age)) +
                                                                  ", Index = " + std::to_string(index));

    auto take = [&](const auto& list)
    {
        // Also catches the -1 that Draw gives for an empty array.
        if (!InRange(list, index))
        {
            Warn("Buffer.SetEnemyData: head " + std::to_string(index) + " is not one of the " +
                 std::to_string(list.size()) + " " + std::string(ToString(age)) +
                 " heads; the progress store's owned-heads arrays must match the content's lists");
            return;
        }
        const auto& item = list[static_cast<std::size_t>(index)];
        if (num == 0)
        {
            enCntrInd = item.cntrInd;
            enSpr = HeadPicture(item, true);
            enSkillSpeed = item.skill_Speed;
            enSkillKick = item.skill_Kick;
            enSkillJump = item.skill_Jump;
            ReadBoot(enCntrInd, enBoot);
        }
        else
        {
            enCntrInd_1 = item.cntrInd;
            enSpr_1 = HeadPicture(item, true);
            enSkillSpeed_1 = item.skill_Speed;
            enSkillKick_1 = item.skill_Kick;
            enSkillJump_1 = item.skill_Jump;
        }
    };
    if (legend)
    {
        take(content->itemList_2);
    }
    else
    {
        take(content->itemList);
    }
    ReadBoot(enCntrInd_1, enBoot_1);
}

// Works in two steps: the career game's entry gives the opponent's name and type, then the
// content's list is searched for that name. Besides returning the index it stores the type, in
// oppType for the first opponent and oppType_1 for the second. Failures return 0, so the caller
// goes on with the first head of the list.
int Buffer::EnemyIndex(int num, EAgeType age)
{
    if (num != 0 && num != 1)
    {
        Warn("Buffer.EnemyIndex: num " + std::to_string(num) + " must be 0 (first opponent) or 1 (second)");
        return 0;
    }
    const CareerGame& game = _careerGame;
    EOpponentType type = EOpponentType::Classic;
    int mainName = 0;
    int legendName = 0;
    auto fromMain = [&](int entry)
    {
        if (!InRange(game.oppsMain, entry))
        {
            return false;
        }
        type = game.oppsMain[static_cast<std::size_t>(entry)].oppType;
        mainName = static_cast<int>(game.oppsMain[static_cast<std::size_t>(entry)].oppName);
        return true;
    };
    auto fromLegend = [&](int entry)
    {
        if (!InRange(game.oppsLegend, entry))
        {
            return false;
        }
        type = game.oppsLegend[static_cast<std::size_t>(entry)].oppType;
        legendName = static_cast<int>(game.oppsLegend[static_cast<std::size_t>(entry)].oppName_2);
        return true;
    };
    bool named = false;
    switch (game.oppsNumAndAge)
    {
    case EOpponentsNumAndAge::Main:
    case EOpponentsNumAndAge::Main_Main:
        named = fromMain(num);
        break;
    case EOpponentsNumAndAge::Legend:
    case EOpponentsNumAndAge::Legend_Legend:
        named = fromLegend(num);
        break;
    case EOpponentsNumAndAge::Main_Legend:
        // In a mixed pair each list holds one of the opponents, so both are read at entry 0. The
        // second opponent of Main_Legend is oppsLegend[0], while the second of Main_Main is
        // oppsMain[1].
        named = num == 0 ? fromMain(0) : fromLegend(0);
        break;
    case EOpponentsNumAndAge::Legend_Main:
        named = num == 0 ? fromLegend(0) : fromMain(0);
        break;
    }
    if (!named)
    {
        Warn("Buffer.EnemyIndex: the career game (" + std::string(ToString(game.oppsNumAndAge)) +
             ") names no opponent " + std::to_string(num) +
             "; its oppsMain and oppsLegend must hold the entries its oppsNumAndAge uses");
        return 0;
    }
    (num == 0 ? oppType : oppType_1) = type;

    const ContentDatabase* content = Content();
    if (!content)
    {
        return 0;
    }
    // Names are compared as plain ints, which lets one search serve both lists. A name that is not
    // found gives 0, the same as a match on the first head.
    auto find = [](const auto& list, int name)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            if (static_cast<int>(list[i].player) == name)
            {
                return static_cast<int>(i);
            }
        }
        return 0;
    };
    // `age` must agree with what the game says of opponent `num`, as Set_Tournament_Data_0 sees
    // to: only the name for that age was filled in above, and the other is still 0.
    switch (age)
    {
    case EAgeType::Main:
        return find(content->itemList, mainName);
    case EAgeType::Legend:
        return find(content->itemList_2, legendName);
    }
    return 0;
}

const ContentDatabase* Buffer::Content()
{
    // Content given through the setup takes precedence over the one registered with the world.
    const ContentDatabase* content = m_setup.content ? m_setup.content : world().Service<ContentDatabase>();
    if (!content)
    {
        Warn("Buffer: no content to read heads and countries from; pass Buffer::Setup::content or "
             "register the ContentDatabase with World::SetService");
    }
    return content;
}

AllPrefsScript* Buffer::Prefs(const char* operation)
{
    // Fetched on each call and not kept, since this object outlives the scenes whose hub it points
    // to.
    Scripts* hub = scr.Get();
    if (!hub || !hub->alPrScr)
    {
        Warn(std::string("Buffer.") + operation +
             ": no progress store; the open scene's builder must hand the carrier its names index "
             "(Buffer::scr) with alPrScr set");
        return nullptr;
    }
    return hub->alPrScr;
}

// Changes only the two colours of `boot`. With no content or an unknown country the boot stays as
// it was.
void Buffer::ReadBoot(int country, engine::art::BootRequest& boot)
{
    const ContentDatabase* content = Content();
    if (!content)
    {
        return;
    }
    if (!InRange(content->countries, country))
    {
        Warn("Buffer: country " + std::to_string(country) + " is not one of the " +
             std::to_string(content->countries.size()) + " countries; the boot is kept");
        return;
    }
    const Countries& entry = content->countries[static_cast<std::size_t>(country)];
    boot.main = entry.stCol;
    boot.stripe = entry.endCol;
}

// Gives a whole number from 0 to n - 1. The margin keeps a random value of exactly 1 from giving
// n: with n = 5 and a margin of 0.1, 1 gives floor(4.9) = 4 and 0.5 gives floor(2.45) = 2. It also
// makes the last index slightly rarer, and a larger margin more so. With n = 0 the product is
// negative for a value above 0 and the result is -1, which callers must refuse by a range check.
int Buffer::Draw(int n, double margin)
{
    const double r = world().random().Value();
    return static_cast<int>(std::floor(r * (static_cast<double>(n) - margin)));
}

} // namespace game
