#include "game/match/clock/ClockLinks.h"

#include "game/match/Scripts.h"
#include "game/match/player/PlayerMovement.h"

namespace game
{

bool ClockLinks::MatchStarted() const
{
    return m_hub && m_hub->pMov && m_hub->pMov->startGame;
}

void ClockLinks::RestartPositions()
{
    if (m_hub && m_hub->pMov)
    {
        m_hub->pMov->restart = true;
    }
}

engine::ui::Text* ClockLinks::MoneyPopupText() const
{
    return m_hub && m_hub->pMov ? m_hub->pMov->text_Money : nullptr;
}

engine::ui::Text* ClockLinks::BankText() const
{
    return m_hub && m_hub->pMov ? m_hub->pMov->text_Bank : nullptr;
}

} // namespace game
