/*
 * Checks packets and their records without a client or a socket. A test builds a packet, hands it
 * a status and a body as the client would, and looks at the handlers called, the decoded record,
 * the done flag and the log. The later groups turn records into JSON and back and parse date
 * texts. The server URL is shared by the whole process, so the fixture restores it after each
 * test.
 */
#include "engine/log/Logger.h"
#include "framework/network/GameClientUtils.h"
#include "framework/network/GamePackets.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace framework::testing
{
namespace
{

class PacketTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Logger::Default().SetConsoleOutput(false); }
    void TearDown() override
    {
        GameClientUtils::SetServerApiUrl(std::string(GameServerSettings::k_defaultServerApiUrl));
        engine::Logger::Default().SetConsoleOutput(true);
    }

    /// Settles `packet` as the client does.
    static void Answer(IPacket& packet, long long status, const std::string& body)
    {
        // The status has to be set first, because decoding the body also settles the packet by it:
        // an empty body succeeds under 200 and fails under 404.
        packet.SetResponseCode(status);
        packet.DeserializeResponse(body);
    }

    engine::ScopedLogCapture log;
};

TEST_F(PacketTest, PacketsNameTheirIdMethodAndPathUnderTheServerUrl)
{
    // Both trailing slashes must go, or the paths below would begin with more than one.
    GameClientUtils::SetServerApiUrl("http://games.example:7000//");
    const GameUserEventPacket user(GameUserDto{});
    const GameDataFieldsGetPacket get(GameFieldListDtoLite{});
    const GameDataFieldsSetPacket set({});
    const TestConnectionPacket test;

    EXPECT_EQ(user.Id(), "999");
    EXPECT_EQ(user.Url(), "http://games.example:7000/api/bot/send_message");
    EXPECT_EQ(get.Url(), "http://games.example:7000/api/game_data_fields/get_list");
    EXPECT_EQ(set.Url(), "http://games.example:7000/api/game_data_fields/set_list");
    EXPECT_EQ(test.Url(), "http://games.example:7000/timetest");
    EXPECT_EQ(user.Method(), "POST");
    EXPECT_EQ(test.Method(), "GET");
    EXPECT_TRUE(test.Request().is_null());
    // An empty list is still sent as an array, unlike the null of a packet without a request
    // object.
    EXPECT_TRUE(set.Request().is_array());
}

TEST_F(PacketTest, ServerUrlDefaultsToTheLocalServerAndRefusesWhatIsNoHttpUrl)
{
    EXPECT_EQ(GameClientUtils::ServerApiUrl(), "http://127.0.0.1:7000");
    // In turn: empty, no scheme, a scheme other than HTTP, no host, and a space in the host.
    for (const char* bad : {"", "127.0.0.1:7000", "ftp://host", "http://", "http://a b"})
    {
        EXPECT_THROW(GameClientUtils::SetServerApiUrl(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(GameClientUtils::ServerApiUrl(), "http://127.0.0.1:7000") << "a refused URL changes nothing";
}

TEST_F(PacketTest, ThrowingHandlerIsLoggedAndThePacketIsDoneAllTheSame)
{
    TestConnectionPacket packet;
    packet.OnSuccess([] { throw std::runtime_error("handler broke"); });
    // The handler's exception does not come out of this call; it ends up in the log, and the
    // packet still counts as done.
    Answer(packet, 200, "");

    EXPECT_TRUE(packet.IsDone());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "OnSuccess error: handler broke;\n StackTrace: "));

    TestConnectionPacket failed;
    failed.OnFail([] { throw std::runtime_error("fail handler broke"); });
    Answer(failed, 404, "");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "OnFail error: fail handler broke"));
}

TEST_F(PacketTest, LaterHandlerReplacesTheEarlierOne)
{
    int first = 0, second = 0;
    TestConnectionPacket packet;
    // OnSuccess() returns the packet, which allows the chain, but a packet holds only one success
    // handler at a time.
    packet.OnSuccess([&] { ++first; }).OnSuccess([&] { ++second; });
    Answer(packet, 201, "");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

struct ErrorBodyCase
{
    // The body of an answer with status 400; `id` and `message` are what the packet's error record
    // must then hold.
    const char* body;
    int id;
    const char* message;
};

class PacketErrorBodyTest : public PacketTest, public ::testing::WithParamInterface<ErrorBodyCase>
{
};

TEST_P(PacketErrorBodyTest, FailedAnswerGivesTheDecodedRecordOrTheFallback)
{
    TestConnectionPacket packet;
    Answer(packet, 400, GetParam().body);
    EXPECT_EQ(packet.ErrorMessage().Id, GetParam().id);
    EXPECT_EQ(packet.ErrorMessage().Message, GetParam().message);
}

// A record without a message gives an empty one. An empty or blank body and the JSON text null
// give the fallback, whose id 500 differs from the status 400 used here.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PacketErrorBodyTest,
    ::testing::Values(ErrorBodyCase{R"({"Id":3,"Message":"none","Content":{"a":1}})", 3, "none"},
                      ErrorBodyCase{R"({"Id":5})", 5, ""}, ErrorBodyCase{"", 500, "Internal server error"},
                      ErrorBodyCase{"  \n", 500, "Internal server error"},
                      ErrorBodyCase{"null", 500, "Internal server error"}));

TEST_F(PacketTest, FailedAnswerThatIsNoErrorRecordIsLoggedAndLeftUnsettled)
{
    // Three ways to be no record: text that is not JSON, JSON of the wrong shape, and an Id of the
    // wrong type.
    for (const char* body : {"<html>oops</html>", "[1,2]", R"({"Id":"four"})"})
    {
        bool called = false;
        TestConnectionPacket packet;
        packet.OnFail([&] { called = true; });
        // Unlike a handler's exception, a decoding error leaves the call, and it does so before
        // the fail handler runs or the packet is marked done.
        EXPECT_ANY_THROW(Answer(packet, 503, body)) << body;
        EXPECT_FALSE(packet.IsDone()) << body;
        EXPECT_FALSE(called) << body;
        // The log is not cleared between rounds, but the bodies differ, so each round needs an
        // entry of its own.
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, body));
    }
}

TEST_F(PacketTest, SuccessfulBodyIsNotDecodedByPlainPackets)
{
    TestConnectionPacket packet;
    Answer(packet, 200, "<not json>");
    EXPECT_TRUE(packet.IsDone());
    EXPECT_EQ(packet.ResponseRaw(), "<not json>");
}

TEST_F(PacketTest, GetPacketDecodesTheFieldListOfASuccessfulAnswer)
{
    GameDataFieldsGetPacket packet(GameFieldListDtoLite{});
    Answer(
        packet, 200,
        R"([{"AccountId":7,"FieldId":2,"GameId":1,"Value":{"x":1},"LastUpdate":"2024-01-02T03:04:05.5+01:00"}])");

    ASSERT_TRUE(packet.Response().has_value());
    ASSERT_EQ(packet.Response()->size(), 1u);
    const GameFieldDto& field = packet.Response()->front();
    EXPECT_EQ(field.AccountId, 7);
    EXPECT_EQ(field.FieldId, 2);
    EXPECT_EQ(field.Value, (nlohmann::json{{"x", 1}}));
    ASSERT_TRUE(field.LastUpdate.has_value());
    // The fraction .5 is filled up to seven digits, and the offset +01:00 is kept as written, not
    // turned into UTC.
    EXPECT_EQ(field.LastUpdate->ToString(), "2024-01-02T03:04:05.5000000+01:00");

    GameDataFieldsGetPacket broken(GameFieldListDtoLite{});
    // A body that cannot be decoded leaves the packet undone even though the status says success.
    EXPECT_ANY_THROW(Answer(broken, 200, R"([{"FieldId":70000}])")) << "a field id beyond 16 bits";
    EXPECT_FALSE(broken.IsDone());
}

TEST_F(PacketTest, RecordsWriteEveryMemberAndReadBackEqual)
{
    // The three numbers are account, field and game, in that order. 65535 is the largest field id
    // that 16 bits hold.
    GameFieldListDtoLite list{{{1, 2, 3}, {4, 65535, 6}}, PaginationDto{1, 10}};
    EXPECT_EQ(nlohmann::json(list).get<GameFieldListDtoLite>(), list);
    // The exact text can be compared because nlohmann::json keeps object members sorted by name.
    EXPECT_EQ(
        nlohmann::json(list).dump(),
        R"({"DataFields":[{"AccountId":1,"FieldId":2,"GameId":3},{"AccountId":4,"FieldId":65535,"GameId":6}],)"
        R"("Pagination":{"Page":1,"RecordsPerPage":10}})");

    Account account{"name", std::nullopt, "device", DateTime::Parse("2020-02-29T23:59:59Z"), 9};
    // An absent member is written as null and not left out.
    EXPECT_EQ(nlohmann::json(account)["PasswordHash"], nullptr);
    EXPECT_EQ(nlohmann::json(account).get<Account>(), account);
    EXPECT_EQ(nlohmann::json(AccIdGameId{5, 1}).get<AccIdGameId>(), (AccIdGameId{5, 1}));
    EXPECT_EQ(ErrorResponseArgs({4, "m", nullptr}).ToString(), "Id: 4; Message: m");
}

struct DateCase
{
    const char* text;
    const char* roundTrip; ///< null: refused
};

class DateTimeTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(DateTimeTest, ParsesTheRoundTripFormAndRefusesTheRest)
{
    const std::optional<DateTime> parsed = DateTime::Parse(GetParam().text);
    if (!GetParam().roundTrip)
    {
        EXPECT_FALSE(parsed.has_value()) << GetParam().text;
        return;
    }
    ASSERT_TRUE(parsed.has_value()) << GetParam().text;
    EXPECT_EQ(parsed->ToString(), GetParam().roundTrip);
    // The text form is stable: parsing it again gives an equal value, including for texts that
    // were shortened or filled up the first time.
    EXPECT_EQ(DateTime::Parse(parsed->ToString()), parsed);
}

// Fraction digits after the seventh are cut, not rounded: .123456789 becomes .1234567, where
// rounding would give .1234568. A text without a zone stays without one. Refused are 29 February
// in a year that is no leap year, month 13, a space for the T, a one-digit offset hour and a point
// without digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeTest,
    ::testing::Values(DateCase{"2024-05-01T12:34:56.1234567+02:00", "2024-05-01T12:34:56.1234567+02:00"},
                      DateCase{"2024-05-01T12:34:56Z", "2024-05-01T12:34:56.0000000Z"},
                      DateCase{"2024-05-01T12:34:56.123456789-05:30", "2024-05-01T12:34:56.1234567-05:30"},
                      DateCase{"1999-12-31T23:59:59", "1999-12-31T23:59:59.0000000"},
                      DateCase{"2023-02-29T00:00:00Z", nullptr}, DateCase{"2024-13-01T00:00:00Z", nullptr},
                      DateCase{"2024-05-01 12:34:56Z", nullptr},
                      DateCase{"2024-05-01T12:34:56+2:00", nullptr},
                      DateCase{"2024-05-01T12:34:56.Z", nullptr}, DateCase{"yesterday", nullptr}));

TEST(DateTimeNowTest, LocalNowKeepsItsInstantThroughItsText)
{
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTime::EKind::Local);
    const std::optional<DateTime> back = DateTime::Parse(now.ToString());
    ASSERT_TRUE(back.has_value());
    // The text carries seven fraction digits, so the instants can be equal only if Now() gives
    // nothing finer than 100 ns.
    EXPECT_EQ(back->Instant(), now.Instant());
}

} // namespace
} // namespace framework::testing
