#pragma once

#include "game/match/bonus/BonusLinks.h"
#include "game/match/timefreeze/TimeFreeze.h"

namespace engine
{
class CircleCollider2D;
class HingeJoint2D;
class LineRenderer;
class PhysicsWorld;
class PreferenceStore;
class Rigidbody2D;
} // namespace engine

namespace game
{

class AllPrefsScript;
class BallScript;
class Enemy;
class GameManager;
class JumpScript;
class LevelAudioScript;
class Objects_Level;
class PlayerMovement;
class TimeManager;

/// One head as the bonuses change it: its controller's fields are reached through the owner.
struct BonusHead
{
    engine::Rigidbody2D* body = nullptr;
    engine::CircleCollider2D* circle = nullptr;
    engine::Rigidbody2D* legBody = nullptr;
    engine::HingeJoint2D* legJoint = nullptr;
};

/// The bonus manager's links over the level's real behaviours, as the level builder made them.
/// Every reference but the second opponent is required; a missing one throws
/// std::invalid_argument at construction, naming it.
class LevelBonusLinks final : public BonusLinks
{
public:
    struct Parts
    {
        const engine::PhysicsWorld* physics = nullptr;
        PlayerMovement* player = nullptr;
        BonusHead playerHead;
        Enemy* enemy = nullptr;
        BonusHead enemyHead;
        Enemy* enemy1 = nullptr;
        engine::Rigidbody2D* enemy1Body = nullptr;
        JumpScript* jumpScript = nullptr;
        BallScript* ball = nullptr;
        engine::LineRenderer* trail = nullptr;
        const TimeManager* clock = nullptr;
        LevelAudioScript* audio = nullptr;
        const AllPrefsScript* progress = nullptr;
    };

    explicit LevelBonusLinks(Parts parts);

    engine::Transform& Head(bool player) override;
    void SetHeadScale(bool player, engine::Vec2 scale) override;
    bool HeadFreeAt(bool player, engine::Vec2 scale) const override;
    float MaxSpeed(bool player) const override;
    void SetPlayerMaxSpeed(float speed) override;
    void SetEnemyMaxSpeed(int num, float speed) override;
    void SetOverHeadTorque(bool player, float torque) override;
    void SetEnemyKickReach(float reach) override;
    void SetEnemyStruck(bool struck) override;
    engine::Transform& Ball() override;
    void SetBallScale(engine::Vec2 scale) override;
    void SetBallKind(int kind) override;
    void SetTrailStartWidth(float width) override;
    bool BallFreeAt(engine::Vec2 scale) const override;
    int MatchPeriods() const override;
    float ClockTime() const override;
    bool RandomGame() const override;
    int ShieldLevel() const override;
    int GameIndex() const override;
    void PlayBonusTaken() override;
    void PlayBonusBlocked() override;
    void PlayLightning() override;

private:
    const BonusHead& HeadParts(bool player) const { return player ? m_parts.playerHead : m_parts.enemyHead; }
    Parts m_parts;
};

/// Slow motion's links over the menu flow controller and the level controller.
class LevelTimeFreezeLinks final : public TimeFreezeLinks
{
public:
    /// All required; throws std::invalid_argument naming a missing one.
    LevelTimeFreezeLinks(const GameManager* flow, const Objects_Level* level, const AllPrefsScript* progress,
                         const engine::PreferenceStore* store);
    float PausedTimeScale() const override;
    float ButtonOpacity() const override;
    int SlowdownLevel() const override;
    bool UnlimitedFreeze() const override;

private:
    const GameManager* m_flow;
    const Objects_Level* m_level;
    const AllPrefsScript* m_progress;
    const engine::PreferenceStore* m_store;
};

} // namespace game
