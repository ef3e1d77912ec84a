// Answers a hostile or broken server may give: endless bodies, forged log lines, deep nesting.

#include "framework/network/GamePackets.h"
#include "framework/network/LoopbackServers.h"
#include "framework/network/NetworkFixture.h"
#include "framework/network/NetworkUtils.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace framework::testing
{
namespace
{

// Sets just an action, because these tests look at how the answer is handled and not at what was
// sent.
std::shared_ptr<GameUserEventPacket> UserEvent()
{
    GameUserDto user;
    user.Action = "x";
    return std::make_shared<GameUserEventPacket>(user);
}

using GameClientAnswerLimitTest = NetworkTest;

TEST_F(GameClientAnswerLimitTest, EndlessBodyFailsTheRequestOnceItPassesTheLimit)
{
    // A success and an error status must end the same way, since the size limit applies before the
    // status counts.
    for (const int status : {200, 500})
    {
        SCOPED_TRACE(status);
        ScriptedServer server(
            [status](const httplib::Request&, httplib::Response& response)
            {
                response.status = status;
                response.set_chunked_content_provider("application/json",
                                                      [](std::size_t, httplib::DataSink& sink)
                                                      {
                                                          // Blocks of 65536 bytes reach 1048576 after sixteen,
                                                          // so the seventeenth goes over the limit. The
                                                          // provider never reports an end; it stops when the
                                                          // write fails because the client has hung up.
                                                          const std::string block(64 * 1024, '[');
                                                          return sink.write(block.data(), block.size());
                                                      });
            });
        UseServer(server.BaseUrl());
        auto packet = UserEvent();
        int failures = 0;
        packet->OnFail([&] { ++failures; });
        // Clears the warning of the previous round, which would otherwise satisfy the check in
        // this one.
        log.Clear();

        client->Send(packet, false, 30.0f);
        ASSERT_TRUE(PumpUntil([&] { return client->ActiveRequests() == 0; }));
        Step();

        EXPECT_TRUE(packet->IsDone());
        EXPECT_EQ(failures, 1) << "a cut-off answer is a failure, whatever its status said";
        // The status already received is discarded along with the partial body, so callers cannot
        // take a cut-off answer for a complete one.
        EXPECT_EQ(packet->ResponseCode(), 0);
        EXPECT_TRUE(packet->ResponseRaw().empty());
        EXPECT_TRUE(Logged(engine::LogSeverity::Warning, "larger than 1048576 bytes"));
    }
}

TEST_F(GameClientAnswerLimitTest, UndecodableAnswerIsLoggedAsOneShortEscapedLine)
{
    // Written raw, the line feed would start a line that looks like a real error entry, and the
    // escape sequence would clear a terminal. The tail makes the body 29 + 5000 = 5029 bytes long,
    // far more than an excerpt may show.
    const std::string forged = "oops\n[Error] forged line\r\x1b[2J" + std::string(5000, 'x');
    ScriptedServer server(
        [&forged](const httplib::Request&, httplib::Response& response)
        {
            response.status = 502;
            response.set_content(forged, "text/plain");
        });
    UseServer(server.BaseUrl());
    client->Send(UserEvent(), false);
    ASSERT_TRUE(PumpUntil([&] { return client->ActiveRequests() == 0; }));
    Step();

    bool found = false;
    for (const engine::LogEntry& entry : log.Entries())
    {
        // Other entries may be logged along the way; found makes sure that the loop checked at
        // least one that quotes the body.
        if (entry.message.find("oops") == std::string::npos)
        {
            continue;
        }
        found = true;
        EXPECT_EQ(entry.message.find_first_of("\n\r\x1b"), std::string::npos) << entry.message;
        // The control characters must survive as visible text, a backslash followed by a letter or
        // a hex code, and not simply vanish.
        EXPECT_NE(entry.message.find("oops\\n[Error] forged line\\r\\x1b[2J"), std::string::npos);
        EXPECT_LT(entry.message.size(), 400u);
        EXPECT_NE(entry.message.find("(" + std::to_string(forged.size()) + " bytes)"), std::string::npos)
            << "the full length is named";
    }
    EXPECT_TRUE(found);
}

TEST(NetworkUtilsTest, LogExcerptEscapesEverythingOutsidePrintableAscii)
{
    EXPECT_EQ(NetworkUtils::LogExcerpt("plain {\"a\":1}"), "plain {\"a\":1}");
    // A backslash is doubled so that it cannot be confused with an escape. The two UTF-8 bytes of
    // one accented letter are escaped separately, as c3 and a9.
    EXPECT_EQ(NetworkUtils::LogExcerpt("a\\b\tc\x7f\xc3\xa9"), "a\\\\b\\tc\\x7f\\xc3\\xa9");
    // The limit of 4 applies to the text shown; the note gives the full length of 300.
    EXPECT_EQ(NetworkUtils::LogExcerpt(std::string(300, 'y'), 4), "yyyy... (300 bytes)");
    // The length is passed explicitly because a plain literal would end at its leading zero byte.
    EXPECT_EQ(NetworkUtils::LogExcerpt(std::string("\0z", 2)), "\\x00z");
}

class PacketDepthTest : public ::testing::Test
{
protected:
    // The malformed answers log errors on purpose, so the console is muted; the logger is shared,
    // which is why TearDown turns it on again.
    void SetUp() override { engine::Logger::Default().SetConsoleOutput(false); }
    void TearDown() override { engine::Logger::Default().SetConsoleOutput(true); }

    // Builds empty arrays inside each other: a depth of 2 gives [[]].
    static std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

    engine::ScopedLogCapture log;
};

TEST_F(PacketDepthTest, ErrorRecordNestedDeeperThanTheLimitIsMalformed)
{
    // The record is one level; its content adds the rest.
    const std::size_t allowed = PacketBase::k_maximumAnswerDepth - 1;
    {
        TestConnectionPacket packet;
        packet.SetResponseCode(400);
        packet.DeserializeResponse(R"({"Id":3,"Message":"m","Content":)" + Nested(allowed) + "}");
        EXPECT_TRUE(packet.IsDone());
        EXPECT_EQ(packet.ErrorMessage().Id, 3);
    }
    // The first depth is one level over the limit once the record is counted. The second is so
    // deep that code recursing once per level could run out of stack.
    for (const std::size_t depth : {allowed + 1, std::size_t{1'000'000}})
    {
        SCOPED_TRACE(depth);
        TestConnectionPacket packet;
        packet.SetResponseCode(400);
        EXPECT_THROW(packet.DeserializeResponse(R"({"Id":3,"Message":"m","Content":)" + Nested(depth) + "}"),
                     RecordError);
        // The exception leaves the packet unfinished, unlike the accepted record above.
        EXPECT_FALSE(packet.IsDone());
    }
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "The answer cannot be decoded"));
}

TEST_F(PacketDepthTest, FieldListNestedDeeperThanTheLimitIsMalformed)
{
    GameDataFieldsGetPacket packet(GameFieldListDtoLite{});
    packet.SetResponseCode(200);
    // Status 200 takes the path of a successful answer, so the depth limit is shown to hold for
    // field lists as well as for error records.
    EXPECT_THROW(packet.DeserializeResponse(R"([{"AccountId":1,"FieldId":2,"GameId":3,"Value":)" +
                                            Nested(1'000'000) + "}]"),
                 RecordError);
    EXPECT_FALSE(packet.IsDone());
}

} // namespace
} // namespace framework::testing
