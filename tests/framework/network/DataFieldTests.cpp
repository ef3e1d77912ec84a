/*
 * Checks how data fields are saved, fetched again through a filter and converted to plain types.
 * The first group runs on the network fixture: fields go to the local store or to a loopback
 * server, and a filter built from account, game and field ids reads them, either as a returned
 * list or through a callback after frames have run. The other groups need no fixture and look at
 * id names and at conversions of the stored value.
 */
#include "framework/network/DataFieldIds.h"
#include "framework/network/GameDataFieldFilter.h"
#include "framework/network/LoopbackServers.h"
#include "framework/network/NetworkFixture.h"
#include "game-server/Server.h"

#include <gtest/gtest.h>

namespace framework::testing
{
namespace
{

class DataFieldTest : public NetworkTest
{
protected:
    // The pointers are borrowed from the fixture. OpenStore() destroys the objects behind them, so
    // a field or filter used after it needs a fresh context.
    DataFieldContext Context() { return {client.get(), saves.get(), keys.get()}; }
};

TEST_F(DataFieldTest, FieldSavedLocallyReadsBackInANewProcessWithAccountAndGameFromTheFilter)
{
    GameDataField field(Context(), nlohmann::json{{"stage", 4}}, 12, 1, DataFieldIds::Level);
    field.Save(true);
    ASSERT_TRUE(field.LastUpdateTime().has_value());

    // From here only what Save() wrote to the folder can come back; the field above still points
    // at the old store and is not used again.
    OpenStore();
    GameDataFieldFilter filter(Context(), 12, 1, {DataFieldIds::Level});
    filter.SetOnlyLocal(true);
    const std::vector<GameDataField> fields = filter.Filter(false);

    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].Value(), (nlohmann::json{{"stage", 4}}));
    EXPECT_EQ(fields[0].FieldId(), DataFieldIds::Level);
    // The cached form holds no account or game, so 12 and 1 can only come from the filter's own
    // arguments.
    EXPECT_EQ(fields[0].AccountId(), 12);
    EXPECT_EQ(fields[0].GameId(), 1);
    EXPECT_FALSE(fields[0].LastUpdateTime().has_value()) << "the last update is not read back";
}

TEST_F(DataFieldTest, CachedFormHoldsValueFieldIdAndLastUpdateTimeOnly)
{
    GameDataField field(Context(), 5, 3, 1, 2);
    field.Save(true);
    // Reads the raw cached JSON. The key takes account 3, game 1 and field 2, in the same order as
    // the field's constructor takes them after the value.
    const nlohmann::json cached = saves->GetValue(keys->GameDataFieldValue(3, 1, 2));
    ASSERT_TRUE(cached.is_object());
    EXPECT_EQ(cached.size(), 3u);
    EXPECT_EQ(cached["Value"], 5);
    EXPECT_EQ(cached["FieldId"], 2);
    EXPECT_TRUE(cached["LastUpdateTime"].is_string());
}

TEST_F(DataFieldTest, MissingCachedFieldIsANullFieldStampedNow)
{
    GameDataFieldFilter filter(Context(), 3, 1, {7, 8});
    const std::vector<GameDataField> fields = filter.Filter(false);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_TRUE(fields[0].Value().is_null());
    EXPECT_EQ(fields[1].FieldId(), 8);
    EXPECT_TRUE(fields[1].LastUpdateTime().has_value());
}

TEST_F(DataFieldTest, AsynchronousFilterForAnotherAccountWhoseRequestFailsNeverFinishes)
{
    SilentServer silent;
    UseServer(silent.BaseUrl());
    GameClientUtils::SetAccountId(*saves, *keys, 1);
    int finished = 0;
    GameDataFieldFilter filter(Context(), 2, 1, {DataFieldIds::Level});
    filter.Filter([&](const std::vector<GameDataField>&) { ++finished; }, false);
    // 30 frames of 0.25 s make 7.5 s. The filter's account 2 differs from the stored account 1, so
    // the failed request leads to no callback and no kept result.
    Step(30); // past the first request's 5 s
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(filter.Fields().has_value());
}

TEST_F(DataFieldTest, AsynchronousFilterForTheOwnAccountFallsBackToTheCache)
{
    SilentServer silent;
    UseServer(silent.BaseUrl());
    GameClientUtils::SetAccountId(*saves, *keys, 2);
    // Must be saved before the filter runs: once the request has failed, the cache is the only
    // source left.
    GameDataField(Context(), "cached", 2, 1, DataFieldIds::Level).Save(true);
    std::vector<GameDataField> result;
    GameDataFieldFilter filter(Context(), 2, 1, {DataFieldIds::Level});
    filter.Filter([&](const std::vector<GameDataField>& fields) { result = fields; }, false);
    Step(30);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].ToString(), "cached");
}

TEST_F(DataFieldTest, FieldsSavedToTheServerComeBackThroughTheFilterAndAreCached)
{
    game_server::Server server({"127.0.0.1", 0, ":memory:"});
    server.Start();
    UseServer(server.BaseUrl());
    client->SetDatabaseConnection(true);
    GameDataField(Context(), 41, 6, 1, DataFieldIds::Level).Save(false);
    // OpenStore() below also replaces the client, so the row has to be on the server before that.
    ASSERT_TRUE(PumpUntil([&] { return server.Data().FindField(6, 1, DataFieldIds::Level).has_value(); }));

    OpenStore(); // drop the local cache's keys: the value must come from the server
    client->SetDatabaseConnection(true);
    std::optional<std::vector<GameDataField>> result;
    GameDataFieldFilter filter(Context(), 6, 1, {DataFieldIds::Level});
    filter.Filter([&](const std::vector<GameDataField>& fields) { result = fields; }, true);
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));

    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ((*result)[0].ToInt(), 41);
    EXPECT_TRUE((*result)[0].LastUpdateTime().has_value()) << "the server's last update is kept";
    EXPECT_EQ(saves->GetValue(keys->GameDataFieldValue(6, 1, DataFieldIds::Level))["Value"], 41)
        << "each answered field is cached";

    int again = 0;
    filter.Filter([&](const std::vector<GameDataField>& fields) { again += static_cast<int>(fields.size()); },
                  false);
    // No frame runs between Filter() and this check, so the callback ran inside the call, once and
    // with one field.
    EXPECT_EQ(again, 1) << "the kept result is given at once without a refresh";
}

TEST(DataFieldIdsTest, NamesLevelAndRefusesOtherIds)
{
    EXPECT_EQ(DataFieldIds::GetDataFieldName(DataFieldIds::Level), "Level");
    try
    {
        DataFieldIds::GetDataFieldName(9);
        FAIL() << "an unknown id must throw";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_NE(std::string(error.what()).find('9'), std::string::npos) << "the message names the id";
    }
}

struct ConversionCase
{
    // The value as stored in the field; the members below are the expected result of each
    // conversion.
    nlohmann::json value;
    std::optional<int> asInt; ///< absent: throws
    std::optional<bool> asBool;
    std::string asString;
};

class DataFieldConversionTest : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(DataFieldConversionTest, ConvertsTheStoredValueAsTheStandardConversionsDo)
{
    // The empty context shows that conversions use neither client nor store.
    const GameDataField field({}, GetParam().value, 0, 0, 0, std::nullopt);
    if (GetParam().asInt)
    {
        EXPECT_EQ(field.ToInt(), *GetParam().asInt);
    }
    else
    {
        EXPECT_ANY_THROW(field.ToInt());
    }
    if (GetParam().asBool)
    {
        EXPECT_EQ(field.ToBool(), *GetParam().asBool);
    }
    else
    {
        EXPECT_ANY_THROW(field.ToBool());
    }
    EXPECT_EQ(field.ToString(), GetParam().asString);
}

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The text "17" is a number but
// no bool, and "true" the reverse. 5000000000 does not fit an int and throws, yet is true as a
// bool because it is not zero.
INSTANTIATE_TEST_SUITE_P(
    Values, DataFieldConversionTest,
    ::testing::Values(ConversionCase{nullptr, 0, false, ""}, ConversionCase{true, 1, true, "True"},
                      ConversionCase{2.5, 2, true, "2.5"}, ConversionCase{3.5, 4, true, "3.5"},
                      ConversionCase{"17", 17, std::nullopt, "17"},
                      ConversionCase{"true", std::nullopt, true, "true"},
                      ConversionCase{5000000000LL, std::nullopt, true, "5000000000"},
                      ConversionCase{nlohmann::json::array(), std::nullopt, std::nullopt, "[]"}));

TEST(DataFieldConversionDateTest, TextDateConvertsToADateTime)
{
    const GameDataField field({}, "2024-01-02T03:04:05Z", 0, 0, 0, std::nullopt);
    // The text form has seven fraction digits, so whole seconds gain ".0000000".
    EXPECT_EQ(field.ToDateTime().ToString(), "2024-01-02T03:04:05.0000000Z");
    EXPECT_THROW(field.ToLong(), std::invalid_argument);
}

} // namespace
} // namespace framework::testing
