/*
 * Checks the compile-time lookup from enumerator to text and the exception whose message is built
 * from it. Small enums with different underlying types probe the ends of the looked-up range, and
 * a value without an enumerator gives an empty name instead of an error. The exception tests
 * compare whole messages, so an empty name shows up there as two spaces in a row.
 */
#include "base/ELogLevel.h"
#include "base/EnumName.h"
#include "base/SwitchCaseNotImplementedException.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace framework::testing
{
namespace
{

namespace pitch
{
// The enumerators sit on both ends of the unsigned range, so a lookup that stopped at 127 would
// miss Right.
enum class ESide : std::uint8_t
{
    Left = 0,
    Right = 255,
};

// Covers both signed limits, plus -1, which would be lost if values were handled as unsigned.
enum class EOffset : std::int8_t
{
    Lowest = -128,
    Minus = -1,
    Highest = 127,
};

// The underlying type is int here, so 1000 is a valid enumerator that still gets no name.
enum class EWide
{
    Near = 3,
    Far = 1000,
};
} // namespace pitch

// Evaluated while compiling, so the build breaks if the lookup stops being a constant expression.
static_assert(EnumName(ELogLevel::Warning) == "Warning", "names are known at compile time");

TEST(EnumNameTest, NamesEveryMemberAndNothingElse)
{
    // Rows with an empty name cast integers that match no enumerator, on both sides of zero.
    const struct
    {
        ELogLevel value;
        std::string_view name;
    } cases[] = {
        {ELogLevel::Nothing, "Nothing"},      {ELogLevel::Exception, "Exception"},
        {ELogLevel::Error, "Error"},          {ELogLevel::Assert, "Assert"},
        {ELogLevel::Warning, "Warning"},      {ELogLevel::Info, "Info"},
        {static_cast<ELogLevel>(6), ""},      {static_cast<ELogLevel>(-1), ""},
        {static_cast<ELogLevel>(-128), ""},   {static_cast<ELogLevel>(255), ""},
        {static_cast<ELogLevel>(100000), ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(EnumName(c.value), c.name) << static_cast<int>(c.value);
    }
}

TEST(EnumNameTest, ReachesTheEndsOfTheRangeForEachUnderlyingType)
{
    EXPECT_EQ(EnumName(pitch::ESide::Left), "Left");
    EXPECT_EQ(EnumName(pitch::ESide::Right), "Right");
    EXPECT_EQ(EnumName(static_cast<pitch::ESide>(1)), "");
    EXPECT_EQ(EnumName(pitch::EOffset::Lowest), "Lowest");
    EXPECT_EQ(EnumName(pitch::EOffset::Minus), "Minus");
    EXPECT_EQ(EnumName(pitch::EOffset::Highest), "Highest");
    EXPECT_EQ(EnumName(pitch::EWide::Near), "Near");
    EXPECT_EQ(EnumName(pitch::EWide::Far), "") << "outside the looked-up range";
}

TEST(EnumNameTest, TypeNameIsUnqualified)
{
    EXPECT_EQ(TypeName<ELogLevel>(), "ELogLevel");
    EXPECT_EQ(TypeName<pitch::ESide>(), "ESide");
    EXPECT_EQ(TypeName<int>(), "int");
}

// Taking the base class by reference makes the conversion to std::out_of_range part of each check,
// and returning a string compares text, not pointers.
std::string MessageOf(const std::out_of_range& e)
{
    return e.what();
}

TEST(SwitchCaseNotImplementedExceptionTest, MessageNamesTheValueAndItsType)
{
    EXPECT_EQ(MessageOf(SwitchCaseNotImplementedException(static_cast<ELogLevel>(7))),
              "No realization for  in type ELogLevel");
    EXPECT_EQ(MessageOf(SwitchCaseNotImplementedException(ELogLevel::Info)),
              "No realization for Info in type ELogLevel");
    EXPECT_EQ(MessageOf(SwitchCaseNotImplementedException(pitch::ESide::Right)),
              "No realization for Right in type ESide");
    // A plain integer has no enumerator name, so its number is printed.
    EXPECT_EQ(MessageOf(SwitchCaseNotImplementedException(5)), "No realization for 5 in type int");
}

TEST(SwitchCaseNotImplementedExceptionTest, IsCaughtAsAnOutOfRangeError)
{
    EXPECT_THROW(throw SwitchCaseNotImplementedException(ELogLevel::Error), std::out_of_range);
    SwitchCaseNotImplementedException original(ELogLevel::Error);
    SwitchCaseNotImplementedException copy(original);
    EXPECT_STREQ(copy.what(), original.what());
}

} // namespace
} // namespace framework::testing
