#pragma once

namespace game
{

/// The jump latch of a computer head: a take-off at most once per k_period physics steps. A
/// pending request is used up on the next step; it opens the latch only while the latch is
/// closed, and the head takes off on that step if it is grounded. Requests while the latch is open,
/// and a request made in the air, are dropped.
struct JumpLatch
{
    /// Physics steps from one opening of the latch to the next possible one.
    static constexpr int k_period = 10;

    /// One physics step: consumes `jump`; true when the head takes off in this step (`grounded`
    /// and the latch opened in it).
    bool Step(bool& jump, bool grounded);

    bool isOffGround = false;
    /// Steps since the latch opened; 0 while closed.
    int offGroundTimer = 0;
    /// Set on the step the latch opens, cleared on the next.
    bool isRealJump = false;
};

} // namespace game
