/*
 * Checks that each Init raises Initialize again, and that Initialized turns true only after the
 * first raise's handlers have run.
 */
#include "base/BehaviourInitBase.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace
{
class Panel : public framework::BehaviourInitBase
{
};
} // namespace

TEST(BehaviourInitBaseTest, EveryInitRaisesAndTheFirstHandlerRunStillSeesFalse)
{
    engine::World world(1);
    auto& panel = world.CreateGameObject("panel").AddComponent<Panel>();
    std::vector<bool> seen;
    panel.Initialize().Subscribe([&] { seen.push_back(panel.Initialized()); });

    panel.Init();
    panel.Init();

    // The second raise sees the true left by the first Init.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(panel.Initialized());
}
