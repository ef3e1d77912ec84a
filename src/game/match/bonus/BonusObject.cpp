/*
 * Turns the ball's contact with a pickup into one effect call on the bonus manager, and swells the
 * picture of a pickup while its pulse is enabled. Awake derives the two block probabilities, the
 * trigger draws one random number, and Take compares that draw with the probability of the side
 * whose shield guards against the kind. The outcome travels to the manager as a step code, so the
 * codes here and the manager's handlers must change together. Awake has to run before the first
 * contact, since both probabilities are 0 until then.
 */
#include "game/match/bonus/BonusObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/match/bonus/BonusLinks.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/bonus/BonusType.h"
#include "game/match/timefreeze/Anim_Shield.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace game
{

namespace
{
constexpr float k_randomGamePorog = 0.5f;
constexpr float k_shieldPerLevel = 5.0f / 100.0f;
constexpr float k_shieldPerGame = 10.0f / 100.0f;

template <class T> T* Require(T* link, const char* name)
{
    if (!link)
    {
        throw std::invalid_argument(std::string("BonusObject needs ") + name +
                                    ": the level builder must hand it through BonusObject::Setup");
    }
    return link;
}

/// Which side's shield may block a kind: 1 the human's, -1 the opponents', 0 none.
int Guard(int kind)
{
    // A side guards against what hurts it or helps its rival, and a big goal counts as a handicap
    // for its owner. Ball kinds and the video fall through to 0, so no shield can block them.
    switch (kind)
    {
    case BonusType::PlayerSmall:
    case BonusType::EnemyBig:
    case BonusType::PlayerGatesBig:
    case BonusType::EnemyGatesSmall:
    case BonusType::PlayerSpeedDown:
        return 1;
    case BonusType::PlayerBig:
    case BonusType::EnemySmall:
    case BonusType::PlayerGatesSmall:
    case BonusType::EnemyGatesBig:
    case BonusType::EnemySpeedDown:
        return -1;
    default:
        return 0;
    }
}
} // namespace

BonusObject::BonusObject(Setup setup) : m_setup(setup)
{
    Require(m_setup.manager, "the bonus manager (manager)");
    Require(m_setup.ballCircle, "the ball's circle collider (ballCircle)");
    Require(m_setup.playerShield, "the human's shield (playerShield)");
    Require(m_setup.enemyShield, "the opponent's shield (enemyShield)");
    // The kind doubles as an index into the manager's per-kind arrays, so a number outside them is
    // refused here.
    if (m_setup.kind < 0 || m_setup.kind >= k_bonusKindCount)
    {
        throw std::invalid_argument("BonusObject: kind " + std::to_string(m_setup.kind) +
                                    " is not a pickup kind (0 to 15)");
    }
    _bonusType = m_setup.kind;
}

void BonusObject::Awake()
{
    const BonusLinks& l = m_setup.manager->Links();
    if (l.RandomGame())
    {
        pl_Porog = k_randomGamePorog;
        en_Porog = k_randomGamePorog;
    }
    else
    {
        // Shield level 3 gives 0.15 and game index 4 gives 0.4. Nothing is clamped: from game
        // index 10 the value is 1 or more, which Take treats as a certain block.
        pl_Porog = static_cast<float>(l.ShieldLevel()) * k_shieldPerLevel;
        en_Porog = static_cast<float>(l.GameIndex()) * k_shieldPerGame;
    }
}

void BonusObject::OnTriggerEnter2D(engine::Collider2D& other)
{
    // Compared by address, so another collider of the ball itself is ignored too.
    if (&other != m_setup.ballCircle)
    {
        return;
    }
    Take(world().random().Value());
}

void BonusObject::Take(float r)
{
    BonusObjManager& m = *m_setup.manager;
    BonusLinks& l = m.Links();
    const int guard = Guard(_bonusType);
    // A probability of 1 or more blocks every draw and 0 none, the ends of [0, 1] included.
    const auto blocks = [r](float porog)
    {
        return porog >= 1.0f || r < porog;
    };
    // With pl_Porog at 0.15, a draw of 0.1 blocks a kind the human guards against and a draw of
    // 0.2 lets it through.
    const bool blocked = (guard == 1 && blocks(pl_Porog)) || (guard == -1 && blocks(en_Porog));
    m.CountPickup(blocked);
    if (blocked)
    {
        l.PlayBonusBlocked();
        (guard == 1 ? m_setup.playerShield : m_setup.enemyShield)->EnableShield();
    }
    // A blocked pickup comes through here as well: the manager still gets a call, with a negative
    // step.
    switch (_bonusType)
    {
    case BonusType::BallBig:
        m.BallBig(1);
        break;
    case BonusType::BallSmall:
        m.BallBig(2);
        break;
    case BonusType::PlayerBig:
        m.PlayerBig(blocked ? -2 : 1);
        break;
    case BonusType::PlayerSmall:
        m.PlayerBig(blocked ? -1 : 2);
        break;
    case BonusType::EnemyBig:
        m.EnemyBig(blocked ? -2 : 1);
        break;
    case BonusType::EnemySmall:
        m.EnemyBig(blocked ? -1 : 2);
        break;
    case BonusType::PlayerGatesBig:
        // The blocked codes are not uniform: for heads -2 is a blocked big and -1 a blocked small,
        // while for goals -1 is the big and -2 the small.
        m.PlayerGatesBig(blocked ? -1 : 1);
        break;
    case BonusType::PlayerGatesSmall:
        m.PlayerGatesBig(blocked ? -2 : 2);
        break;
    case BonusType::EnemyGatesBig:
        m.EnemyGatesBig(blocked ? -1 : 1);
        break;
    case BonusType::EnemyGatesSmall:
        m.EnemyGatesBig(blocked ? -2 : 2);
        break;
    case BonusType::PlayerSpeedDown:
        m.PlayerSpeedUp(blocked ? -1 : 2);
        break;
    case BonusType::EnemySpeedDown:
        m.EnemySpeedUp(blocked ? -1 : 2);
        break;
    case BonusType::WatchVideo:
        m.WatchVideo(0);
        break;
    default:
        // The remaining ball kinds map to negative steps in order: 13 gives -1, 14 gives -2 and 15
        // gives -3.
        m.BallBig(BonusType::BallClown - 1 - _bonusType);
        break;
    }
    // The lightning kinds sound only their strike on success.
    const bool lightning =
        _bonusType == BonusType::PlayerSpeedDown || _bonusType == BonusType::EnemySpeedDown;
    if (!blocked && !lightning)
    {
        l.PlayBonusTaken();
    }
}

BonusPulse::BonusPulse(engine::Transform* picture) : m_picture(picture)
{
    if (!m_picture)
    {
        throw std::invalid_argument("BonusPulse needs the picture it pulses");
    }
    // Saved once, so the picture must already have its resting scale when the pulse is built.
    m_scale = m_picture->LocalScale();
}

void BonusPulse::OnEnable()
{
    m_phase = 0.0f;
}

void BonusPulse::OnDisable()
{
    // Without this the picture would keep whatever size the last frame of the pulse gave it.
    m_picture->SetLocalScale(m_scale);
}

void BonusPulse::Update()
{
    constexpr float k_twoPi = 6.28318530718f;
    // The phase counts whole pulses and wraps at 1, so it stays small however long the pickup
    // waits.
    m_phase = std::fmod(m_phase + time().DeltaTime() * k_rate, 1.0f);
    // Scaled from the saved size, not the current one, so the swell cannot build up: phase 0.25
    // gives 1.12 times the size, phase 0.75 gives 0.88.
    m_picture->SetLocalScale(m_scale * (1.0f + k_swell * std::sin(k_twoPi * m_phase)));
}

} // namespace game
