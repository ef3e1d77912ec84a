/*
 * Checks that a default-built entity starts pending, with a value-initialized payload and no
 * error, and that the interface and the public fields reach the same storage.
 */
#include "base/Entity.h"

#include <gtest/gtest.h>
#include <string>

namespace framework::testing
{
namespace
{

TEST(EntityTest, NewEntityIsPendingWithTheDefaultValueAndNoError)
{
    const Entity<int> number;
    EXPECT_EQ(number.Result, EEntityResult::Pending);
    EXPECT_EQ(number.Value, 0);
    EXPECT_FALSE(number.Error.has_value());

    const Entity<std::string> text;
    EXPECT_EQ(text.Result, EEntityResult::Pending);
    EXPECT_EQ(text.Value, "");
    EXPECT_FALSE(text.Error.has_value());

    // A bool left uninitialized would be indeterminate, so this holds because the payload is
    // value-initialized.
    const Entity<bool> flag;
    EXPECT_FALSE(flag.Value);
}

TEST(EntityTest, InterfaceReadsAndWritesTheSameFields)
{
    Entity<std::string> entity;
    // The reference aliases the entity, so each side can write and the other read back.
    IEntity<std::string>& view = entity;

    view.SetValue("granted");
    EXPECT_EQ(entity.Value, "granted");

    entity.Value = "denied";
    entity.Result = EEntityResult::Fail;
    EXPECT_EQ(view.GetValue(), "denied");
    EXPECT_EQ(view.GetResult(), EEntityResult::Fail);
}

} // namespace
} // namespace framework::testing
