/*
 * Gives the bonus and time-freeze code its access to the level's objects. Most calls simply read
 * or write a field of the object concerned, with no copy kept, so a getter returns the value of
 * the moment. Resizing a head or the ball takes more: the growth is worked out first, the space
 * around is tested in the physics world, and the body may be raised before the new scale is set.
 * The constructors check the required pointers once and the methods then use them unchecked, so
 * the objects must outlive these links.
 */
#include "game/match/bonus/LevelBonusLinks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/LineRenderer.h"
#include "game/match/audio/LevelAudioScript.h"
#include "game/match/ball/BallScript.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/opponent/JumpScript.h"
#include "game/match/player/PlayerMovement.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace game
{

namespace
{
template <class T> void Require(T* link, const char* name)
{
    if (!link)
    {
        throw std::invalid_argument(std::string("the bonus manager's links need ") + name +
                                    ": hand it to LevelBonusLinks::Parts when building the level");
    }
}

void Play(engine::AudioSource* source)
{
    // A missing sound is simply silent, so the sources inside the level audio are optional.
    if (source)
    {
        source->Play();
    }
}

/// Whether a circle of `circle`'s radius at `scale` around its centre meets no solid body but
/// those of `own` and `leg`.
bool FreeAt(const engine::PhysicsWorld& physics, const engine::CircleCollider2D& circle, engine::Vec2 scale,
            const engine::Rigidbody2D* own, const engine::Rigidbody2D* leg)
{
    // The larger axis sets the radius, so an uneven scale is tested as the circle that encloses
    // it. The scale is a world scale, which is why callers multiply the present lossy scale by a
    // ratio.
    const float radius = circle.Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const engine::Vec2 centre = circle.Bounds().Center();
    // The object's own body and its leg are left out, as they would otherwise count as obstacles
    // to themselves.
    return physics.OverlapCircle(centre, radius, engine::k_allLayers, {own, leg}) == nullptr;
}
/// m a grown head is lifted beyond its growth, clear of the contact slop of what it stood on.
constexpr float k_liftClearance = 0.05f;

/// m the radius of `circle` grows by when its object's scale goes from `from` to `to`.
float Growth(const engine::CircleCollider2D& circle, engine::Vec2 from, engine::Vec2 to)
{
    // Only the ratio of the two local scales matters; it is applied to the present world radius,
    // so the scale of any parent is kept. A world radius of 0.5 going from scale 1 to 1.5 grows by
    // 0.25. Shrinking gives a negative result, and a zero starting scale gives 0 instead of a
    // division by zero.
    const float a = std::max(std::fabs(from.x), std::fabs(from.y));
    const float b = std::max(std::fabs(to.x), std::fabs(to.y));
    const engine::Vec2 lossy = circle.transform().LossyScale();
    const float now = circle.Radius() * std::max(std::fabs(lossy.x), std::fabs(lossy.y));
    return a > 0.0f ? now * (b / a - 1.0f) : 0.0f;
}
} // namespace

LevelBonusLinks::LevelBonusLinks(Parts parts) : m_parts(parts)
{
    // The second opponent and the leg joint are not checked, because SetEnemyMaxSpeed and
    // SetHeadScale skip them when null.
    Require(m_parts.physics, "the physics world (physics)");
    Require(m_parts.player, "the human's controller (player)");
    Require(m_parts.playerHead.body, "the human's head body (playerHead.body)");
    Require(m_parts.playerHead.circle, "the human's head circle (playerHead.circle)");
    Require(m_parts.enemy, "the first opponent (enemy)");
    Require(m_parts.enemyHead.body, "the first opponent's head body (enemyHead.body)");
    Require(m_parts.enemyHead.circle, "the first opponent's head circle (enemyHead.circle)");
    Require(m_parts.jumpScript, "the opponents' jump sensor (jumpScript)");
    Require(m_parts.ball, "the ball (ball)");
    Require(m_parts.trail, "the ball's trail (trail)");
    Require(m_parts.clock, "the clock (clock)");
    Require(m_parts.audio, "the level audio (audio)");
    Require(m_parts.progress, "the progress store (progress)");
}

engine::Transform& LevelBonusLinks::Head(bool player)
{
    return HeadParts(player).body->transform();
}

void LevelBonusLinks::SetHeadScale(bool player, engine::Vec2 scale)
{
    const BonusHead& head = HeadParts(player);
    engine::Transform& root = head.body->transform();
    // Must be measured before the scale is set, since Growth reads the circle's present world
    // radius. A head that shrinks or keeps its size has no positive growth and is never moved.
    const float growth = Growth(*head.circle, root.LocalScale(), scale);
    if (growth > 0.0f && !HeadFreeAt(player, scale))
    {
        // Grown in place the head would sink into the ground under it: lift it by its growth when
        // that spot is free, and leave it to the contacts otherwise.
        const engine::Vec2 lossy = head.circle->transform().LossyScale();
        // This is the radius after growing. With 0.5 growing by 0.25, a circle of 0.75 is tested
        // with its centre 0.30 higher, the clearance included.
        const float radius =
            head.circle->Radius() * std::max(std::fabs(lossy.x), std::fabs(lossy.y)) + growth;
        const float lift = growth + k_liftClearance;
        const engine::Vec2 lifted = head.circle->Bounds().Center() + engine::Vec2{0.0f, lift};
        if (!m_parts.physics->OverlapCircle(lifted, radius, engine::k_allLayers, {head.body, head.legBody}))
        {
            root.SetPosition(root.Position() + engine::Vec2{0.0f, lift});
        }
    }
    // Set after any lift, so the head takes its new size at the spot that was tested.
    root.SetLocalScale(scale);
    // The leg hangs from the head: its hinge takes the scaled anchor again.
    if (head.legJoint)
    {
        // Writing back the same anchor is not redundant, and it has to come after the new scale is
        // set.
        head.legJoint->SetAnchor(head.legJoint->Anchor());
    }
}

bool LevelBonusLinks::HeadFreeAt(bool player, engine::Vec2 scale) const
{
    const BonusHead& head = HeadParts(player);
    const engine::Vec2 now = head.body->transform().LocalScale();
    // Turns the wanted local scale into a factor on the world scale: going from local 1 to 1.5
    // under a lossy scale of 2 tests the circle at 3. The floor of 1.0e-6 keeps a head scaled to
    // zero from causing a division by zero.
    const float ratio = std::max(std::fabs(scale.x), std::fabs(scale.y)) /
                        std::max(std::max(std::fabs(now.x), std::fabs(now.y)), 1.0e-6f);
    return FreeAt(*m_parts.physics, *head.circle, head.circle->transform().LossyScale() * ratio, head.body,
                  head.legBody);
}

float LevelBonusLinks::MaxSpeed(bool player) const
{
    // The opponents' speed is read from the first one alone, although SetEnemyMaxSpeed can write
    // to either.
    return player ? m_parts.player->maxSpeed : m_parts.enemy->maxSpeed;
}

void LevelBonusLinks::SetPlayerMaxSpeed(float speed)
{
    m_parts.player->maxSpeed = speed;
}

void LevelBonusLinks::SetEnemyMaxSpeed(int num, float speed)
{
    // Number 0 is the first opponent and any other number the second; in a level without a second
    // one the call does nothing.
    if (Enemy* opponent = num == 0 ? m_parts.enemy : m_parts.enemy1)
    {
        opponent->maxSpeed = speed;
    }
}

void LevelBonusLinks::SetOverHeadTorque(bool player, float torque)
{
    if (player)
    {
        m_parts.player->kickOvHTorq_0 = torque;
    }
    else
    {
        // Reaches the first opponent only; the second keeps its own torque.
        m_parts.enemy->kickOvHTorq_0 = torque;
    }
}

void LevelBonusLinks::SetEnemyKickReach(float reach)
{
    m_parts.enemy->whenKick_State_1 = reach;
}

void LevelBonusLinks::SetEnemyStruck(bool struck)
{
    m_parts.jumpScript->isMolniya = struck;
}

engine::Transform& LevelBonusLinks::Ball()
{
    return m_parts.ball->transform();
}

void LevelBonusLinks::SetBallScale(engine::Vec2 scale)
{
    engine::Transform& root = m_parts.ball->transform();
    // A ball without a circle collider counts as not growing, so it is rescaled where it is.
    const float growth = m_parts.ball->_col ? Growth(*m_parts.ball->_col, root.LocalScale(), scale) : 0.0f;
    if (growth > 0.0f && !BallFreeAt(scale))
    {
        // Raising the ball by exactly its growth keeps the lowest point of a centred circle where
        // it was: from radius 0.2 to 0.3 the centre rises by 0.1.
        root.SetPosition(root.Position() + engine::Vec2{0.0f, growth});
    }
    root.SetLocalScale(scale);
}

void LevelBonusLinks::SetBallKind(int kind)
{
    m_parts.ball->SetBonusBall(kind);
}

void LevelBonusLinks::SetTrailStartWidth(float width)
{
    m_parts.trail->startWidth = width;
}

bool LevelBonusLinks::BallFreeAt(engine::Vec2 scale) const
{
    const engine::CircleCollider2D* circle = m_parts.ball->_col;
    // With no circle there is nothing to test, and the spot counts as free.
    if (!circle)
    {
        return true;
    }
    const engine::Vec2 now = m_parts.ball->transform().LocalScale();
    const float ratio = std::max(std::fabs(scale.x), std::fabs(scale.y)) /
                        std::max(std::max(std::fabs(now.x), std::fabs(now.y)), 1.0e-6f);
    // The ball has no leg, so its own body is the only one left out.
    return FreeAt(*m_parts.physics, *circle, circle->transform().LossyScale() * ratio, m_parts.ball->_rb,
                  nullptr);
}

int LevelBonusLinks::MatchPeriods() const
{
    return m_parts.clock->matchPeriods;
}

float LevelBonusLinks::ClockTime() const
{
    // The pickup probe reads this in each of its updates to find its sampling frames.
    return m_parts.clock->time0;
}

bool LevelBonusLinks::RandomGame() const
{
    return m_parts.progress->isRandGame != 0;
}

int LevelBonusLinks::ShieldLevel() const
{
    // A pickup reads this once, in its Awake, so a later upgrade does not change the block
    // probability of pickups already created.
    return m_parts.progress->upgrShield;
}

int LevelBonusLinks::GameIndex() const
{
    return m_parts.progress->game;
}

void LevelBonusLinks::PlayBonusTaken()
{
    Play(m_parts.audio->bonus_1);
}

void LevelBonusLinks::PlayBonusBlocked()
{
    Play(m_parts.audio->bonus_2);
}

void LevelBonusLinks::PlayLightning()
{
    Play(m_parts.audio->molniya);
}

LevelTimeFreezeLinks::LevelTimeFreezeLinks(const GameManager* flow, const Objects_Level* level,
                                           const AllPrefsScript* progress,
                                           const engine::PreferenceStore* store)
    : m_flow(flow), m_level(level), m_progress(progress), m_store(store)
{
    // The preference store is left unchecked on purpose, as UnlimitedFreeze accepts a null one.
    Require(m_flow, "the menu flow controller (flow)");
    Require(m_level, "the level controller (level)");
    Require(m_progress, "the progress store (progress)");
}

int LevelTimeFreezeLinks::SlowdownLevel() const
{
    return m_progress->upgrSlowdown;
}

bool LevelTimeFreezeLinks::UnlimitedFreeze() const
{
    // Without a store, or with the key not yet written, the answer is false; any stored value but
    // 0 turns it on.
    return m_store && m_store->GetInt(PrefKeys::k_unlimFreeze, 0) != 0;
}

float LevelTimeFreezeLinks::PausedTimeScale() const
{
    // Comes from the value the menu flow holds, not from the engine's running time scale.
    return m_flow->currTimeScale;
}

float LevelTimeFreezeLinks::ButtonOpacity() const
{
    return m_level->cap_val;
}

} // namespace game
