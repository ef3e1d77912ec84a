/*
 * Bends the ball's flight by rewriting its body's gravity scale from speed and spin, and records
 * its recent positions for the trail. Awake takes the body's gravity scale as the base that Update
 * builds on, so the body needs its scale set before then. The starting kind and later switches
 * share ApplyKind, whose erratic-flight flag decides how Update computes the curve. The trail
 * advances in fixed steps, and its colours follow the match phase.
 */
#include "game/match/ball/BallScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallLinks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace game
{

BallScript::BallScript(Setup setup)
    : _currBonBall(setup.startKind), m_tuning(setup.tuning ? *setup.tuning : NoMatchTuning().ballScript),
      m_restart(setup.restart ? *setup.restart : NoMatchTuning().playerMovement)
{
    minGravity = m_tuning.minGravity;
    maxGravity = m_tuning.maxGravity;
    for (std::size_t i = 0; i < m_tuning._bonusBalls.size(); ++i)
    {
        BonusBallEntry entry;
        // Assigns just the tuning part of the entry; the picture comes separately, since the
        // sprite list may be shorter than the kinds.
        static_cast<BonusBall&>(entry) = m_tuning._bonusBalls[i];
        if (i < setup.sprites.size())
        {
            entry._spr = std::move(setup.sprites[i]);
        }
        _bonusBalls.push_back(std::move(entry));
    }
}

void BallScript::Awake()
{
    engine::GameObject& self = gameObject();
    if (!_rb)
    {
        _rb = self.GetComponent<engine::Rigidbody2D>();
    }
    if (!_col)
    {
        _col = self.GetComponent<engine::CircleCollider2D>();
    }
    if (!_colRugby)
    {
        _colRugby = self.GetComponent<engine::PolygonCollider2D>();
    }
    if (!sprRend_Ball)
    {
        sprRend_Ball = self.GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    if (!_rb)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "BallScript on \"" + self.Name() +
                                            "\" has no Rigidbody2D: add one to the ball's object or set _rb");
        // Without a body, the trail and the starting kind are not set up either.
        return;
    }
    // Must be read before Update first overwrites the scale, or a curved value would become the
    // base.
    stGrav = _rb->GravityScale();

    const engine::Vec2 position = transform().Position();
    tailPoints.fill(position);
    if (lineRend)
    {
        lineRend->points.assign(k_tailLength, position);
        SetTailColours(m_tuning.stCol, m_tuning.endCol);
    }
    // The kind's value doubles as its index, so the tuning has to list the kinds in enum order.
    // This path does not write the ground detector's air drag, unlike SetBonusBall.
    const auto start = static_cast<std::size_t>(_currBonBall);
    if (start < _bonusBalls.size())
    {
        ApplyKind(_bonusBalls[start]);
    }
}

void BallScript::Update()
{
    if (!_rb)
    {
        return;
    }
    const engine::Vec2 v = _rb->Velocity();
    // Clockwise spin is positive here: top spin of a ball flying right makes it dip.
    const float omega = -_rb->AngularVelocity();
    // The speed below is absolute, so the flight direction has to come back in as a sign.
    const float sign = v.x >= 0.0f ? 1.0f : -1.0f;
    const float s = std::abs(v.x);

    randTim += time().DeltaTime();
    if (randTim > m_tuning.randPeriod)
    {
        // Redrawn once per randPeriod rather than per frame, so an erratic ball holds one curve
        // for a while. After a kind switch the old coefficient stays until the next redraw.
        randCoeff = isRandTraectory ? world().random().Range(0.0f, m_tuning.randCoeffMax) : 1.0f;
        randTim = 0.0f;
    }

    // Caps the cubed term alone; the minV test below still sees the real speed.
    const float sCapped = std::min(s, m_tuning.maxV);
    // With stGrav 1, rotV 100, omega 100, a speed of 10 (under maxV) and randCoeff 1, the added
    // term is 100 * 100 * 1000 * 1e-8 = 0.1. Flying right gives 1.1 and the ball dips; flying left
    // with the same spin gives 0.9.
    float gravity =
        stGrav + m_tuning.rotV * (omega * (sCapped * sCapped * sCapped * sign * randCoeff)) * k_curveUnit;
    if (isRandTraectory)
    {
        minGravity = m_tuning.minGravityClown;
    }
    else
    {
        // A slow ball drops the curve and falls with its base gravity. The erratic kind skips this
        // test, so it curves at low speed too.
        if (s < m_tuning.minV)
        {
            gravity = stGrav;
        }
        minGravity = m_tuning.minGravity;
    }
    maxGravity = m_tuning.maxGravity;
    // The base gravity is clamped as well. Both tuned minimums must not exceed maxGravity, because
    // std::clamp is undefined for a reversed range.
    _rb->SetGravityScale(std::clamp(gravity, minGravity, maxGravity));
}

void BallScript::FixedUpdate()
{
    const ball_links::MatchPhase phase = ball_links::ReadMatchPhase(scr);
    if (!phase.startGame)
    {
        return;
    }
    ++m_stepCount;
    // A tailPeriod of 3 samples on steps 3, 6 and 9; the max keeps a zero period from dividing by
    // zero.
    if (m_stepCount % std::max(1, m_tuning.tailPeriod) == 0)
    {
        // Shifts from the oldest end, so a position is copied on before it is overwritten; the
        // other direction would spread one point over the whole trail.
        for (int k = k_tailLength - 1; k >= 1; --k)
        {
            tailPoints[k] = tailPoints[k - 1];
        }
        tailPoints[0] = transform().Position();
        if (lineRend && static_cast<int>(lineRend->points.size()) == k_tailLength)
        {
            // Point 0 keeps its place from creation; the others follow the history.
            for (int k = 1; k < k_tailLength; ++k)
            {
                lineRend->points[k] = tailPoints[k];
            }
        }
    }

    // With restartDelay2 at 3 s and tailHideLead at 0.5 s, the trail turns transparent once the
    // timer passes 2.5 s. It stays so until the restart flag drops, and the branch below then
    // restores the colours once.
    if (phase.restart && phase.restartTimer > m_restart.restartDelay2 - m_tuning.tailHideLead)
    {
        const engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
        SetTailColours(clear, clear);
        m_tailHidden = true;
    }
    else if (!phase.restart && m_tailHidden)
    {
        SetTailColours(m_tuning.stCol, m_tuning.endCol);
        m_tailHidden = false;
    }
}

void BallScript::SetBonusBall(int index)
{
    if (index < 0 || index >= static_cast<int>(_bonusBalls.size()))
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "BallScript.SetBonusBall(" + std::to_string(index) +
                                            "): no such ball kind; pass 0 to " +
                                            std::to_string(static_cast<int>(_bonusBalls.size()) - 1));
        return;
    }
    const BonusBallEntry& entry = _bonusBalls[static_cast<std::size_t>(index)];
    ball_links::SetAirDrag(scr, entry._drag);
    ApplyKind(entry);
}

// Null parts are skipped one by one, so a ball lacking a picture or an outline still gets the rest
// of its kind.
void BallScript::ApplyKind(const BonusBallEntry& entry)
{
    if (sprRend_Ball && entry._spr)
    {
        sprRend_Ball->SetTexture(entry._spr);
    }
    if (_rb)
    {
        _rb->SetMass(entry._mass);
        _rb->SetAngularDrag(entry._angDrag);
    }
    _currBonBall = entry._bonusBall;

    bool circle = true;
    switch (entry._bonusBall)
    {
    case BonusBall_0::SimpleBall:
    case BonusBall_0::BeachBall:
        isRandTraectory = false;
        break;
    case BonusBall_0::ClownBall:
        isRandTraectory = true;
        break;
    case BonusBall_0::RugbyBall:
        isRandTraectory = false;
        circle = false;
        break;
    default:
        // An unknown kind has already changed the picture, mass and angular drag, but keeps the
        // previous colliders and flight mode.
        return;
    }
    // Enable the new shape first, so the body never has no shape to carry its mass.
    if (circle)
    {
        if (_col)
        {
            _col->SetEnabled(true);
        }
        if (_colRugby)
        {
            _colRugby->SetEnabled(false);
        }
    }
    else
    {
        if (_colRugby)
        {
            _colRugby->SetEnabled(true);
        }
        if (_col)
        {
            _col->SetEnabled(false);
        }
    }
}

void BallScript::SetTailColours(engine::Color start, engine::Color end)
{
    if (lineRend)
    {
        lineRend->startColor = start;
        lineRend->endColor = end;
    }
}

} // namespace game
