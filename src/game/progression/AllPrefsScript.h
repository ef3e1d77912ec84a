#pragma once

#include "engine/core/Behaviour.h"
#include "game/ExecutionOrders.h"
#include "game/progression/ProgressDefaults.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class PreferenceStore;
}

namespace game
{

/// The league, game and random mark of a match started from the command line. It waits on an object
/// that survives loads, so that the level's restarts and next games keep playing that match's
/// position, while the store's career position stays as it was. The next menu removes it.
class DirectMatchPosition final : public engine::Behaviour
{
public:
    int lg = 0;
    int game = 0;
    int isRandGame = 0;
    /// False until a progress store first keeps its fields here; until then they load as stored.
    bool held = false;
};

/// The progress store of the menu and level scenes. At its creation it checks the stored version,
/// counts the opening (menu: "Launches", level: "PlayedGames"), writes the first-launch values
/// after a reset and loads the mirrored keys into the public fields below. Other behaviours change
/// the fields in place and raise `doCh` (store every mirrored field) and, after a change of
/// `moneyCount`, `setMoney`; the frame step carries both out at most once per frame.
class AllPrefsScript final : public engine::Behaviour
{
public:
    /// Why here: game/ExecutionOrders.h.
    static constexpr int k_executionOrder = execution_order::k_progressStore;
    static constexpr int k_menuBuildIndex = 1;
    static constexpr int k_levelBuildIndex = 2;

    struct Setup
    {
        ProgressDefaults defaults;
        /// Not owned; must outlive the behaviour. Null: the World's engine::PreferenceStore.
        engine::PreferenceStore* store = nullptr;
        /// None: the version of the World's engine::Application.
        std::optional<std::string> version;
        /// Not owned. Set: `lg`, `game` and `isRandGame` are kept in it, loaded from it once it holds
        /// them, and never stored (a match started from the command line).
        DirectMatchPosition* direct = nullptr;
    };

    AllPrefsScript() : AllPrefsScript(Setup{}) {}
    /// Throws std::invalid_argument when `setup.defaults` is not valid (ProgressDefaults::Validate).
    explicit AllPrefsScript(Setup setup);

    int ExecutionOrder() const override { return k_executionOrder; }
    /// The creation step.
    void Awake() override;
    /// The frame step; after the frame's button calls and Update calls.
    void LateUpdate() override;

    /// Stores carried out for `doCh` since creation; for diagnostics.
    int SaveCount() const { return m_saveCount; }

    int moneyCount = 0;
    int launches = 0;
    int pldG = 0;
    /// [game within the league][league].
    std::vector<std::vector<int>> wonGames;
    std::vector<int> opndLeagues;
    int _camera = 0;
    int upgrSpeed = 0;
    int upgrKick = 0;
    int upgrJump = 0;
    int upgrSlowdown = 0;
    int upgrShield = 0;
    int upgrMoney = 0;
    std::vector<int> upgrBalls;
    int lg = 0;
    int evrdReward = 0;
    int plLg = 0;
    int enLg = 0;
    /// Written on every store, never loaded back.
    float skill_Speed = 0.0f;
    float skill_Kick = 0.0f;
    float skill_Jump = 0.0f;
    int winsNoConcGoals = 0;
    int buttonIndex = 0;
    int controls = 0;
    int game = 0;
    int award = 0;
    int tGoals = 0;
    int isRandGame = 0;
    int bestResult = 0;
    int winsTotal = 0;
    /// One entry per roster position of the main age group.
    std::vector<int> openedPlayers;
    /// One entry per roster position of the legend age group.
    std::vector<int> openedPlayers_2;
    int isW = 0;
    int stadium = 0;
    int tribunes = 0;
    int ballN = 0;
    int playerIndexRand = 0;
    int playerIndex = 0;
    int enemyIndex = 0;
    int moneyWin = 0;

    /// Save request: store every mirrored field in the next frame step.
    bool doCh = false;
    /// Money save request: store `moneyCount` in the next frame step.
    bool setMoney = false;

private:
    void CheckVersion(const std::string& version);
    void WriteFirstLaunch(bool onlyMissing);
    void Load();
    void Save();
    void KeepDirectPosition();
    template <class Visit> void ForEachMirrored(Visit&& visit);

    Setup m_setup;
    engine::PreferenceStore* m_store = nullptr;
    int m_saveCount = 0;
};

} // namespace game
