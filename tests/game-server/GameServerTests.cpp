/*
 * Drives a real server over HTTP on the loopback interface and checks what it answers and what it
 * keeps. The fixture starts a fresh server on an in-memory database before a test body runs, so
 * tests share no stored data. Requests go out through a client tied to that server's port, while
 * stored user events are read straight from the server object, past HTTP. Tests of files, ports or
 * shutdown replace, duplicate or stop that server themselves. The last test needs no server and
 * checks the date-time format alone.
 */
#include "engine/log/Logger.h"
#include "game-server/Server.h"
#include "support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace game_server::testing
{
namespace
{

using framework::ServerErrorCodes;

/// The server on a free loopback port with an in-memory database, and a client for it.
class GameServerTest : public ::testing::Test
{
protected:
    // The default logger is shared by the whole process, so the console switch set here stays in
    // force until TearDown turns it back on.
    void SetUp() override
    {
        engine::Logger::Default().SetConsoleOutput(false);
        Open(":memory:");
    }
    // The server goes first, so whatever it logs while shutting down still finds the console
    // switched off.
    void TearDown() override
    {
        server.reset();
        engine::Logger::Default().SetConsoleOutput(true);
    }

    // Replaces the running server. The old one is destroyed before the new one is built, so a test
    // can call this twice with the same file and the second server finds the database released.
    // Port 0 lets the system pick a free port, which is known only once Start has bound it; the
    // client must therefore be made last.
    void Open(const std::filesystem::path& database)
    {
        server.reset();
        server = std::make_unique<Server>(ServerSettings{"127.0.0.1", 0, database});
        server->Start();
        http = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    }

    // The result converts to false when no answer arrived, and then there is no response behind it
    // to read.
    httplib::Result Post(const std::string& path, const std::string& body)
    {
        return http->Post(path.c_str(), body, "application/json");
    }

    // Needs a result that holds a response. A body that is not JSON makes parse throw, which
    // GoogleTest reports as a failure of the running test.
    static nlohmann::json Json(const httplib::Result& result) { return nlohmann::json::parse(result->body); }

    // Members are destroyed in reverse order, so the client and the server go before the folder
    // that may hold the database file, and the log capture goes last.
    engine::ScopedLogCapture log;
    testing_support::TempDir folder;
    std::unique_ptr<Server> server;
    std::unique_ptr<httplib::Client> http;
};

// ---------------------------------------------------------------------------------------------
// Refused requests: 400 with an error record naming the code and, where it applies, the member.

struct RefusalCase
{
    // Becomes the suffix of the test's name, so it must be unique in the list and use only
    // letters, digits and underscores.
    const char* name;
    const char* path;
    // A std::string, unlike its neighbours, because the over-long text case is put together at run
    // time.
    std::string body;
    ServerErrorCodes code;
    const char* member; ///< "" when the record names none
};

// Only the parameter interface is added here: GameServerTest already derives from ::testing::Test,
// and TestWithParam would bring in that base a second time.
class GameServerRefusalTest : public GameServerTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// Sends one body from the table and compares status, content type, code and member. The closing
// check makes sure that a refused event left no row behind.
TEST_P(GameServerRefusalTest, AnswersBadRequestWithTheMatchingErrorRecord)
{
    const RefusalCase& refusal = GetParam();
    const httplib::Result result = Post(refusal.path, refusal.body);
    ASSERT_TRUE(result) << "the server stays up and answers";
    EXPECT_EQ(result->status, 400);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    const nlohmann::json record = Json(result);
    // The record carries the code as the plain number of the enumerator.
    EXPECT_EQ(record["Id"], static_cast<int>(refusal.code));
    EXPECT_TRUE(record["Message"].is_string() && !record["Message"].get<std::string>().empty());
    // The record is const, and operator[] on a const JSON object must not be given a key that is
    // absent. Content is therefore read only for cases that expect a member.
    if (*refusal.member != '\0')
    {
        EXPECT_EQ(record["Content"]["Member"], refusal.member);
    }
    EXPECT_TRUE(server->Data().UserEvents().empty());
}

// The body shapes differ: k_send takes one event as an object, k_get an object with DataFields and
// an optional Pagination, and k_set a bare array of fields.
constexpr const char* k_send = "/api/bot/send_message";
constexpr const char* k_get = "/api/game_data_fields/get_list";
constexpr const char* k_set = "/api/game_data_fields/set_list";

// Members inside lists are named by a path counted from 0, such as DataFields[0].FieldId, or
// [0].GameId where the body itself is the array. The code depends on the endpoint as well as the
// fault: FieldId 65536, one past the 16-bit maximum, is an IncorrectRequest when reading, while
// FieldId -1 is a DatabaseValidationFail when setting. A missing GameId is an IncorrectRequest in
// the set list too.
INSTANTIATE_TEST_SUITE_P(
    Bodies, GameServerRefusalTest,
    ::testing::Values(
        RefusalCase{"EmptyBody", k_send, "", ServerErrorCodes::IncorrectRequest, ""},
        RefusalCase{"NotJson", k_send, "{\"Action\":", ServerErrorCodes::IncorrectRequest, ""},
        RefusalCase{"NotAnObject", k_send, "[\"session_start\"]", ServerErrorCodes::IncorrectRequest, ""},
        RefusalCase{"NoAction", k_send, R"({"Idfa":"x"})", ServerErrorCodes::IncorrectRequest, "Action"},
        RefusalCase{"ActionNotText", k_send, R"({"Action":7})", ServerErrorCodes::IncorrectRequest, "Action"},
        RefusalCase{"EventDataNotAnObject", k_send, R"({"Action":"a","EventData":[1]})",
                    ServerErrorCodes::IncorrectRequest, "EventData"},
        RefusalCase{"TextTooLong", k_send, R"({"Action":"a","Country":")" + std::string(300, 'x') + R"("})",
                    ServerErrorCodes::IncorrectRequest, "Country"},
        RefusalCase{"NoFieldList", k_get, R"({"Pagination":null})", ServerErrorCodes::IncorrectRequest,
                    "DataFields"},
        RefusalCase{"FieldIdBeyond16Bits", k_get,
                    R"({"DataFields":[{"AccountId":1,"FieldId":65536,"GameId":1}]})",
                    ServerErrorCodes::IncorrectRequest, "DataFields[0].FieldId"},
        RefusalCase{"AccountIdNotInteger", k_get,
                    R"({"DataFields":[{"AccountId":1.5,"FieldId":2,"GameId":1}]})",
                    ServerErrorCodes::IncorrectRequest, "DataFields[0].AccountId"},
        RefusalCase{"PageZero", k_get, R"({"DataFields":[],"Pagination":{"Page":0,"RecordsPerPage":10}})",
                    ServerErrorCodes::IncorrectRequest, "Pagination.Page"},
        RefusalCase{"SetListNotAnArray", k_set, R"({"AccountId":1})", ServerErrorCodes::IncorrectRequest, ""},
        RefusalCase{"SetFieldWithoutGame", k_set, R"([{"AccountId":1,"FieldId":2}])",
                    ServerErrorCodes::IncorrectRequest, "[0].GameId"},
        RefusalCase{"SetFieldIdOutOfRange", k_set, R"([{"AccountId":1,"FieldId":-1,"GameId":1}])",
                    ServerErrorCodes::DatabaseValidationFail, "[0].FieldId"},
        RefusalCase{"SetBadDate", k_set, R"([{"AccountId":1,"FieldId":2,"GameId":1,"LastUpdate":"soon"}])",
                    ServerErrorCodes::DatabaseValidationFail, "[0].LastUpdate"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------

TEST_F(GameServerTest, UserEventIsStoredAndAnsweredWithNoContent)
{
    const httplib::Result result = Post(
        k_send, R"({"Idfa":"id","Action":"ad_shown","Country":"DE","Language":"de","Platform":"LinuxPlayer",)"
                R"("AppVersion":"1.0","EventData":{"ad_source":"admob","ad_type":"Rewarded"}})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 204);
    EXPECT_TRUE(result->body.empty());

    const auto events = server->Data().UserEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "ad_shown");
    EXPECT_EQ(events[0].idfa, "id");
    EXPECT_EQ(events[0].platform, "LinuxPlayer");
    // Compared as parsed JSON, so key order and spacing in the stored text do not matter.
    EXPECT_EQ(nlohmann::json::parse(*events[0].eventData),
              (nlohmann::json{{"ad_source", "admob"}, {"ad_type", "Rewarded"}}));
    EXPECT_FALSE(events[0].receivedAt.empty());
}

// The action text would close a quoted SQL string and drop the table if it were pasted into the
// statement. The second post shows that the table still takes rows, and the first row must hold
// the text unchanged. A JSON null for Idfa is stored as no value, not as an empty string.
TEST_F(GameServerTest, TextIsStoredVerbatimThroughBoundParameters)
{
    const std::string hostile = "x'); DROP TABLE user_events; --";
    ASSERT_EQ(Post(k_send, nlohmann::json{{"Action", hostile}, {"Idfa", nullptr}}.dump())->status, 204);
    ASSERT_EQ(Post(k_send, R"({"Action":"after"})")->status, 204);
    const auto events = server->Data().UserEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].action, hostile);
    EXPECT_FALSE(events[0].idfa.has_value());
}

// The request asks for fields 3, 9, 1 and 2 with two records a page. Field 9 was not stored, which
// leaves 3, 1, 2: page 1 holds 3 and 1, page 2 holds 2. If pages were cut before dropping the
// missing field, page 1 would hold field 3 alone.
TEST_F(GameServerTest, FieldsSetComeBackPagedInRequestOrder)
{
    nlohmann::json fields = nlohmann::json::array();
    for (int id = 1; id <= 3; ++id)
    {
        fields.push_back({{"AccountId", 7},
                          {"FieldId", id},
                          {"GameId", 1},
                          {"Value", {{"n", id}}},
                          {"LastUpdate", "2024-05-01T12:00:00.0000000+02:00"}});
    }
    ASSERT_EQ(Post(k_set, fields.dump())->status, 204);

    const std::string request =
        R"({"DataFields":[{"AccountId":7,"FieldId":3,"GameId":1},)"
        R"({"AccountId":7,"FieldId":9,"GameId":1},{"AccountId":7,"FieldId":1,"GameId":1},)"
        R"({"AccountId":7,"FieldId":2,"GameId":1}],"Pagination":{"Page":1,"RecordsPerPage":2}})";
    const httplib::Result first = Post(k_get, request);
    ASSERT_EQ(first->status, 200);
    const nlohmann::json page1 = Json(first);
    ASSERT_EQ(page1.size(), 2u) << "the missing field 9 is left out";
    EXPECT_EQ(page1[0]["FieldId"], 3);
    EXPECT_EQ(page1[0]["Value"], (nlohmann::json{{"n", 3}}));
    EXPECT_EQ(page1[0]["LastUpdate"], "2024-05-01T12:00:00.0000000+02:00");
    EXPECT_EQ(page1[1]["FieldId"], 1);

    std::string second = request;
    // The text "Page":1 with its quotes is 8 characters long; the rest of the request stays the
    // same.
    second.replace(second.find("\"Page\":1"), 8, "\"Page\":2");
    const nlohmann::json page2 = Json(Post(k_get, second));
    ASSERT_EQ(page2.size(), 1u);
    EXPECT_EQ(page2[0]["FieldId"], 2);
}

// Both posts name the same account, field and game, so the second must overwrite the first and not
// add a row. The value also changes from a number to a text, as a field is not tied to one JSON
// type.
TEST_F(GameServerTest, SettingAFieldAgainReplacesItsValue)
{
    ASSERT_EQ(Post(k_set, R"([{"AccountId":1,"FieldId":2,"GameId":1,"Value":1}])")->status, 204);
    ASSERT_EQ(
        Post(k_set, R"([{"AccountId":1,"FieldId":2,"GameId":1,"Value":"two","LastUpdate":null}])")->status,
        204);
    const nlohmann::json answer =
        Json(Post(k_get, R"({"DataFields":[{"AccountId":1,"FieldId":2,"GameId":1}]})"));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0]["Value"], "two");
    EXPECT_TRUE(answer[0]["LastUpdate"].is_string()) << "a null last update is stamped by the server";
}

// A missing field is merely left out when others of the request are found, but here the account
// has nothing stored and the answer is 404. An empty request list gives an empty array instead.
TEST_F(GameServerTest, FieldsOfAnAccountWithNoneStoredAreNotFound)
{
    const httplib::Result result = Post(k_get, R"({"DataFields":[{"AccountId":4,"FieldId":2,"GameId":1}]})");
    ASSERT_EQ(result->status, 404);
    EXPECT_EQ(Json(result)["Id"], static_cast<int>(ServerErrorCodes::EntityNotFoundByAccountIdAndGameId));
    EXPECT_EQ(Json(Post(k_get, R"({"DataFields":[]})")), nlohmann::json::array())
        << "asking for nothing finds nothing";
}

TEST_F(GameServerTest, TimeTestAnswersTheServerTime)
{
    const httplib::Result result = http->Get("/timetest");
    ASSERT_EQ(result->status, 200);
    EXPECT_TRUE(Api::IsDateTime(Json(result)["ServerTime"].get<std::string>()));
}

// A known path called with the wrong method is told apart by status 405; the Id in the record is
// the same in both cases.
TEST_F(GameServerTest, UnknownPathsAndWrongMethodsGetAnErrorRecord)
{
    const httplib::Result unknown = Post("/api/nothing", "{}");
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(Json(unknown)["Id"], static_cast<int>(ServerErrorCodes::IncorrectRequest));
    const httplib::Result wrongMethod = http->Get(k_send);
    EXPECT_EQ(wrongMethod->status, 405);
    EXPECT_EQ(Json(wrongMethod)["Id"], static_cast<int>(ServerErrorCodes::IncorrectRequest));
}

// The body is 2,097,152 spaces, which is not JSON either. Status 413 instead of 400 shows that the
// size decides before the content does.
TEST_F(GameServerTest, BodyBeyondTheLimitIsRefusedWithARecord)
{
    const httplib::Result result = Post(k_send, std::string(2 * 1024 * 1024, ' '));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    EXPECT_EQ(Json(result)["Id"], static_cast<int>(ServerErrorCodes::IncorrectRequest));
}

TEST_F(GameServerTest, EachRequestIsLoggedWithMethodPathAndStatusButNotItsBody)
{
    Post(k_send, R"({"Action":"secret_action_text"})");
    // The server writes its request line after the answer has gone out: wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls every millisecond and gives up after five seconds, so a missing line fails the check
    // below instead of hanging the test.
    while (!log.Contains(engine::LogSeverity::Log, "POST /api/bot/send_message 204") &&
           std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Log, "POST /api/bot/send_message 204"));
    for (const engine::LogEntry& entry : log.Entries())
    {
        EXPECT_EQ(entry.message.find("secret_action_text"), std::string::npos) << entry.message;
    }
}

// The second Open destroys the first server, so the event it finds can only have come from the
// file.
TEST_F(GameServerTest, StoredDataOutlivesTheServerInItsFile)
{
    const std::filesystem::path file = folder.path() / "server.db";
    Open(file);
    ASSERT_EQ(Post(k_send, R"({"Action":"kept"})")->status, 204);
    Open(file);
    const auto events = server->Data().UserEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "kept");
}

// The fixture's server is already running, which makes the first Start a second one. The other
// server is built without trouble on the taken port and fails only in Start, whereas a database
// path in a folder that does not exist already fails in the constructor.
TEST_F(GameServerTest, StartRefusesASecondStartAndABusyPort)
{
    EXPECT_THROW(server->Start(), std::runtime_error);
    Server other(ServerSettings{"127.0.0.1", server->Port(), ":memory:"});
    EXPECT_THROW(other.Start(), std::runtime_error);
    EXPECT_THROW(Server(ServerSettings{"127.0.0.1", 0, folder.path() / "missing" / "dir" / "x.db"}),
                 DatabaseError);
}

// Port is still asked for after Stop, so the late client aims at the address that was served
// before. The one-second connection timeout keeps the expected failure short.
TEST_F(GameServerTest, StopEndsServingAndIsHarmlessTwice)
{
    server->Stop();
    EXPECT_FALSE(server->IsRunning());
    server->Stop();
    httplib::Client late("127.0.0.1", server->Port());
    late.set_connection_timeout(1);
    EXPECT_FALSE(late.Get("/timetest"));
}

// A fraction and a zone may both be left out, but a dot needs digits after it and an offset needs
// its minutes. The time part is required, and an hour of 25 is refused.
TEST(ApiDateTimeTest, AcceptsTheRoundTripFormOnly)
{
    EXPECT_TRUE(Api::IsDateTime("2024-05-01T12:34:56.1234567+02:00"));
    EXPECT_TRUE(Api::IsDateTime("2024-05-01T12:34:56Z"));
    EXPECT_TRUE(Api::IsDateTime("2024-05-01T12:34:56"));
    EXPECT_FALSE(Api::IsDateTime("2024-05-01"));
    EXPECT_FALSE(Api::IsDateTime("2024-05-01T25:00:00Z"));
    EXPECT_FALSE(Api::IsDateTime("2024-05-01T12:34:56.Z"));
    EXPECT_FALSE(Api::IsDateTime("2024-05-01T12:34:56+02"));
}

} // namespace
} // namespace game_server::testing
