#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"
#include "game/match/bonus/BonusType.h"

#include <array>
#include <memory>

namespace engine
{
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game
{

class BonusLinks;
class BonusPulse;
class LighteningScript;

/// The level's bonus pickups: spawns them one by one at free spots the probe finds, runs the
/// effect of a pickup the ball takes (ball, head and goal sizes, ball kinds, lightning, the video
/// bonus), counts each effect down and undoes it, and times the lightning bolt. Effect operations
/// take a step code: 0 ends the effect, 1 and 2 start it, negative codes are blocked pickups or
/// ball kinds. Must be created after the heads, whose sizes and speeds it saves. Main thread only.
class BonusObjManager final : public engine::Behaviour
{
public:
    /// Effect sizes: a big ball or head is 1.5 times its saved size; a small ball 1/1.5 of it and
    /// a small head 1/1.3.
    static constexpr float k_bigFactor = 1.5f;
    static constexpr float k_smallBallFactor = 1.5f;
    static constexpr float k_smallHeadFactor = 1.3f;
    /// s after the lightning starts at which the bolt shows.
    static constexpr float k_boltDelay = 0.05f;

    /// Everything the manager is wired to; the builder fills it. Every reference is required.
    struct Setup
    {
        BonusObjManagerTuning tuning;
        /// Corners of the spawn rectangle (`leftDownBonusTr`, `rightUpBonusTr`), m.
        engine::Vec2 leftDown;
        engine::Vec2 rightUp;
        /// Shared with the pickups and the probe.
        std::shared_ptr<BonusLinks> links;
        engine::Transform* searchForPosTr = nullptr;
        /// The pickups and their pulses, in kind order.
        std::array<engine::Transform*, k_bonusKindCount> bonusTrs{};
        std::array<BonusPulse*, k_bonusKindCount> anim_Bonuses{};
        /// The two goals' roots (the human's on the right, the opponents' on the left).
        engine::Transform* plGatTr = nullptr;
        engine::Transform* enGatTr = nullptr;
        engine::SpriteRenderer* spr_PlayerMolnia = nullptr;
        engine::SpriteRenderer* spr_EnemyMolnia = nullptr;
        LighteningScript* molnia = nullptr;
    };

    /// Throws std::invalid_argument naming the first missing reference.
    explicit BonusObjManager(Setup setup);

    /// Creation: all kinds parked and available, pulses off, parking places, sizes and speeds saved.
    void Awake() override;
    /// Spawning, the probe, the effect timers and the lightning bolt's timing.
    void Update() override;

    // Effect operations (see the class comment for the step codes).
    void BallBig(int step);
    void PlayerBig(int step);
    void EnemyBig(int step);
    void PlayerGatesBig(int step);
    void EnemyGatesBig(int step);
    void PlayerSpeedUp(int step);
    void EnemySpeedUp(int step);
    void WatchVideo(int step);
    /// Puts pickup `kind` at the probe's position.
    void SetBonusPosition(int kind);

    /// The kind the spawn draw picks for a uniform `r` in [0, 1] among the kinds available now
    /// (parked, and not the video bonus in the last period or while one is pending); -1 when none.
    /// Every available kind is equally likely.
    int DrawKind(float r) const;

    /// The links the pickups reach the level through.
    BonusLinks& Links() const { return *m_links; }
    /// Pickups the ball took since creation, and how many of them a shield blocked.
    int TakenCount() const { return m_taken; }
    int BlockedCount() const { return m_blocked; }
    /// Called by a pickup when the ball took it.
    void CountPickup(bool blocked);

    // Scene values.
    int maxBonSameTime = 0;
    float bonExistTime = 0.0f;
    float instDeltaT = 0.0f;
    engine::Transform* searchForPosTr = nullptr;
    float ballLineWidthNorm = 0.0f;
    float ballLineWidthBig = 0.0f;
    float ballLineWidthSmall = 0.0f;
    float kickOverHeadTorque_Norm = 0.0f;
    float kickOverHeadTorque_Big = 0.0f;
    float kickOverHeadTorque_Small = 0.0f;
    float whenKick_State_1_Norm = 0.0f;
    float whenKick_State_1_Big = 0.0f;
    float whenKick_State_1_Small = 0.0f;
    engine::Vec2 plGatPosNorm, plGatScaleNorm, plGatPosBig, plGatScaleBig, plGatPosSmall, plGatScaleSmall;
    engine::Vec2 enGatPosNorm, enGatScaleNorm, enGatPosBig, enGatScaleBig, enGatPosSmall, enGatScaleSmall;
    /// 1: parked and available; 0: on the pitch (the video bonus stays 0 once taken).
    std::array<int, k_bonusKindCount> bonStat{};
    std::array<engine::Transform*, k_bonusKindCount> bonusTrs{};
    std::array<BonusPulse*, k_bonusKindCount> anim_Bonuses{};
    engine::Transform* plGatTr = nullptr;
    engine::Transform* enGatTr = nullptr;
    engine::SpriteRenderer* spr_PlayerMolnia = nullptr;
    engine::SpriteRenderer* spr_EnemyMolnia = nullptr;
    LighteningScript* molnia = nullptr;
    float molnia_TimeLength = 0.0f;

    // State.
    float tim = 0.0f;
    std::array<engine::Vec2, k_bonusKindCount> startBonTrs{};
    bool isSearchObjReady = false;
    int isBallBig = 0;
    int isPlayerBig = 0;
    int isEnemyBig = 0;
    int isPlayerGatesBig = 0;
    int isEnemyGatesBig = 0;
    int isPlayerFast = 0;
    int isEnemyFast = 0;
    float timBallBig = 0.0f;
    float timPlBig = 0.0f;
    float timEnBig = 0.0f;
    float timPlGatBig = 0.0f;
    float timEnGatBig = 0.0f;
    float timPlSpeed = 0.0f;
    float timEnSpeed = 0.0f;
    engine::Vec2 ballScale0;
    engine::Vec2 plScale0;
    engine::Vec2 enScale0;
    float plSpeed_0 = 0.0f;
    float enSpeed_0 = 0.0f;
    bool isMolnia = false;
    float molniaTim = 0.0f;
    bool isWatchVideoInPause = false;

private:
    void Spawn();
    void MoveProbe();
    void Timers(float dt);
    void BoltTiming(float dt);
    void Park(int kind);
    void Pulse(int kind, bool on);
    void SetGoal(engine::Transform* goal, engine::Vec2 position, engine::Vec2 scale);

    engine::Vec2 m_leftDown;
    engine::Vec2 m_rightUp;
    std::shared_ptr<BonusLinks> m_links;
    int m_taken = 0;
    int m_blocked = 0;
};

} // namespace game
