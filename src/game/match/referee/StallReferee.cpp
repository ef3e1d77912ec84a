/*
 * Times how long the ball and the heads have kept to one spot and asks for a drop ball when play
 * is stuck. Update first runs down the drop text, then either restarts the timers, when out of
 * play, or advances them and tests for a still ball or wedged heads. Drop passes the request to
 * PlayerMovement, which may refuse it.
 */
#include "game/match/referee/StallReferee.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/player/PlayerMovement.h"

#include <stdexcept>
#include <string>

namespace game
{

namespace
{
template <class T> void Require(const T* link, const char* what)
{
    if (!link)
    {
        throw std::logic_error(std::string("StallReferee: no ") + what +
                               " linked; the level's builder must set it in StallReferee::Links");
    }
}
} // namespace

StallReferee::StallReferee(const RefereeTuning& tuning, const Links& links) : m_tuning(tuning), m_links(links)
{
    Require(links.player, "human's controller (player)");
    Require(links.clock, "match clock (clock)");
    Require(links.ball, "ball body (ball)");
    Require(links.head, "human's head body (head)");
    Require(links.opponentHead, "first opponent's head body (opponentHead)");
    Require(links.dropText, "drop text (dropText)");
    // Written as !(x > 0) so that a NaN is refused along with zero and negative values.
    if (!(links.headRadius > 0.0f) || !(tuning.stillRadius > 0.0f) || !(tuning.stallSeconds > 0.0f))
    {
        throw std::logic_error("StallReferee: the head radius, stillRadius and stallSeconds must be above 0");
    }
}

bool StallReferee::InPlay() const
{
    const PlayerMovement& p = *m_links.player;
    const TimeManager& clock = *m_links.clock;
    return p.startGame && !p.freezeOnStart && !p.restart && !clock.isBetweenTimes && clock.resOfGame == 0 &&
           time().TimeScale() > 0.0f;
}

void StallReferee::Track(Still& still, engine::Vec2 at, float dt) const
{
    // The anchor stays where the timing began and does not follow the object, so slow drift adds
    // up: with a radius of 0.5, steps of 0.2 one way restart the timer on the third.
    if ((at - still.anchor).Length() > m_tuning.stillRadius)
    {
        still = {at, 0.0f};
        return;
    }
    still.seconds += dt;
}

bool StallReferee::HeadsTouch(const engine::Rigidbody2D& other) const
{
    const float apart = (m_links.head->Position() - other.Position()).Length();
    // With a radius of 0.5 and a wedgeGap of 0.1, centres up to 1.1 apart count as touching.
    return apart <= 2.0f * m_links.headRadius + m_tuning.wedgeGap;
}

bool StallReferee::Wedged(const engine::Rigidbody2D& other, const Still& otherStill) const
{
    const float stall = m_tuning.stallSeconds;
    return HeadsTouch(other) && m_head.seconds >= stall && otherStill.seconds >= stall;
}

void StallReferee::Update()
{
    const float dt = time().DeltaTime();
    // Runs before the in-play test, so the text's time also runs down while play is stopped.
    if (m_textLeft > 0.0f)
    {
        m_textLeft -= dt;
        if (m_textLeft <= 0.0f)
        {
            m_links.dropText->SetActive(false);
        }
    }
    const engine::Rigidbody2D* second = m_links.secondOpponentHead;
    const bool withSecond = second && second->gameObject().ActiveInHierarchy();
    if (!InPlay())
    {
        // Restarting the timers here keeps time spent out of play from counting as a stall.
        m_ball = {m_links.ball->Position(), 0.0f};
        m_head = {m_links.head->Position(), 0.0f};
        m_opponent = {m_links.opponentHead->Position(), 0.0f};
        m_secondOpponent = {withSecond ? second->Position() : engine::Vec2{}, 0.0f};
        return;
    }
    Track(m_ball, m_links.ball->Position(), dt);
    Track(m_head, m_links.head->Position(), dt);
    Track(m_opponent, m_links.opponentHead->Position(), dt);
    if (withSecond)
    {
        Track(m_secondOpponent, second->Position(), dt);
    }
    const bool wedged =
        Wedged(*m_links.opponentHead, m_opponent) || (withSecond && Wedged(*second, m_secondOpponent));
    if (m_ball.seconds >= m_tuning.stallSeconds || wedged)
    {
        Drop();
    }
}

void StallReferee::Drop()
{
    // A refusal leaves the timers as they are, so the request is made again on the next frame for
    // as long as the stall lasts.
    if (!m_links.player->RefereeDrop())
    {
        return;
    }
    ++m_drops;
    m_links.dropText->SetActive(true);
    m_textLeft = m_tuning.dropTextSeconds;
}

} // namespace game
