/*
 * Counts physics steps to turn held or repeated jump requests into single take-offs with a fixed
 * minimum spacing.
 */
#include "game/match/opponent/JumpLatch.h"

namespace game
{

bool JumpLatch::Step(bool& jump, bool grounded)
{
    if (jump)
    {
        jump = false;
        if (offGroundTimer == 0)
        {
            isOffGround = true;
        }
    }
    if (isOffGround)
    {
        const int t = offGroundTimer;
        if (t == 0)
        {
            isRealJump = true;
        }
        else if (t < k_period - 1)
        {
            isRealJump = false;
        }
        else
        {
            // Opened on step 1, the latch reads 9 here on step 10 and closes, so step 11 can open
            // it.
            offGroundTimer = 0;
            isOffGround = false;
        }
        if (isOffGround)
        {
            ++offGroundTimer;
        }
    }
    return isRealJump && grounded;
}

} // namespace game
