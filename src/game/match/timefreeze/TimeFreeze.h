#pragma once

#include "engine/core/Behaviour.h"
#include "game/content/MatchTuning.h"

#include <memory>

namespace engine
{
class AudioSource;
class GameObject;
struct Image;
namespace ui
{
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

/// What slow motion reads of the level beyond its own objects.
class TimeFreezeLinks
{
public:
    virtual ~TimeFreezeLinks() = default;
    /// The time scale the pause keeps (`currTimeScale` of the menu flow) while the game stands still.
    virtual float PausedTimeScale() const = 0;
    /// The opacity (0 to 1) of the level's buttons.
    virtual float ButtonOpacity() const = 0;
    /// The progress store's `upgrSlowdown`, and whether the preference "UnlimFreeze" is non-zero.
    virtual int SlowdownLevel() const = 0;
    virtual bool UnlimitedFreeze() const = 0;
};

/// The slow-motion button: while on, the game runs at `frTimeScale` with the physics step shortened
/// in proportion, so that the steps per real second stay the same. Each match grants a budget of
/// real seconds (the base plus one per slowdown upgrade level), spent in as many pieces as the player
/// likes; when it is spent the button retires until GetAdditionalFreeze. Every reference of Setup is
/// required except `obj_getSlowdownButton`.
class TimeFreeze final : public engine::Behaviour
{
public:
    /// s, the physics step outside slow motion.
    static constexpr float k_normalStep = 0.01f;

    struct Setup
    {
        TimeFreezeTuning tuning;
        std::shared_ptr<TimeFreezeLinks> links;
        engine::ui::Text* text_FreezeTime = nullptr;
        engine::GameObject* obj_TimeFreezeButton = nullptr;
        engine::ui::Image* sprRend_TimFrButton = nullptr;
        engine::GameObject* obj_getSlowdownButton = nullptr;
        std::shared_ptr<const engine::Image> spr_TimFr_0;
        std::shared_ptr<const engine::Image> spr_TimFr_1;
        engine::AudioSource* timeSlow_In = nullptr;
        engine::AudioSource* timeSlow_Out = nullptr;
        /// Optional: a cool tint over the game, shown while slow motion is on.
        engine::ui::Image* slowTint = nullptr;
    };

    /// Throws std::invalid_argument naming the first missing reference.
    explicit TimeFreeze(Setup setup);

    /// The budget in game seconds, unlimited or one use, and the text.
    void Awake() override;
    void Update() override;
    /// Leaves the physics step as it was before slow motion.
    void OnDestroy() override;

    /// The button: starts slow motion when off, stops it when on.
    void TimeFreeze_StartOrStop();
    void TimeFreeze_Start();
    void TimeFreeze_Stop();
    /// Adds `addFreezeTime` game seconds to the budget and revives a retired button.
    void GetAdditionalFreeze(float addFreezeTime);
    void EnableUnlimitedFreeze();
    void DisableTimeFreezeControls();
    void EnableTimeFreezeControls();

    /// The remaining budget as the text shows it: real seconds, one decimal, then "s".
    static std::string BudgetText(float realSeconds);

    float freezeTime = 0.0f;
    float frTimeScale = 1.0f;
    engine::ui::Text* text_FreezeTime = nullptr;
    engine::GameObject* obj_getSlowdownButton = nullptr;
    engine::GameObject* obj_TimeFreezeButton = nullptr;
    engine::ui::Image* sprRend_TimFrButton = nullptr;
    std::shared_ptr<const engine::Image> spr_TimFr_0;
    std::shared_ptr<const engine::Image> spr_TimFr_1;
    bool isHandleUnlim = false;
    bool isFreeze = false;
    bool timFr = false;
    int freezeCount = 1;
    bool isNoFreezes = false;
    bool isStopFreezeTime = false;
    bool isTextDisabled = false;
    int shownTenths = -1;

private:
    void ShowText(float realSeconds);
    void SetTextVisible(bool visible);

    Setup m_setup;
};

} // namespace game
