/*
 * Checks how amounts of money are written for different cultures, which stadium belongs to a
 * career game, and how integers turn into booleans. The cultures are classic locales with a
 * grouping facet put in, passed either directly or through the global locale. Tests that change
 * the global locale use a fixture that restores it.
 */
#include "game/common/CommonUtilsPloxen.h"

#include <climits>
#include <gtest/gtest.h>
#include <locale>
#include <string>

using game::CommonUtilsPloxen;

namespace
{

/// A culture's digit grouping; the machine may have no named locales installed, so the tests make
/// their cultures from this facet.
class Grouping final : public std::numpunct<char>
{
public:
    // refs = 1: the static instances below are not deleted by the locales that hold them.
    Grouping(char separator, std::string grouping)
        : std::numpunct<char>(1), m_separator(separator), m_grouping(std::move(grouping))
    {
    }

protected:
    char do_thousands_sep() const override { return m_separator; }
    std::string do_grouping() const override { return m_grouping; }

private:
    char m_separator;
    std::string m_grouping;
};

std::locale English()
{
    // Static, because the returned locale keeps only a pointer to the facet, which must outlive
    // it.
    static Grouping facet(',', "\3");
    return std::locale(std::locale::classic(), &facet);
}

std::locale German()
{
    static Grouping facet('.', "\3");
    return std::locale(std::locale::classic(), &facet);
}

/// Lakh grouping: three digits, then two by two.
std::locale Indian()
{
    // Each byte is a group size counted from the right, and the last one repeats: 1234567 splits
    // into 567, 34 and 12, giving 12,34,567.
    static Grouping facet(',', "\3\2");
    return std::locale(std::locale::classic(), &facet);
}

// The classic locale has no grouping of its own, yet commas in threes are expected for it. INT_MIN
// is listed because its positive counterpart does not fit an int.
TEST(MoneyString, GroupsThousandsAsTheCultureDoesAndKeepsTheSign)
{
    struct Case
    {
        const char* culture;
        std::locale locale;
        int amount;
        const char* expected;
    };
    const Case cases[] = {
        {"en", English(), 12500, "12,500C"},
        {"en", English(), 0, "0C"},
        {"en", English(), 999, "999C"},
        {"en", English(), 1000, "1,000C"},
        {"en", English(), 1234567, "1,234,567C"},
        {"en", English(), -12500, "-12,500C"},
        {"en", English(), -999, "-999C"},
        {"en", English(), INT_MAX, "2,147,483,647C"},
        {"en", English(), INT_MIN, "-2,147,483,648C"},
        {"de", German(), 12500, "12.500C"},
        {"de", German(), -1234567, "-1.234.567C"},
        {"in", Indian(), 1234567, "12,34,567C"},
        {"classic", std::locale::classic(), 12500, "12,500C"},
        {"classic", std::locale::classic(), -1234567, "-1,234,567C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.culture) + " " + std::to_string(c.amount));
        EXPECT_EQ(CommonUtilsPloxen::MoneyString(c.amount, c.locale), c.expected);
    }
}

/// Sets the global locale for one test and puts the previous one back.
class GlobalCulture : public ::testing::Test
{
protected:
    // Runs even when an assertion ends the test early, so later tests do not inherit the culture.
    ~GlobalCulture() override { std::locale::global(m_previous); }
    void Use(const std::locale& culture) { std::locale::global(culture); }

private:
    // A default-built locale is a copy of the current global one, taken here before the test body
    // calls Use.
    std::locale m_previous = std::locale{};
};

TEST_F(GlobalCulture, MoneyStringFollowsTheCurrentCulture)
{
    Use(German());
    EXPECT_EQ(CommonUtilsPloxen::MoneyString(12500), "12.500C");
    Use(English());
    EXPECT_EQ(CommonUtilsPloxen::MoneyString(12500), "12,500C");
}

// Stadium numbers skip some values, as in game 4 with 6 or game 9 with 16, so they cannot be
// computed from the game. Outside 1 to 9 the answer is 0.
TEST(Stadium, CareerGamesOneToNineHaveStadiumsAndAnyOtherGameHasNone)
{
    const std::pair<int, int> table[] = {
        {INT_MIN, 0}, {-1, 0}, {0, 0}, {1, 1},  {2, 2},  {3, 3},  {4, 6},
        {5, 7},       {6, 8},  {7, 9}, {8, 13}, {9, 16}, {10, 0}, {INT_MAX, 0},
    };
    for (const auto& [game, stadium] : table)
    {
        SCOPED_TRACE(game);
        EXPECT_EQ(CommonUtilsPloxen::Stadium(game), stadium);
    }
}

TEST(Int2Bool, AnyNonzeroValueIsTrue)
{
    EXPECT_FALSE(CommonUtilsPloxen::Int2Bool(0));
    for (int value : {1, 2, -1, INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(value);
        EXPECT_TRUE(CommonUtilsPloxen::Int2Bool(value));
    }
}

} // namespace
