#pragma once

#include "engine/core/Behaviour.h"
#include "game/content/MatchTuning.h"
#include "game/match/opponent/JumpLatch.h"

namespace engine
{
class CircleCollider2D;
class Collider2D;
} // namespace engine

namespace game
{

class Enemy;
class Scripts;

/// The first opponent's jump sensor: a trigger zone on its head that swings to and fro between
/// `zMin` and `zMax` (its own rotation, degrees in [0, 360)) and makes the opponent jump when the
/// ball stays in it. The human's controller also raises `jump` when the two heads nearly touch.
/// Everything waits until the opening freeze is over and for a cooldown after every restart.
/// The references below are set by the scene's builder, `scr` among them; `ballColl1` is
/// looked up when left empty.
class JumpScript final : public engine::Behaviour
{
public:
    JumpScript() : JumpScript(NoMatchTuning().jumpScript) {}
    /// `tuning` must outlive the sensor.
    explicit JumpScript(const JumpScriptTuning& tuning);
    /// The sensor's tuning as the content holds it.
    const JumpScriptTuning& Tuning() const { return m_tuning; }

    void Awake() override;
    /// Frame step: the swing and the restart cooldown.
    void Update() override;
    /// Physics step: the jump latch.
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    Enemy* enAlg = nullptr;
    engine::CircleCollider2D* ballColl1 = nullptr;

    Scripts* scr = nullptr;

    /// Jump request, used up by the next physics step.
    bool jump = false;
    /// The first opponent is struck by lightning: no take-offs (set by the bonus manager).
    bool isMolniya = false;
    bool secondJump = false;
    int checkTime = 0;
    bool isRestart = false;
    float timer = 0.0f;
    /// Swing direction, +1 or -1.
    float sign = 1.0f;
    JumpLatch latch;
    bool isEnemyGrounded = false;

private:
    const JumpScriptTuning& m_tuning;
    Scripts* Hub();
    bool Working() const;
    /// The first opponent's ground flag: the second opponent's for a goalkeeper.
    bool OpponentGrounded() const;
};

} // namespace game
