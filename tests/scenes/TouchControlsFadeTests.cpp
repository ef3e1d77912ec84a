/*
 * Checks that holding a key fades the level's touch buttons to zero alpha and that a pointer
 * brings them back to the opacity in `cap_val`.
 */
#include "LevelScene.h"
#include "engine/ui/Image.h"
#include "game/match/levelcontrol/Objects_Level.h"

using level_test::LevelScene;

namespace
{
class TouchControlsFadeTest : public LevelScene
{
protected:
    /// The alphas of the level's touch buttons.
    std::vector<float> Alphas()
    {
        // Collected anew on each call, because the alphas change from frame to frame.
        std::vector<float> alphas;
        for (engine::ui::Image* image : hub->objLev->im_ContrButtons)
        {
            alphas.push_back(image->GetColor().a);
        }
        return alphas;
    }
};
} // namespace

// The translucent touch buttons used to cover the grass while playing with the keyboard.
TEST_F(TouchControlsFadeTest, KeysFadeTheTouchButtonsOutAndATouchBringsThemBack)
{
    OpenAndKickOff();
    ASSERT_NE(hub->objLev, nullptr);
    const float opacity = hub->objLev->cap_val;
    ASSERT_GT(opacity, 0.0f);
    // The loops below would pass on an empty list without checking anything.
    ASSERT_FALSE(Alphas().empty());
    for (float a : Alphas())
    {
        EXPECT_FLOAT_EQ(a, opacity);
    }

    Press(engine::Key::Right);
    // 0.1 s must fall inside the fade; with the further 0.3 s the key has been held for 0.4 s, by
    // when it must be over.
    Seconds(0.1);
    for (float a : Alphas())
    {
        EXPECT_GT(a, 0.0f) << "it fades, it does not vanish at once";
        EXPECT_LT(a, opacity);
    }
    Seconds(0.3);
    Release(engine::Key::Right);
    for (float a : Alphas())
    {
        EXPECT_EQ(a, 0.0f);
    }

    input().InjectPointer(k_finger, engine::PointerPhase::Down, {640, 200});
    Seconds(0.5);
    input().InjectPointer(k_finger, engine::PointerPhase::Up, {640, 200});
    Frames(1);
    for (float a : Alphas())
    {
        EXPECT_FLOAT_EQ(a, opacity);
    }
}
