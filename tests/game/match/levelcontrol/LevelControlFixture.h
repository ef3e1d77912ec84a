#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/clock/CongradulationsPanel.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/GoalEvent.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/level/LevelMatchSetup.h"
#include "game/match/levelcontrol/Anim_StartPanel.h"
#include "game/match/levelcontrol/LevelInterfaceBuilder.h"
#include "game/match/levelcontrol/LevelLinks.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/player/PlayerBuilder.h"
#include "game/match/player/PlayerButtons.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressDefaults.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace levelcontrol_test
{

/// What the level controller and the menu flow controller asked of the audio, the opponents, the
/// bonus manager and the roster.
class RecordingLinks final : public game::LevelLinks
{
public:
    std::vector<bool> soundOn;
    int storedSoundApplied = 0;
    int clicks = 0;
    std::vector<bool> secondOpponentActive;
    int opponentsDisabled = 0;
    int bonusManagerDisabled = 0;
    std::vector<float> rosterRemovals;

    void SetSoundOn(bool on) override { soundOn.push_back(on); }
    void ApplyStoredSound() override { ++storedSoundApplied; }
    void PlayClick() override { ++clicks; }
    void SetSecondOpponentActive(bool active) override { secondOpponentActive.push_back(active); }
    void DisableOpponents() override { ++opponentsDisabled; }
    void DisableBonusManager() override { ++bonusManagerDisabled; }
    void RemoveRosterObject(float seconds) override { rosterRemovals.push_back(seconds); }
};

/// The menu and the level as the game flows through them, from the shipped content: the menu holds
/// the progress store and the match set-up carrier (which survives loads); the level holds the
/// progress store, the hub, the score, the clock, the human's head with its on-screen controls, a
/// floating crate, the congratulations panel, and the interface of BuildLevelInterface over them.
/// Frames are 1/64 s, exact in binary.
class LevelControlTest : public ::testing::Test
{
protected:
    static constexpr int k_menu = game::SceneNames::k_menuIndex;
    static constexpr int k_level = game::SceneNames::k_levelIndex;
    static constexpr double k_frame = 1.0 / 64.0;
    static constexpr const char* k_version = "1.0";

    LevelControlTest() : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        world().SetService<game::ContentDatabase>(&m_content);
        world().scenes().Register(k_menu, "Menu", [this](engine::Scene& scene) { BuildMenu(scene); });
        world().scenes().Register(k_level, "Level", [this](engine::Scene& scene) { BuildLevel(scene); });
    }

    /// Opens the menu, as every session does before a match (a fresh store gets its first-launch values).
    void OpenMenu()
    {
        world().scenes().LoadScene(k_menu);
        world().ApplyPendingLoad();
        menuPrefs = world().FindObjectOfType<game::AllPrefsScript>(true);
    }

    /// Sets up career game `game` of league `league` on the carrier, as the league menu does.
    void SetUpCareer(int league, int game)
    {
        auto& prefs = *menuPrefs;
        prefs.lg = league;
        prefs.game = game;
        prefs.isRandGame = 0;
        prefs.doCh = true;
        carrier->_careerGames = m_content.career.leagues.at(static_cast<std::size_t>(league)).games;
        carrier->Set_Tournament_Data(game, league);
        Frames(1); // the store's save
    }

    /// Opens the level and finds what it made.
    void OpenLevel()
    {
        world().scenes().LoadScene(k_level);
        world().ApplyPendingLoad();
        hub = world().FindObjectOfType<game::Scripts>(true);
        prefs = hub->alPrScr;
    }

    /// A fresh install, its first menu visit, then career game `game` of league `league`.
    void OpenCareerLevel(int league = 0, int game = 0)
    {
        OpenMenu();
        SetUpCareer(league, game);
        OpenLevel();
    }

    /// The first (league, game) of the shipped career with two opponents.
    std::pair<int, int> TwoOpponentGame() const
    {
        for (std::size_t league = 0; league < m_content.career.leagues.size(); ++league)
        {
            const auto& games = m_content.career.leagues[league].games;
            for (std::size_t game = 0; game < games.size(); ++game)
            {
                if (static_cast<int>(games[game].oppsNumAndAge) >= 2)
                {
                    return {static_cast<int>(league), static_cast<int>(game)};
                }
            }
        }
        ADD_FAILURE() << "the shipped career has no game with two opponents";
        return {0, 0};
    }

    /// Starts the match and runs `shortcut` (a result shortcut of the menu flow) until the match
    /// is over; whether it ended within 3 s. Needs a one-period level (`periods` = 1).
    bool PlayShortcut(void (game::GameManager::*shortcut)())
    {
        StartMatch();
        (flow().*shortcut)();
        return RunUntil([this] { return flow().gamePaused; }, 3.0);
    }

    /// What the start button does.
    void StartMatch()
    {
        world().time().SetTimeScale(1.0f);
        hub->pMov->startGame = true;
    }

    void Frames(int count) { m_app.Frames(count, k_frame); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / k_frame + 0.5)); }
    /// Frames until `done` holds or `limit` seconds passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double limit)
    {
        for (double t = 0.0; t < limit; t += k_frame)
        {
            if (done())
            {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    /// A key tap: down in one frame, up (released) in the next.
    void Tap(engine::Key key)
    {
        input().InjectKey(key, true);
        Frames(1);
        input().InjectKey(key, false);
        Frames(1);
    }
    /// A button pressed and released over it, as a finger's tap.
    static void Click(engine::ui::Button& button)
    {
        button.Press(7);
        button.Release(7, true);
    }

    std::shared_ptr<const engine::Image> Painted(const engine::art::ArtRequest& request)
    {
        return m_app.app().artCache().Get(request);
    }

    engine::World& world() { return m_app.world(); }
    engine::Input& input() { return m_app.app().input(); }
    engine::PreferenceStore& store() { return m_app.app().prefs(); }
    game::Objects_Level& level() { return *ui.level; }
    game::GameManager& flow() { return *ui.gameManager; }
    /// Level builds so far: a reload shows as one more.
    int LevelBuilds() const { return m_levelBuilds; }

    game::ContentDatabase m_content; // outlives the application, which holds it as a service
    testing_support::TestApp m_app;
    RecordingLinks links;
    /// Periods of the level's matches.
    int periods = 2;
    /// Run by the level's builder after the interface is built, before anything wakes.
    std::function<void(engine::Scene&)> extraLevel;

    game::AllPrefsScript* menuPrefs = nullptr;
    game::Buffer* carrier = nullptr;
    game::Scripts* hub = nullptr;
    game::AllPrefsScript* prefs = nullptr;
    game::LevelInterface ui;
    game::PlayerObjects player;
    game::PlayerButtons* buttons = nullptr;
    game::TimeManager* clock = nullptr;
    engine::ui::Canvas* controlsCanvas = nullptr;
    engine::Rigidbody2D* crate = nullptr;
    engine::ui::Text* victoryLabel = nullptr;
    game::CongradulationsPanel* congratulations = nullptr;

private:
    game::AllPrefsScript::Setup PrefsSetup() const
    {
        game::AllPrefsScript::Setup setup;
        setup.defaults = game::ProgressDefaults::FromContent(m_content);
        setup.version = k_version;
        return setup;
    }

    void BuildMenu(engine::Scene& scene)
    {
        auto& menuStore = scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>(PrefsSetup());
        auto& menuHub = scene.CreateGameObject("Scripts").AddComponent<game::Scripts>();
        if (!carrier)
        {
            carrier = &scene.CreateGameObject("Buffer").AddComponent<game::Buffer>();
        }
        // As the menu's builder hands them over.
        menuHub.alPrScr = &menuStore;
        menuHub.buf = carrier;
        carrier->scr = &menuHub;
    }

    void BuildLevel(engine::Scene& scene)
    {
        ++m_levelBuilds;
        const game::MatchTuning& t = m_content.match;
        game::LevelObjects level;
        level.prefs = &scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>(PrefsSetup());
        auto& scripts = scene.CreateGameObject("Scripts").AddComponent<game::Scripts>();
        level.hub = &scripts;
        level.buffer = carrier;
        auto& score = scene.CreateGameObject("Score").AddComponent<game::Score>();
        score.playerScore = &scene.CreateGameObject("PlayerScore").AddComponent<engine::ui::Text>();
        score.enemyScore = &scene.CreateGameObject("EnemyScore").AddComponent<engine::ui::Text>();
        game::TimeManagerTuning clockTuning = t.timeManager;
        clockTuning.matchPeriods = periods;
        clock = &scene.CreateGameObject("TimeManager")
                     .AddComponent<game::TimeManager>(game::TimeManager::Setup{clockTuning});
        // The level's set-up value from the carrier and the store, as the real level works it out.
        level.matchSetup = &scene.CreateGameObject("LevelMatchSetup")
                                .AddComponent<game::LevelMatchSetup>(std::nullopt, false);
        const game::LevelMatchSetup& matchSetup = *level.matchSetup;
        player = game::BuildPlayer(scene, t);
        player.movement->matchSetup = &matchSetup.Value();
        game::ConnectGoalEvent(*player.movement, &scripts);

        engine::GameObject& crateObject = scene.CreateGameObject("Crate");
        crate = &crateObject.AddComponent<engine::Rigidbody2D>();
        crate->SetGravityScale(0.0f);

        engine::GameObject& canvas = scene.CreateGameObject("ControlsCanvas");
        canvas.AddComponent<engine::ui::RectTransform>().Stretch();
        controlsCanvas = &canvas.AddComponent<engine::ui::Canvas>();
        buttons = &game::BuildPlayerButtons(scene, canvas);

        engine::GameObject& victory = scene.CreateGameObject("VictoryText");
        victory.AddComponent<engine::ui::RectTransform>();
        victoryLabel = &victory.AddComponent<engine::ui::Text>();

        engine::GameObject& congratsObject = scene.CreateGameObject("Congratulations");
        congratulations = &congratsObject.AddComponent<game::CongradulationsPanel>();
        auto controller = std::make_shared<engine::AnimatorController>("congratulations");
        controller->AddTrigger("call");
        controller->AddState("idle");
        controller->AddState("call");
        controller->AddAnyStateTransition("call").conditions.push_back({"call"});
        controller->Validate();
        congratulations->anim_CongrPan = &congratsObject.AddComponent<engine::Animator>(controller);
        congratulations->congrPanel = &scene.CreateGameObject("CongratulationsPanel");

        game::LevelInterfaceInputs inputs;
        inputs.controlsCanvas = controlsCanvas;
        inputs.playerButtons = buttons;
        inputs.playerBoot = player.bootSprite;
        inputs.bodies = {player.body, player.legBody, crate};
        inputs.victoryLabel = victoryLabel;
        inputs.clock = clock;
        ui = game::BuildLevelInterface(scene, inputs);
        ui.level->links = &links;
        ui.gameManager->links = &links;
        ui.startPanelHooks->links = &links;
        level.hud.score = &score;
        level.hud.clock = clock;
        level.player = player;
        level.controls.buttons = buttons;
        level.overlay.congratulations = congratulations;
        level.levelInterface = ui;
        game::WireLevel(level);
        if (extraLevel)
        {
            extraLevel(scene);
        }
    }

    int m_levelBuilds = 0;
};

} // namespace levelcontrol_test
