/*
 * Checks name = value text in both directions: parsed from a string, and written to disk and read
 * back. Parsing collects entries and problems side by side, so a broken line is reported without
 * stopping the lines after it. The file test builds its entries in memory and expects the same
 * ones back.
 */
#include "engine/core/TextConfig.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using engine::TextConfig;

TEST(TextConfig, ParsesNamesAndValuesSkipsCommentsAndReportsBrokenLines)
{
    const TextConfig config = TextConfig::Parse("# comment\n"
                                                "\n"
                                                "  window.width =  1024 \r\n"
                                                "just words\n"
                                                "= lonely value\n"
                                                "empty =\n"
                                                "window.width = 800\n"
                                                "url = a=b");
    // Both window.width lines stay in entries, so the four are those two, empty and url.
    ASSERT_EQ(config.entries.size(), 4u);
    EXPECT_EQ(config.Find("window.width")->value, "800"); // the later line wins
    EXPECT_EQ(config.Find("window.width")->line, 7);
    EXPECT_EQ(config.Find("empty")->value, "");
    // The first equals sign splits the line, so a value may hold more of them.
    EXPECT_EQ(config.Find("url")->value, "a=b");
    EXPECT_EQ(config.Find("missing"), nullptr);
    ASSERT_EQ(config.problems.size(), 2u);
    EXPECT_NE(config.problems[0].find("line 4"), std::string::npos);
    EXPECT_NE(config.problems[1].find("line 5"), std::string::npos);
}

TEST(TextConfig, WriteThenReadGivesTheSameEntriesAndLeavesNoTemporaryFile)
{
    testing_support::TempDir dir;
    TextConfig config;
    config.Set("a", "1");
    config.Set("b", "two words");
    config.Set("a", "3");
    const auto file = dir.path() / "sub" / "settings.txt";
    // Nothing in this test creates sub, so Write has to. The two header lines must come back as
    // neither entries nor problems.
    ASSERT_TRUE(config.Write(file, "first line\nsecond line"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sub" / "settings.txt.tmp"));
    const auto back = TextConfig::Read(file);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->entries.size(), 2u);
    EXPECT_EQ(back->Find("a")->value, "3");
    EXPECT_EQ(back->Find("b")->value, "two words");
    EXPECT_TRUE(back->problems.empty());
    EXPECT_FALSE(TextConfig::Read(dir.path() / "absent.txt").has_value());
}
