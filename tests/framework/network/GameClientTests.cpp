/*
 * Checks how the game client sends packets and settles them. Each test points the client at a
 * loopback server, sends one or more packets and runs frames until the packet is done or its time
 * limit has passed. Two clocks matter: Step() advances engine time by fixed amounts for the
 * limits, while PumpUntil() also lets real time pass so that sockets can answer. Servers that
 * hang, refuse or give scripted answers cover the failures, and the real game server covers stored
 * events and the connection test.
 */
#include "framework/network/CommonData.h"
#include "framework/network/GamePackets.h"
#include "framework/network/LoopbackServers.h"
#include "framework/network/NetworkFixture.h"
#include "game-server/Server.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace framework::testing
{
namespace
{

// Without `data` the record keeps EventData empty, which is sent as null and not left out.
std::shared_ptr<GameUserEventPacket> UserEvent(const std::string& action,
                                               std::optional<nlohmann::json> data = std::nullopt)
{
    GameUserDto user;
    user.Action = action;
    user.EventData = std::move(data);
    return std::make_shared<GameUserEventPacket>(user);
}

/// Attaches counting handlers to `packet`.
std::shared_ptr<Outcome> Watch(IPacket& packet)
{
    // Both handlers hold the outcome by shared pointer, so it stays valid for as long as either
    // the test or the packet keeps it.
    auto outcome = std::make_shared<Outcome>();
    packet.OnSuccess([outcome] { ++outcome->successes; }).OnFail([outcome] { ++outcome->failures; });
    return outcome;
}

// ---------------------------------------------------------------------------------------------
// Answers the real server never gives, from a scripted loopback server.

struct AnswerCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    int status;
    const char* body;
    const char* contentType;
    int successes;
    int failures;
    // False together with two zero counts means the packet was left unsettled.
    bool done;
};

class GameClientAnswerTest : public NetworkTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(GameClientAnswerTest, SettlesThePacketAsTheStatusAndBodySay)
{
    const AnswerCase& answer = GetParam();
    ScriptedServer server(
        [&answer](const httplib::Request&, httplib::Response& response)
        {
            response.status = answer.status;
            // An empty body sets no content at all, so the 204 and 500 cases also go out without a
            // content type.
            if (*answer.body != '\0')
            {
                response.set_content(answer.body, answer.contentType);
            }
        });
    UseServer(server.BaseUrl());
    auto packet = UserEvent("ad_shown");
    auto outcome = Watch(*packet);

    client->Send(packet, false);
    // Waits for the request and not for IsDone(), because the 502 case never becomes done and
    // would run into the wall limit.
    ASSERT_TRUE(PumpUntil([&] { return client->ActiveRequests() == 0; }));
    // One more frame, so that a routine which resumes only with the next frame has handled the
    // answer before the checks.
    Step();

    EXPECT_EQ(packet->ResponseCode(), answer.status);
    EXPECT_EQ(packet->ResponseRaw(), answer.body);
    EXPECT_EQ(outcome->successes, answer.successes);
    EXPECT_EQ(outcome->failures, answer.failures);
    EXPECT_EQ(packet->IsDone(), answer.done);
}

// What separates the two gateway-style failures is the body: an empty one is replaced by a
// fallback error record and runs the fail handler, while HTML cannot be decoded as a record, so
// neither handler runs.
INSTANTIATE_TEST_SUITE_P(
    Answers, GameClientAnswerTest,
    ::testing::Values(AnswerCase{"NoContentSucceeds", 204, "", "", 1, 0, true},
                      AnswerCase{"ErrorRecordFails", 400, R"({"Id":4,"Message":"bad action","Content":null})",
                                 "application/json", 0, 1, true},
                      AnswerCase{"EmptyServerErrorFails", 500, "", "", 0, 1, true},
                      AnswerCase{"HtmlGatewayErrorStaysUnsettled", 502,
                                 "<html><body>Bad Gateway</body></html>", "text/html", 0, 0, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

using GameClientTest = NetworkTest;

TEST_F(GameClientTest, ErrorRecordOfA400RendersAsItsCodeAndMessage)
{
    ScriptedServer server(
        [](const httplib::Request&, httplib::Response& response) {
            response.status = 400,
            response.set_content(R"({"Id":4,"Message":"no action"})", "application/json");
        });
    UseServer(server.BaseUrl());
    auto packet = UserEvent("x");
    client->Send(packet, false);
    ASSERT_TRUE(PumpUntil([&] { return packet->IsDone(); }));

    EXPECT_EQ(packet->ErrorMessage().ToString(), "Id: 4; Message: no action");
}

TEST_F(GameClientTest, EmptyBodyOfA500GivesTheInternalServerErrorRecord)
{
    ScriptedServer server([](const httplib::Request&, httplib::Response& response)
                          { response.status = 500; });
    UseServer(server.BaseUrl());
    auto packet = UserEvent("x");
    client->Send(packet, false);
    ASSERT_TRUE(PumpUntil([&] { return packet->IsDone(); }));

    // This id belongs to the fallback record and is not copied from the status: PacketTests gets
    // the same 500 for an empty body under status 400.
    EXPECT_EQ(packet->ErrorMessage().Id, 500);
    EXPECT_EQ(packet->ErrorMessage().Message, "Internal server error");
}

TEST_F(GameClientTest, HtmlBodyOfA502IsLoggedAsAnError)
{
    ScriptedServer server(
        [](const httplib::Request&, httplib::Response& response)
        { response.status = 502, response.set_content("<html>Bad Gateway</html>", "text/html"); });
    UseServer(server.BaseUrl());
    auto packet = UserEvent("x");
    client->Send(packet, false);
    ASSERT_TRUE(PumpUntil([&] { return client->ActiveRequests() == 0; }));
    Step();

    EXPECT_TRUE(Logged(engine::LogSeverity::Error, "<html>Bad Gateway</html>"));
    EXPECT_FALSE(packet->IsDone());
}

TEST_F(GameClientTest, RequestCarriesMethodPathAndJsonBody)
{
    // Accepts a single connection and then ends its thread, so one instance serves only one
    // request.
    RawCaptureServer server;
    UseServer(server.BaseUrl() + "/");
    auto packet = std::make_shared<TestConnectionPacket>();
    client->Send(packet, false);
    ASSERT_TRUE(PumpUntil([&] { return packet->IsDone(); }));

    const std::string request = server.Request();
    EXPECT_TRUE(request.starts_with("GET /timetest HTTP/1.1\r\n"))
        << "the base URL's trailing slash is dropped";
    EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos);
    // The blank line ends the headers, and the four bytes after it are the whole body, which a GET
    // carries here too.
    EXPECT_TRUE(request.ends_with("\r\n\r\nnull"))
        << "a packet without a request object sends the JSON text null";
}

TEST_F(GameClientTest, PostBodyIsTheRecordAsJson)
{
    // Filled on the server's thread before the answer goes out, so it is read only after the
    // packet is done.
    std::string body;
    ScriptedServer server(
        [&](const httplib::Request& request, httplib::Response& response)
        {
            body = request.body;
            response.status = 204;
        });
    UseServer(server.BaseUrl());
    auto packet = UserEvent("ad_shown", nlohmann::json{{"ad_source", "admob"}, {"ad_type", "Interstitial"}});
    client->Send(packet, false);
    ASSERT_TRUE(PumpUntil([&] { return packet->IsDone(); }));

    // Compares parsed JSON, so the order of the members in the body does not matter.
    EXPECT_EQ(nlohmann::json::parse(body),
              (nlohmann::json{{"Idfa", nullptr},
                              {"Action", "ad_shown"},
                              {"Country", nullptr},
                              {"Language", nullptr},
                              {"Platform", nullptr},
                              {"AppVersion", nullptr},
                              {"EventData", {{"ad_source", "admob"}, {"ad_type", "Interstitial"}}}}))
        << "null members are written";
}

// ---------------------------------------------------------------------------------------------
// Time limits, measured on the common ticker while the socket hangs.

TEST_F(GameClientTest, FirstRequestToASilentServerFailsAfterFiveSecondsOfTickerTime)
{
    // Being local to the test, the server closes its socket before TearDown() destroys the client,
    // which releases the request that is still hanging.
    SilentServer silent;
    UseServer(silent.BaseUrl());
    auto packet = UserEvent("session_start");
    auto outcome = Watch(*packet);

    client->Send(packet, false);
    Step(19); // 4.75 s
    EXPECT_FALSE(packet->IsDone());
    // 21 frames in all make 5.25 s, just past the limit of 5 s.
    Step(2);

    EXPECT_TRUE(packet->IsDone());
    // Zero stands for no HTTP answer: a passed limit and a refused connection both leave it.
    EXPECT_EQ(packet->ResponseCode(), 0);
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(client->ActiveRequests(), 1u) << "the request is not cancelled";
}

TEST_F(GameClientTest, LaterRequestWaitsTwoSecondsWhileTheLastConnectionTestSucceeded)
{
    SilentServer silent;
    UseServer(silent.BaseUrl());
    client->Send(UserEvent("first"), false);
    // Runs out the first request's 5 s, so that the next packet is measured by the limit for later
    // requests.
    Step(21);
    // Needed for the 2 s limit: with the flag false, a later request settles inside Send(), as the
    // next test shows.
    client->SetDatabaseConnection(true);

    auto packet = UserEvent("second");
    client->Send(packet, false);
    Step(7); // 1.75 s
    EXPECT_FALSE(packet->IsDone());
    // Nine frames make 2.25 s, past the 2 s but far from the first request's 5 s, so the two
    // limits cannot be confused.
    Step(2);
    EXPECT_TRUE(packet->IsDone());
    EXPECT_EQ(packet->ResponseCode(), 0);
}

TEST_F(GameClientTest, LaterRequestSettlesWithinSendWithoutAConnectionYetStillReachesTheServer)
{
    game_server::Server server({"127.0.0.1", 0, ":memory:"});
    server.Start();
    UseServer(server.BaseUrl());
    auto first = UserEvent("first");
    client->Send(first, false);
    ASSERT_TRUE(PumpUntil([&] { return first->IsDone(); }));
    // A successful packet does not raise the flag by itself. This is the precondition of the test,
    // since a raised flag would give the second request 2 s.
    ASSERT_FALSE(client->DatabaseConnection());

    auto second = UserEvent("second");
    auto outcome = Watch(*second);
    client->Send(second, false);

    EXPECT_TRUE(second->IsDone()) << "settled before Send returned";
    EXPECT_EQ(second->ResponseCode(), 0);
    EXPECT_EQ(outcome->failures, 1);
    // The request goes on after its packet has failed. A failure therefore does not prove that the
    // server missed the event, and a caller that sends it again may store it twice.
    ASSERT_TRUE(PumpUntil([&] { return server.Data().UserEvents().size() == 2; }));
    EXPECT_EQ(server.Data().UserEvents()[1].action, "second");
}

TEST_F(GameClientTest, PausedCommonTickerHoldsTheTimeLimit)
{
    SilentServer silent;
    UseServer(silent.BaseUrl());
    auto packet = UserEvent("x");
    client->Send(packet, false);
    ticker->SetPause(true);
    // Twice the 5 s limit passes in the world, but the limit is counted on the common ticker,
    // which stands still.
    Step(40); // 10 s of engine time
    EXPECT_FALSE(packet->IsDone());

    ticker->SetPause(false);
    Step(21);
    EXPECT_TRUE(packet->IsDone());
}

TEST_F(GameClientTest, ExplicitLimitOfZeroSettlesWithinSend)
{
    SilentServer silent;
    UseServer(silent.BaseUrl());
    auto packet = UserEvent("x");
    // The third argument replaces the 5 s that a first request would otherwise get.
    client->Send(packet, false, 0.0f);
    EXPECT_TRUE(packet->IsDone());
}

TEST_F(GameClientTest, AsynchronousSendStartsAtOnceToo)
{
    SilentServer silent;
    UseServer(silent.BaseUrl());
    auto packet = UserEvent("x");
    // The second argument asks for the asynchronous way. With a zero limit the packet can be done
    // here only if the routine has already started, as no frame has run.
    client->Send(packet, true, 0.0f);
    EXPECT_TRUE(packet->IsDone()) << "the routine's first step runs inside Send";
}

TEST_F(GameClientTest, UnreachableServerFailsWithStatusZeroBeforeTheLimit)
{
    std::string refusing;
    {
        SilentServer closed; // bound, then closed: nothing listens on the port any more
        refusing = closed.BaseUrl();
    }
    UseServer(refusing);
    auto packet = UserEvent("x");
    auto outcome = Watch(*packet);
    client->Send(packet, false);
    ASSERT_TRUE(PumpUntil([&] { return packet->IsDone(); }));

    EXPECT_EQ(packet->ResponseCode(), 0);
    EXPECT_EQ(outcome->failures, 1);
    // PumpUntil() adds 1 ms of engine time per frame and could reach about 10 s before giving up,
    // so this check is what tells a refusal from a passed limit.
    EXPECT_LT(world.time().TimeSinceStart(), 5.0f)
        << "a refused connection ends the request before its limit";
}

// ---------------------------------------------------------------------------------------------
// User-event bodies as the real server stores them.

TEST_F(GameClientTest, UserEventBodiesReachTheServer)
{
    game_server::Server server({"127.0.0.1", 0, ":memory:"});
    server.Start();
    UseServer(server.BaseUrl());
    // Gives the second packet 2 s to be answered; without it that packet would fail inside Send().
    client->SetDatabaseConnection(true);

    auto sessionStart = UserEvent("session_start");
    auto adShown = UserEvent("ad_shown", nlohmann::json{{"ad_source", "admob"}, {"ad_type", "Rewarded"}});
    auto started = Watch(*sessionStart);
    client->Send(sessionStart, false);
    ASSERT_TRUE(PumpUntil([&] { return sessionStart->IsDone(); }));
    // Sent only after the first packet is done, which fixes the order of the stored events checked
    // below.
    client->Send(adShown, false);
    ASSERT_TRUE(PumpUntil([&] { return adShown->IsDone(); }));

    EXPECT_EQ(started->successes, 1);
    EXPECT_EQ(sessionStart->ResponseCode(), 204);
    const auto events = server.Data().UserEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].action, "session_start");
    EXPECT_FALSE(events[0].eventData.has_value()) << "session_start carries EventData null";
    EXPECT_EQ(events[1].action, "ad_shown");
    ASSERT_TRUE(events[1].eventData.has_value());
    // The server keeps the event data as JSON text, so it is parsed before comparing.
    EXPECT_EQ(nlohmann::json::parse(*events[1].eventData),
              (nlohmann::json{{"ad_source", "admob"}, {"ad_type", "Rewarded"}}));
}

TEST_F(GameClientTest, ServerRefusalOfABadRecordArrivesAsItsErrorRecord)
{
    game_server::Server server({"127.0.0.1", 0, ":memory:"});
    server.Start();
    UseServer(server.BaseUrl());
    // A record without Action is still sent; it is the server that refuses it.
    auto packet = std::make_shared<GameUserEventPacket>(GameUserDto{}); // no Action
    auto outcome = Watch(*packet);
    client->Send(packet, false);
    ASSERT_TRUE(PumpUntil([&] { return packet->IsDone(); }));

    EXPECT_EQ(packet->ResponseCode(), 400);
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(packet->ErrorMessage().Id, static_cast<int>(ServerErrorCodes::IncorrectRequest));
}

TEST_F(GameClientTest, InitReplacesAMissingGameIdByTheDefault)
{
    // The id is shared by the whole process. It is put back at the end, and the checks between are
    // EXPECTs, which do not leave the function early.
    const int kept = CommonData::GameId;
    // Zero counts as missing.
    CommonData::GameId = 0;
    client->Init();
    EXPECT_EQ(CommonData::GameId, GameClientUtils::GetDefaultGameId());
    EXPECT_TRUE(client->Initialized());
    CommonData::GameId = kept;
}

// ---------------------------------------------------------------------------------------------
// The connection test.

TEST_F(GameClientTest, ConnectionTestStoresSuccessAgainstTheServer)
{
    game_server::Server server({"127.0.0.1", 0, ":memory:"});
    server.Start();
    UseServer(server.BaseUrl());
    client->StartDatabaseConnectionTest();
    ASSERT_TRUE(PumpUntil([&] { return client->DatabaseConnection(); }));

    // A new store on the same folder sees only what is on disk, not what the old one held in
    // memory.
    OpenStore();
    EXPECT_TRUE(saves->GetValue(keys->LastDbConnectionSuccess())) << "written to the file at once";
}

TEST_F(GameClientTest, ConnectionTestWarnsAndStoresFailureAtEveryFailedAttempt)
{
    SilentServer silent;
    UseServer(silent.BaseUrl());
    // Starts from true, so that the false read later must have been written by the failed attempt.
    client->SetDatabaseConnection(true);
    client->StartDatabaseConnectionTest();
    client->StartDatabaseConnectionTest(); // at most once per client

    Step(9); // the first attempt's 2 s limit passes
    EXPECT_FALSE(client->DatabaseConnection());
    auto warnings = [&]
    {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries())
        {
            // Adds 1 for a matching entry. Only the start and end of the message are compared, as
            // the measured time between them may vary.
            count += entry.severity == engine::LogSeverity::Warning &&
                     entry.message.starts_with("No connection to database, request time: ") &&
                     entry.message.ends_with(" secs");
        }
        return count;
    };
    // Also shows that the second start call added no test of its own, which would have warned too.
    EXPECT_EQ(warnings(), 1);

    // Raised again so that the second attempt has to store its own failure.
    client->SetDatabaseConnection(true);
    // Together with the 9 frames before, this reaches 7.25 s: enough for an attempt begun at 5 s
    // to run out its 2 s.
    Step(20); // the second attempt, 5 s after the first
    EXPECT_EQ(warnings(), 2);
    EXPECT_FALSE(client->DatabaseConnection());
}

} // namespace
} // namespace framework::testing
