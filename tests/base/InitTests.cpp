/*
 * Contrasts two orders of initialization. InitBase sets its flag before raising the event, while
 * InitState::RaiseThenSet raises first and sets the flag afterwards. Handlers record what
 * Initialized returns during the raise, and throwing handlers show which state an interrupted call
 * leaves behind.
 */
#include "base/InitBase.h"
#include "base/InitState.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace framework::testing
{
namespace
{

// Makes RaiseInitialization callable from the tests.
class Service : public InitBase
{
public:
    using InitBase::RaiseInitialization;
};

TEST(InitBaseTest, InitTwiceRaisesOnceAndHandlersSeeInitialized)
{
    Service service;
    std::vector<bool> seen;
    service.Initialize().Subscribe([&] { seen.push_back(service.Initialized()); });
    EXPECT_FALSE(service.Initialized());

    IInit& contract = service;
    contract.Init();
    contract.Init();

    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(service.Initialized());
}

TEST(InitBaseTest, ThrowingHandlerLeavesTheServiceInitializedForGood)
{
    Service service;
    int later = 0;
    service.Initialize().Subscribe([] { throw std::runtime_error("handler failed"); });
    service.Initialize().Subscribe([&] { ++later; });

    EXPECT_THROW(service.Init(), std::runtime_error);
    EXPECT_TRUE(service.Initialized());
    // The flag was set before the handler threw, so this call returns without raising and the
    // second handler never gets its turn.
    EXPECT_NO_THROW(service.Init());
    EXPECT_EQ(later, 0);
}

TEST(InitBaseTest, RaiseInitializationRaisesOnEveryCall)
{
    Service service;
    int raised = 0;
    service.Initialize().Subscribe([&] { ++raised; });

    service.Init();
    service.RaiseInitialization();
    service.RaiseInitialization();

    // One raise comes from Init and two from the direct calls, which ignore the flag.
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(service.Initialized());

    Service fresh;
    // A direct raise sets the flag even without an earlier Init.
    fresh.RaiseInitialization();
    EXPECT_TRUE(fresh.Initialized());
}

// The scene-behaviour order: raise first, then set the flag, on every call.
TEST(InitStateTest, RaiseThenSetRaisesEveryTimeAndTheFirstRunSeesNotInitialized)
{
    InitState state;
    std::vector<bool> seen;
    state.Initialize().Subscribe([&] { seen.push_back(state.Initialized()); });

    state.RaiseThenSet();
    state.RaiseThenSet();

    // The second run sees true because the first call set the flag after its raise.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(state.Initialized());
}

TEST(InitStateTest, ThrowingHandlerBeforeTheFlagLeavesItUnset)
{
    InitState state;
    state.Initialize().Subscribe([] { throw std::runtime_error("handler failed"); });

    // The exception leaves before the flag is assigned, unlike in InitBase.
    EXPECT_THROW(state.RaiseThenSet(), std::runtime_error);
    EXPECT_FALSE(state.Initialized());
}

} // namespace
} // namespace framework::testing
