/*
 * Builds a small level scene around a real match clock, score and result presentation, and drives
 * it frame by frame for the clock tests. A test first adjusts the public settings, then calls
 * Open(), which builds and wires the scene and fetches the hub and the clock from it. From there
 * the frame helpers carry the match to its pause or its end. Calls the clock makes to the rest of
 * the level land in LevelStub, which counts them, records their arguments and returns the
 * interface objects that Build() gave it.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Scripts.h"
#include "game/match/clock/Anim_VictoryText.h"
#include "game/match/clock/ClockLinks.h"
#include "game/match/clock/CongradulationsPanel.h"
#include "game/match/clock/FireworkScript.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelBuilder.h"
#include "game/progression/AllPrefsScript.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace clock_test
{

/// One frame: a binary fraction of a second, so that the clock's sums stay exact.
constexpr double k_frame = 0.25;

/// An animation event of a state of TriggerStates.
struct StateEvent
{
    // Must equal the name of a state, "idle" included; an event whose name matches none is dropped
    // without an error.
    const char* state;
    float time;
    const char* hook;
};

/// A controller whose default state "idle" leads to a state named after each trigger; each state
/// lasts a second and carries the events given for it.
inline std::shared_ptr<const engine::AnimatorController>
TriggerStates(std::initializer_list<const char*> triggers, std::initializer_list<StateEvent> events = {})
{
    auto controller = std::make_shared<engine::AnimatorController>("test");
    auto addState = [&](const char* name)
    {
        engine::AnimatorState& state = controller->AddState(name);
        state.length = 1.0f;
        for (const StateEvent& event : events)
        {
            // One side is made a std::string so that the characters are compared; two const char*
            // would compare addresses.
            if (std::string(event.state) == name)
            {
                state.events.push_back({event.time, event.hook});
            }
        }
    };
    addState("idle");
    for (const char* trigger : triggers)
    {
        controller->AddTrigger(trigger);
        addState(trigger);
        // Leaving from any state lets a trigger fire while another trigger's state is playing, not
        // just from "idle".
        controller->AddAnyStateTransition(trigger).conditions.push_back({trigger});
    }
    return controller;
}

/// The level's other behaviours as the clock sees them: records what it is asked to do and hands
/// out the fixture's interface objects.
class LevelStub final : public game::ClockLinks
{
public:
    // Tests set these fields to choose the stub's answers and read the records below to see what
    // was asked of it.
    bool started = true;
    bool videoPending = false;
    bool soundOn = true;
    // Stays at -1 until a time scale is stored, so a test can tell that nothing was stored.
    float storedScale = -1.0f;
    std::vector<int> watchVideoSteps;
    // The game number at the moment of each SetStadium() call, which shows whether progress had
    // already moved on by then.
    std::vector<int> gameAtSetStadium;
    int restartPositions = 0, menuResult = 0, menuResultBack = 0, freezeBodies = 0, goToMenu = 0,
        continueTournament = 0, timeFreezeOff = 0, resetCameraTimer = 0, cameraToCongrats = 0,
        disableCamera = 0, stopOpponents = 0;
    bool moneyWinPopulate = false;
    // ClockScene's constructor sets this to read the progress store through the hub, so it can be
    // called only once Open() has found the hub.
    std::function<int()> readGame;

    // The stub owns none of these objects. They are null until Build() fills them in, and
    // moneyText and bankText stay null unless a test sets them.
    engine::ui::Canvas* mainCanvas = nullptr;
    engine::ui::Canvas* controlsCanvas = nullptr;
    engine::Animator* betweenPanel = nullptr;
    engine::ui::Text* betweenText = nullptr;
    engine::ui::Text* victoryText = nullptr;
    engine::ui::Text* resultText = nullptr;
    engine::GameObject* restartButton = nullptr;
    engine::GameObject* resultMenu = nullptr;
    game::Anim_VictoryText* victoryAnim = nullptr;
    engine::ui::Text* moneyText = nullptr;
    engine::ui::Text* bankText = nullptr;
    engine::AudioSource* tick = nullptr;
    engine::AudioSource* longWhistle = nullptr;

    bool MatchStarted() const override { return started; }
    void RestartPositions() override { ++restartPositions; }
    engine::ui::Text* MoneyPopupText() const override { return moneyText; }
    engine::ui::Text* BankText() const override { return bankText; }
    engine::ui::Canvas* MainCanvas() const override { return mainCanvas; }
    engine::ui::Canvas* ControlsCanvas() const override { return controlsCanvas; }
    engine::Animator* BetweenPeriodsPanel() const override { return betweenPanel; }
    engine::ui::Text* BetweenPeriodsText() const override { return betweenText; }
    engine::ui::Text* VictoryText() const override { return victoryText; }
    engine::ui::Text* ResultText() const override { return resultText; }
    engine::GameObject* RestartButton() const override { return restartButton; }
    game::Anim_VictoryText* VictoryTextAnimation() const override { return victoryAnim; }
    bool MoneyWinPopulate() const override { return moneyWinPopulate; }
    void ContinueTournament() override { ++continueTournament; }
    // Shows the result menu, which Build() leaves inactive, as well as counting; PlayMatch() takes
    // a count above zero as the end of the match.
    void MenuResult() override
    {
        ++menuResult;
        if (resultMenu)
        {
            resultMenu->SetActive(true);
        }
    }
    void MenuResultBack() override { ++menuResultBack; }
    void FreezeBodies() override { ++freezeBodies; }
    void StoreTimeScale(float scale) override { storedScale = scale; }
    float StoredTimeScale() const override { return storedScale; }
    // Records -1 when no reader is set, so each call still leaves one entry.
    void SetStadium() override { gameAtSetStadium.push_back(readGame ? readGame() : -1); }
    void GoToMenu() override { ++goToMenu; }
    bool VideoBonusPending() const override { return videoPending; }
    void WatchVideo(int step) override
    {
        watchVideoSteps.push_back(step);
        // Step 1 alone clears the pending video; other steps are recorded and leave the flag as it
        // was.
        if (step == 1)
        {
            videoPending = false;
        }
    }
    void TimeFreezeOff() override { ++timeFreezeOff; }
    void ResetCameraTimer() override { ++resetCameraTimer; }
    void CameraToCongratsPosition() override { ++cameraToCongrats; }
    void DisableCamera() override { ++disableCamera; }
    bool SoundOn() const override { return soundOn; }
    engine::AudioSource* TickSource() const override { return tick; }
    engine::AudioSource* LongWhistle() const override { return longWhistle; }
    void StopOpponents() override { ++stopOpponents; }
};

/// The tuning every clock test starts from: two periods of 90 s, four distinct colours, the last
/// 15 s warned and the pause's button held back 1 s.
inline game::TimeManagerTuning ClockTuning()
{
    game::TimeManagerTuning t;
    t.beginTime = 90.0f;
    t.matchPeriods = 2;
    t.color1 = engine::Color::Hex(0xff0000);
    t.color2 = engine::Color::Hex(0x00ff00);
    t.shadowColor1 = engine::Color::Hex(0x000080, 0.5f);
    t.shadowColor2 = engine::Color::Hex(0x008000, 0.5f);
    t.warningSeconds = 15.0f;
    t.pauseButtonDelay = 1.0f;
    return t;
}

/// The level scene with the clock, the score, the result presentation, a progress store and the
/// hub, the other behaviours stubbed by a LevelStub, in an application in test mode.
class ClockScene : public ::testing::Test
{
protected:
    static constexpr int k_level = game::AllPrefsScript::k_levelBuildIndex;
    // Neither authored colour occurs in ClockTuning(), so a text that still has one has not been
    // recoloured by the clock.
    static constexpr engine::Color k_authoredTextColour = engine::Color::Hex(0x808080);
    static constexpr engine::Color k_authoredShadowColour = engine::Color::Hex(0x404040);

    ClockScene()
    {
        stub.readGame = [this]
        {
            return Prefs().game;
        };
        // Registers the builder without running it, which leaves the test time to change tuning,
        // extraBuild or victoryController before Open().
        world().scenes().Register(k_level, "Level", [this](engine::Scene& scene) { Build(scene); });
    }

    engine::World& world() { return m_app.world(); }
    engine::PreferenceStore& store() { return m_app.app().prefs(); }

    /// Creates the level scene (creation steps, no frame).
    void Open()
    {
        // Build() runs during these two calls, so settings changed afterwards no longer affect the
        // scene.
        world().scenes().LoadScene(k_level);
        world().ApplyPendingLoad();
        hub = world().FindObjectOfType<game::Scripts>(true);
        ASSERT_NE(hub, nullptr);
        // The stub answers the score and the result from the real Score and clock.
        stub.SetHub(hub);
        // Read from the hub rather than remembered by Build(), because a scene can hold two clocks
        // when extraBuild adds its own. The assertions here end Open() alone; the calling test
        // carries on after a failure.
        tm = hub->tM;
        ASSERT_NE(tm, nullptr);
    }
    // Four of these frames make one second.
    void Frames(int count) { m_app.Frames(count, k_frame); }
    game::AllPrefsScript& Prefs() { return *hub->alPrScr; }
    /// The match's goal counts.
    game::Score& Goals() { return *hub->scoreScr; }

    /// Runs frames until `done` holds; fails after `limit` frames.
    void RunUntil(const std::function<bool()>& done, int limit = 2000)
    {
        // The condition is tested before each frame, so one that already holds runs no frame at
        // all. The default limit of 2000 frames is 500 s of game time, well over the 180 s of two
        // full periods.
        for (int i = 0; i < limit && !done(); ++i)
        {
            Frames(1);
        }
        ASSERT_TRUE(done()) << "not reached within " << limit << " frames";
    }
    /// Jumps to the last two seconds of the period, as the level's test shortcuts do.
    void ShortenPeriod() { tm->time0 = 2.0f; }
    void RunToPause()
    {
        // Two seconds are eight frames of k_frame, so the pause is reached without running the
        // whole period.
        ShortenPeriod();
        RunUntil([this] { return tm->isBetweenTimes; });
    }
    /// Plays the match to its end with the given final score.
    void PlayMatch(int human, int opponents)
    {
        // Goes through exactly one pause, which fits the two periods of ClockTuning(); another
        // number of periods needs its own sequence.
        RunToPause();
        // Calls the clock directly instead of pressing secondPerButton, so no button press has to
        // be simulated.
        tm->CallBackBetweenTimesPanel();
        // The goals are written before the last period runs out, so they are in place when the
        // result is worked out. The first count is the human side's, the second the opponents'.
        Goals().score = human;
        Goals().score1 = opponents;
        ShortenPeriod();
        // The count is never reset, so a second match in the same test would find this condition
        // already true and return at once.
        RunUntil([this] { return stub.menuResult > 0; });
    }
    /// Plays of the audio source on the object `name` so far.
    int Plays(const std::string& name)
    {
        int count = 0;
        for (const engine::AudioPlayRecord& record : m_app.app().audio().History())
        {
            // Matches the name of the object that played, not of the clip, over the whole history
            // of the application.
            count += record.object == name ? 1 : 0;
        }
        return count;
    }

    /// Set before Open() to change what the scene is built with.
    game::TimeManagerTuning tuning = ClockTuning();
    /// Adds to the scene; what it puts in the level's list is wired as the level's builder wires it.
    std::function<void(engine::Scene&, game::LevelObjects&)> extraBuild;
    /// The victory text's animation; none: the text has no animator.
    std::shared_ptr<const engine::AnimatorController> victoryController;

    LevelStub stub;
    // These pointers are null until Open() has run, and the scene owns what they point to.
    game::Scripts* hub = nullptr;
    game::TimeManager* tm = nullptr;
    engine::ui::Text* timeText = nullptr;
    engine::ui::Text* timeShadow = nullptr;
    engine::ui::Text* periodsText = nullptr;
    engine::ui::Button* secondPerButton = nullptr;
    std::vector<engine::ui::Text*> scoreTexts; ///< enemyScore, enSc1, playerScore, plSc1
    engine::GameObject* congrPanel = nullptr;
    engine::ParticleSystem* goalFirework = nullptr;
    engine::ParticleSystem* victoryFirework = nullptr;
    engine::Animator* victoryAnimator = nullptr;

private:
    engine::ui::Text& AddText(engine::Scene& scene, const std::string& name, engine::GameObject& parent)
    {
        engine::GameObject& object = scene.CreateGameObject(name);
        object.transform().SetParent(&parent.transform());
        auto& text = object.AddComponent<engine::ui::Text>();
        // A placeholder that shows whether the game has written to the text since.
        text.SetText("-");
        return text;
    }
    engine::AudioSource& AddSound(engine::Scene& scene, const std::string& name)
    {
        // The samples are all zero, so the clip is silent. Object and clip share one name, which
        // is the one to pass to Plays().
        auto clip = std::make_shared<const engine::AudioClip>(name, 8000, 1, std::vector<float>(80, 0.0f));
        return scene.CreateGameObject(name).AddComponent<engine::AudioSource>(clip);
    }

    void Build(engine::Scene& scene)
    {
        game::LevelObjects level;
        level.prefs = &scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>();
        level.hub = &scene.CreateGameObject("Scripts").AddComponent<game::Scripts>();

        engine::GameObject& main = scene.CreateGameObject("MainCanvas");
        stub.mainCanvas = &main.AddComponent<engine::ui::Canvas>();
        // The main canvas starts disabled while the controls canvas is left as created, so
        // switching either one is visible to a test.
        stub.mainCanvas->SetEnabled(false);
        engine::GameObject& controls = scene.CreateGameObject("ControlsCanvas");
        stub.controlsCanvas = &controls.AddComponent<engine::ui::Canvas>();

        timeText = &AddText(scene, "TimeText", main);
        timeText->SetColor(k_authoredTextColour);
        timeShadow = &AddText(scene, "TimeShadow", main);
        timeShadow->SetColor(k_authoredShadowColour);
        periodsText = &AddText(scene, "PeriodsText", main);

        engine::GameObject& panel = scene.CreateGameObject("SecondTimePanel");
        panel.transform().SetParent(&main.transform());
        // The panel's animator knows the single trigger "back", which leads to a state of one
        // second with no events.
        stub.betweenPanel = &panel.AddComponent<engine::Animator>(TriggerStates({"back"}));
        stub.betweenText = &AddText(scene, "SecondTimeText", panel);
        // An unusual starting alpha, so a later change to the text's transparency can be noticed.
        stub.betweenText->SetAlpha(0.25f);
        engine::GameObject& button = scene.CreateGameObject("SecondPerButton");
        button.transform().SetParent(&panel.transform());
        button.AddComponent<engine::ui::Image>();
        secondPerButton = &button.AddComponent<engine::ui::Button>();
        // Hidden once its children are in place; the pause panel starts the match inactive.
        panel.SetActive(false);

        engine::GameObject& resultMenu = scene.CreateGameObject("ResultMenu");
        resultMenu.transform().SetParent(&main.transform());
        stub.resultMenu = &resultMenu;
        stub.victoryText = &AddText(scene, "VictoryText", resultMenu);
        // Without a controller set before Open(), the text gets no animator and victoryAnimator
        // stays null.
        if (victoryController)
        {
            victoryAnimator =
                &stub.victoryText->gameObject().AddComponent<engine::Animator>(victoryController);
        }
        stub.victoryAnim = &stub.victoryText->gameObject().AddComponent<game::Anim_VictoryText>();
        stub.victoryAnim->links = &stub;
        stub.resultText = &AddText(scene, "ResultText", resultMenu);
        engine::GameObject& restart = scene.CreateGameObject("RestartButton");
        restart.transform().SetParent(&resultMenu.transform());
        stub.restartButton = &restart;
        resultMenu.SetActive(false);

        auto& score = scene.CreateGameObject("Score").AddComponent<game::Score>();
        score.enemyScore = &AddText(scene, "EnemyScore", main);
        score.enSc1 = &AddText(scene, "EnSc1", main);
        score.playerScore = &AddText(scene, "PlayerScore", main);
        score.plSc1 = &AddText(scene, "PlSc1", main);
        // Tests index this list, so the order must stay: 0 and 1 are the enemy's texts, 2 and 3
        // the player's.
        scoreTexts = {score.enemyScore, score.enSc1, score.playerScore, score.plSc1};
        level.hud.score = &score;

        engine::GameObject& congrObject = scene.CreateGameObject("CongradulationsPanel");
        auto& congr = congrObject.AddComponent<game::CongradulationsPanel>();
        congr.links = &stub;
        congrPanel = &scene.CreateGameObject("CongrPanel");
        congr.congrPanel = congrPanel;
        congr.scoreText = &AddText(scene, "CongrScore", congrObject);
        level.overlay.congratulations = &congr;

        auto& fireworks = scene.CreateGameObject("Fireworks").AddComponent<game::FireworkScript>();
        // The order of the names matters: entry 0 is taken below as the goal effect and entry 1 as
        // the victory effect.
        for (const char* name : {"GoalFirework", "VictoryFirework"})
        {
            auto& effect = scene.CreateGameObject(name).AddComponent<engine::ParticleSystem>();
            // With play on awake off, an effect does not start by itself, so one found playing was
            // started by the game.
            effect.playOnAwake = false;
            effect.maxParticles = 40;
            fireworks.partSyst_Fireworks.push_back(&effect);
        }
        goalFirework = fireworks.partSyst_Fireworks[0];
        victoryFirework = fireworks.partSyst_Fireworks[1];
        level.hud.fireworks = &fireworks;
        level.overlay.victoryAnimation = stub.victoryAnim;

        stub.tick = &AddSound(scene, "Tick");
        stub.longWhistle = &AddSound(scene, "LongWhistle");

        // Runs before the fixture's clock is stored and before the wiring, so whatever the test
        // puts into the level's list, a clock included, is respected by the steps below.
        if (extraBuild)
        {
            extraBuild(scene, level);
        }

        // The tuning is passed in as the clock is created, so it has to be final before Open().
        auto& clock = scene.CreateGameObject("TimeManager")
                          .AddComponent<game::TimeManager>(game::TimeManager::Setup{tuning});
        clock.timeText = timeText;
        clock.timeTextShadow = timeShadow;
        clock.periodsText = periodsText;
        clock.secondPerButton = secondPerButton;
        clock.links = &stub;
        // A clock the test added stands in the level's place.
        if (!level.hud.clock)
        {
            level.hud.clock = &clock;
        }
        // Must stay last: the wiring works from the list, so each entry has to be filled in first.
        game::WireLevel(level);
    }

    // Declared last and so destroyed first: the application and its scene objects, which hold
    // pointers to the stub, are gone before the stub is.
    testing_support::TestApp m_app;
};

} // namespace clock_test
