/*
 * Checks the static logger Dbg from the outside: the tests set a level, write lines and compare
 * what a capture of the platform logger received. They cover the level thresholds, the platform
 * switch and filter that follow the level, the exception callback, the accepted message types and
 * LogZone. Dbg's state is shared by the whole process, so the tests rely on DbgFixture to restore
 * it; the last one needs an untouched logger and runs in a child process instead.
 */
#include "base/Dbg.h"
#include "base/DbgFixture.h"
#include "base/SwitchCaseNotImplementedException.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace framework::testing
{
namespace
{

using engine::LogSeverity;

using DbgTest = DbgFixture;

// The three parts of a captured entry that the tests compare.
struct Written
{
    LogSeverity severity;
    std::string tag;
    std::string message;
};

std::vector<Written> WrittenBy(const engine::ScopedLogCapture& capture)
{
    std::vector<Written> result;
    for (const auto& entry : capture.Entries())
    {
        result.push_back({entry.severity, entry.tag, entry.message});
    }
    return result;
}

// The order matters: the expected lists in the level test are compared by index and follow this
// sequence.
void WriteOneOfEach()
{
    Dbg::Log("info line");
    Dbg::LogWarning("warning line");
    Dbg::LogAssert("assert line");
    Dbg::LogError("error line");
    Dbg::LogException(std::runtime_error("exception line"));
}

// Goes through the platform logger, so a severity filter that drops a line fails the case too.
TEST_F(DbgTest, EachLevelLetsThroughItsOperationsWithTheirSeverityAndTag)
{
    const Written info{LogSeverity::Log, "ZTKI", "info line"};
    const Written warning{LogSeverity::Warning, "ZTKW", "warning line"};
    // An assert line has its own tag but shares the warning severity, so only the tag tells the
    // two apart.
    const Written assertion{LogSeverity::Warning, "ZTKA", "assert line"};
    const Written error{LogSeverity::Error, "ZTKE", "error line"};
    const Written exception{LogSeverity::Exception, "ZTKX", "exception line"};
    // Each row admits one more operation than the row before. At Assert, for example, the info and
    // warning lines are dropped and three of the five remain.
    const struct
    {
        ELogLevel level;
        std::vector<Written> expected;
    } cases[] = {
        {ELogLevel::Nothing, {}},
        {ELogLevel::Exception, {exception}},
        {ELogLevel::Error, {error, exception}},
        {ELogLevel::Assert, {assertion, error, exception}},
        {ELogLevel::Warning, {warning, assertion, error, exception}},
        {ELogLevel::Info, {info, warning, assertion, error, exception}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.level));
        Dbg::SetLogLevel(c.level);
        // Without this the lines of the earlier rows would be counted again.
        m_capture.Clear();
        WriteOneOfEach();
        const auto written = WrittenBy(m_capture);
        // An ASSERT, because the loop below indexes expected by the size of written.
        ASSERT_EQ(written.size(), c.expected.size());
        for (std::size_t i = 0; i < written.size(); ++i)
        {
            EXPECT_EQ(written[i].severity, c.expected[i].severity) << i;
            EXPECT_EQ(written[i].tag, c.expected[i].tag) << i;
            EXPECT_EQ(written[i].message, c.expected[i].message) << i;
        }
    }
}

TEST_F(DbgTest, SettingALevelSetsThePlatformSwitchAndFilter)
{
    // Nothing has no row, since it switches the platform off and leaves the filter alone; the next
    // test covers it.
    const struct
    {
        ELogLevel level;
        LogSeverity filter;
    } cases[] = {
        {ELogLevel::Exception, LogSeverity::Exception},
        {ELogLevel::Error, LogSeverity::Error},
        // Not the assert filter: it would drop LogAssert's warning-severity lines.
        {ELogLevel::Assert, LogSeverity::Warning},
        {ELogLevel::Warning, LogSeverity::Warning},
        {ELogLevel::Info, LogSeverity::Log},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.level));
        // Switched off beforehand, so that finding it on proves SetLogLevel did it.
        Platform().SetEnabled(false);
        Dbg::SetLogLevel(c.level);
        EXPECT_TRUE(Platform().Enabled());
        EXPECT_EQ(Platform().Filter(), c.filter);
        EXPECT_EQ(Dbg::LogLevel(), c.level);
    }
}

TEST_F(DbgTest, NothingSwitchesThePlatformOffAndLeavesItsFilter)
{
    // A filter chosen in advance, so that any change made by SetLogLevel would show.
    Platform().SetFilter(LogSeverity::Error);
    Dbg::SetLogLevel(ELogLevel::Nothing);
    EXPECT_FALSE(Platform().Enabled());
    EXPECT_EQ(Platform().Filter(), LogSeverity::Error);
    EXPECT_EQ(Dbg::LogLevel(), ELogLevel::Nothing);

    bool called = false;
    Dbg::SetOnLogException([&](const std::exception&) { called = true; });
    WriteOneOfEach();
    // LogException was among the calls, so the level holds back the callback as well as the line.
    EXPECT_FALSE(called);
    EXPECT_TRUE(m_capture.Entries().empty());
}

TEST_F(DbgTest, OutOfRangeLevelThrowsAfterSwitchingOnAndKeepsThePreviousLevel)
{
    // Warning begins with the platform on and Nothing with it off, so the second pass shows that
    // the switch is turned on before the throw. Nothing has to stay last, because the check after
    // the loop relies on it being the kept level.
    for (const ELogLevel previous : {ELogLevel::Warning, ELogLevel::Nothing})
    {
        SCOPED_TRACE(static_cast<int>(previous));
        Dbg::SetLogLevel(previous);
        const LogSeverity filter = Platform().Filter();
        try
        {
            Dbg::SetLogLevel(static_cast<ELogLevel>(7));
            // Reached only if SetLogLevel returns normally, which must fail the test.
            ADD_FAILURE() << "no exception";
        }
        catch (const SwitchCaseNotImplementedException& e)
        {
            // The two spaces after "for" are part of the expected text.
            EXPECT_STREQ(e.what(), "No realization for  in type ELogLevel");
        }
        EXPECT_TRUE(Platform().Enabled());
        EXPECT_EQ(Platform().Filter(), filter);
        EXPECT_EQ(Dbg::LogLevel(), previous);
    }
    // The platform is on again, but the kept level Nothing still writes nothing.
    Dbg::LogException(std::runtime_error("dropped"));
    EXPECT_TRUE(m_capture.Entries().empty());
}

TEST_F(DbgTest, LogExceptionWritesWhatThenCallsTheCallbackWithTheSameException)
{
    Dbg::SetLogLevel(ELogLevel::Exception);
    // A named object, so that its address can be compared with the one the callback receives; a
    // copy would fail the check.
    const std::logic_error thrown("broken rule");
    int calls = 0;
    Dbg::SetOnLogException(
        [&](const std::exception& e)
        {
            ++calls;
            EXPECT_EQ(&e, &thrown);
            // Checked inside the callback, the only place where the order of writing and calling
            // can be seen.
            EXPECT_TRUE(m_capture.Contains(LogSeverity::Exception, "broken rule")) << "called before writing";
        });

    Dbg::LogException(thrown);

    EXPECT_EQ(calls, 1);
    const auto written = WrittenBy(m_capture);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].message, "broken rule");

    // An empty function removes the callback: the second exception is still written, making two
    // entries, but the call count stays at 1.
    Dbg::SetOnLogException({});
    Dbg::LogException(thrown);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_capture.Entries().size(), 2u);
}

TEST_F(DbgTest, LogErrorWritesTheTextOfACaughtException)
{
    Dbg::SetLogLevel(ELogLevel::Error);
    Dbg::LogError(std::runtime_error("disk full"));
    try
    {
        throw std::invalid_argument("bad packet");
    }
    catch (...)
    {
        Dbg::LogError(std::current_exception());
    }
    try
    {
        // An int has no what(), so the logger has to fall back on a fixed text, checked below as
        // the third entry.
        throw 42;
    }
    catch (...)
    {
        Dbg::LogError(std::current_exception());
    }
    // A null exception pointer writes nothing, which is why four LogError calls leave three
    // entries.
    Dbg::LogError(std::exception_ptr());

    const auto written = WrittenBy(m_capture);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0].message, "disk full");
    EXPECT_EQ(written[1].message, "bad packet");
    EXPECT_EQ(written[2].message, "an exception not derived from std::exception");
    for (const auto& w : written)
    {
        EXPECT_EQ(w.severity, LogSeverity::Error);
        EXPECT_EQ(w.tag, "ZTKE");
    }
}

struct Score
{
    int home;
    int away;
};

// Lives in the namespace of Score, so argument-dependent look-up finds it from inside Dbg's
// templates; Score{2, 1} becomes "2:1".
std::ostream& operator<<(std::ostream& out, const Score& score)
{
    return out << score.home << ":" << score.away;
}

TEST_F(DbgTest, MessagesAreTextOrAnythingStreamable)
{
    Dbg::SetLogLevel(ELogLevel::Info);
    // Typed as const char* to take the path of C strings, where a null must come out as "Null"
    // instead of being read.
    const char* none = nullptr;
    Dbg::Log(42);
    Dbg::Log(Score{2, 1});
    Dbg::Log(std::string("owned"));
    Dbg::Log(std::string_view("viewed"));
    Dbg::Log(none);

    const auto written = WrittenBy(m_capture);
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(written[0].message, "42");
    EXPECT_EQ(written[1].message, "2:1");
    EXPECT_EQ(written[2].message, "owned");
    EXPECT_EQ(written[3].message, "viewed");
    EXPECT_EQ(written[4].message, "Null");
}

TEST_F(DbgTest, LogZoneSilencesInfoInsideAndRestoresAfterwards)
{
    Dbg::SetLogLevel(ELogLevel::Info);
    // Proves that the action ran; otherwise the expectation inside it could be skipped unnoticed.
    bool ran = false;
    Dbg::LogZone(ELogLevel::Warning,
                 [&]
                 {
                     ran = true;
                     EXPECT_EQ(Dbg::LogLevel(), ELogLevel::Warning);
                     Dbg::Log("inside info");
                     Dbg::LogWarning("inside warning");
                 });
    Dbg::Log("after info");

    EXPECT_TRUE(ran);
    EXPECT_EQ(Dbg::LogLevel(), ELogLevel::Info);
    // The platform filter has to return along with the level, or "after info" would be dropped by
    // the platform.
    EXPECT_EQ(Platform().Filter(), LogSeverity::Log);
    EXPECT_FALSE(m_capture.Contains(LogSeverity::Log, "inside info"));
    EXPECT_TRUE(m_capture.Contains(LogSeverity::Warning, "inside warning"));
    EXPECT_TRUE(m_capture.Contains(LogSeverity::Log, "after info"));
}

// Nothing in the name is the log level: leaving the zone must bring that level back, including the
// platform switch being off.
TEST_F(DbgTest, LogZoneRestoresNothingBySwitchingThePlatformOffAgain)
{
    Dbg::SetLogLevel(ELogLevel::Nothing);
    Dbg::LogZone(ELogLevel::Info, [] { Dbg::Log("inside"); });
    // An empty action is accepted and adds no line, so "inside" remains the only entry.
    Dbg::LogZone(ELogLevel::Info, {});
    Dbg::Log("after");

    EXPECT_EQ(Dbg::LogLevel(), ELogLevel::Nothing);
    EXPECT_FALSE(Platform().Enabled());
    const auto written = WrittenBy(m_capture);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].message, "inside");
}

TEST_F(DbgTest, ExceptionFromLogZoneActionPassesThroughAndLeavesTheZoneLevel)
{
    Dbg::SetLogLevel(ELogLevel::Info);
    // The action's exception must reach the caller unchanged in type.
    EXPECT_THROW(Dbg::LogZone(ELogLevel::Warning, [] { throw std::runtime_error("look-up failed"); }),
                 std::runtime_error);
    // The zone's level stays in force when the action throws, so a caller that catches the
    // exception continues at Warning; here TearDown puts the old level back.
    EXPECT_EQ(Dbg::LogLevel(), ELogLevel::Warning);
    EXPECT_EQ(Platform().Filter(), LogSeverity::Warning);
}

// Runs in a fresh process, so that this is the logger's first use.
TEST(DbgFirstUseDeathTest, InitialLevelLeavesThePlatformSwitchesAlone)
{
    // The threadsafe style runs the test binary again for the child, so Dbg's statics start fresh
    // there. A plain TEST is used because the fixture's SetUp would already call Dbg.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, so the findings are gathered in booleans and
    // printed to stderr for diagnosis. "while off" is stopped by the switch and the info line by
    // the Error filter, leaving "passes" as the single entry. Had the first use of Dbg applied its
    // Info level to the platform, stillOff would be false and the exit code 1.
    EXPECT_EXIT(
        {
            engine::Logger& platform = engine::Logger::Default();
            platform.SetConsoleOutput(false);
            platform.SetEnabled(false);
            platform.SetFilter(LogSeverity::Error);
            engine::ScopedLogCapture capture(platform);

            const bool infoAtStart = Dbg::LogLevel() == ELogLevel::Info;
            Dbg::LogError("while off");
            const bool stillOff = !platform.Enabled() && platform.Filter() == LogSeverity::Error;
            platform.SetEnabled(true);
            Dbg::Log("below the platform filter");
            Dbg::LogError("passes");
            const auto entries = capture.Entries();
            const bool onlyError = entries.size() == 1 && entries[0].message == "passes";
            std::fprintf(stderr, "infoAtStart=%d stillOff=%d onlyError=%d\n", infoAtStart, stillOff,
                         onlyError);
            std::exit(infoAtStart && stillOff && onlyError ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace framework::testing
