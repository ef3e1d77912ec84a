// One frame's preference writes through PreferenceStore against the same upserts done directly in
// SQLite, to keep the store's own overhead (cache, buffering) small next to SQLite's work.

#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using engine::prefs_schema::TypeCode;

// About what the game's progress store writes back on one save request.
constexpr int k_writesPerFrame = 130;

/// The frame's keys and two sets of values; frames alternate between them so that every write
/// really changes the stored value.
struct Frame
{
    // Each key ends in its own index, so none repeats: index 6 gives "OpenedGamesL2_6".
    std::vector<std::string> keys;
    // Indexed by the lowest bit of the frame number: even frames use the first set, odd frames the
    // second.
    std::vector<std::string> texts[2];

    Frame()
    {
        for (int i = 0; i < k_writesPerFrame; ++i)
        {
            keys.push_back("OpenedGamesL" + std::to_string(i % 4) + "_" + std::to_string(i));
            texts[0].push_back("Head_" + std::to_string(i) + "_home");
            texts[1].push_back("Head_" + std::to_string(i) + "_away");
        }
    }

    // The type depends on the index alone, so a key keeps its type from frame to frame. Of the 130
    // writes, 44 get code 0 and 43 each get codes 1 and 2.
    static TypeCode TypeOf(int i) { return static_cast<TypeCode>(i % 3); }
    // Neighbouring frames differ by one: index 3 gives 30 in even frames and 31 in odd ones.
    static int IntValue(int i, int frame) { return i * 10 + (frame & 1); }
    // Multiples of a quarter this small are exact in a float, so the two values always differ:
    // index 5 gives 1.25 and 2.25.
    static float FloatValue(int i, int frame) { return static_cast<float>(i) * 0.25f + (frame & 1); }
};

/// A folder of its own for one benchmark, removed afterwards.
class BenchFolder
{
public:
    explicit BenchFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("noggin-bench-prefs-" + std::to_string(::getpid()) + "-" + name))
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    // Uses the overload that reports through an error code, so a failed removal cannot throw out
    // of the destructor. The benchmarks declare the folder before the store, which is therefore
    // destroyed before its files are removed.
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::filesystem::path File() const { return m_path / "prefs.db"; }

private:
    std::filesystem::path m_path;
};

// Only sets the values; saving is left to the caller, so that a whole frame goes into one Save.
void WriteFrame(engine::PreferenceStore& store, const Frame& frame, int number)
{
    for (int i = 0; i < k_writesPerFrame; ++i)
    {
        switch (Frame::TypeOf(i))
        {
        case TypeCode::Int:
            store.SetInt(frame.keys[i], Frame::IntValue(i, number));
            break;
        case TypeCode::Float:
            store.SetFloat(frame.keys[i], Frame::FloatValue(i, number));
            break;
        case TypeCode::String:
            store.SetString(frame.keys[i], frame.texts[number & 1][i]);
            break;
        }
    }
}

void BM_PreferenceStoreCommitFrame(benchmark::State& state)
{
    const BenchFolder folder("store");
    const Frame frame;
    engine::PreferenceStore store(folder.File());
    // Frame 0 goes in untimed, so the timed frames update existing keys. Counting then starts at
    // 1, which gives the first timed frame the other set of values.
    WriteFrame(store, frame, 0);
    store.Save();
    int number = 1;
    for (auto _ : state)
    {
        WriteFrame(store, frame, number++);
        if (!store.Save())
        {
            state.SkipWithError("Save failed");
            break;
        }
    }
    // Counts single preferences, so the rate compares directly with the raw SQLite benchmark.
    state.SetItemsProcessed(state.iterations() * k_writesPerFrame);
}
BENCHMARK(BM_PreferenceStoreCommitFrame);

/// The same frame written again: nothing changes, so nothing is committed.
void BM_PreferenceStoreUnchangedFrame(benchmark::State& state)
{
    const BenchFolder folder("unchanged");
    const Frame frame;
    engine::PreferenceStore store(folder.File());
    WriteFrame(store, frame, 0);
    store.Save();
    for (auto _ : state)
    {
        WriteFrame(store, frame, 0);
        store.Save();
    }
    state.SetItemsProcessed(state.iterations() * k_writesPerFrame);
}
BENCHMARK(BM_PreferenceStoreUnchangedFrame);

// The persistent flag tells SQLite that the statement will be kept and reused many times. If
// preparing fails the result is null, which Run then reports as a failure.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

bool Run(sqlite3_stmt* statement)
{
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // Reset whether or not the step succeeded, since a statement must be reset before it can be
    // bound and run again.
    sqlite3_reset(statement);
    return done;
}

// Wraps all the upserts in one transaction, so the frame pays for one commit and not 130. The
// statements are prepared once by the caller and only rebound here.
bool RawFrame(sqlite3_stmt* begin, sqlite3_stmt* upsert, sqlite3_stmt* commit, const Frame& frame, int number)
{
    if (!Run(begin))
    {
        return false;
    }
    for (int i = 0; i < k_writesPerFrame; ++i)
    {
        const std::string& key = frame.keys[i];
        const TypeCode type = Frame::TypeOf(i);
        // SQLITE_STATIC makes SQLite keep the pointer without copying; that holds because the key
        // lives in the frame, which outlasts the step.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(type));
        switch (type)
        {
        case TypeCode::Int:
            sqlite3_bind_int(upsert, 3, Frame::IntValue(i, number));
            break;
        case TypeCode::Float:
            sqlite3_bind_double(upsert, 3, Frame::FloatValue(i, number));
            break;
        case TypeCode::String:
        {
            // A reference into the frame, not a local copy, as the bound pointer must still be
            // valid when the upsert runs after the switch.
            const std::string& text = frame.texts[number & 1][i];
            sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            break;
        }
        }
        if (!Run(upsert))
        {
            return false;
        }
    }
    return Run(commit);
}

void BM_RawSqliteCommitFrame(benchmark::State& state)
{
    const BenchFolder folder("raw");
    const Frame frame;
    sqlite3* db = nullptr;
    sqlite3_open(folder.File().c_str(), &db);
    // Takes its settings and table from the store's own schema constants, so both sides do the
    // same SQL work; sqlite3_exec runs the joined statements in turn.
    const std::string setup = std::string(engine::prefs_schema::k_journalModeSql) + "; " +
                              engine::prefs_schema::k_synchronousSql + "; " +
                              engine::prefs_schema::k_createSql;
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        // The message belongs to the connection, so it is read before the close.
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* begin = Prepare(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* upsert = Prepare(db, engine::prefs_schema::k_upsertSql);
    sqlite3_stmt* commit = Prepare(db, "COMMIT");
    // Fills the table untimed, as in the store's benchmark, so the loop measures updates and not
    // first inserts.
    RawFrame(begin, upsert, commit, frame, 0);
    int number = 1;
    for (auto _ : state)
    {
        if (!RawFrame(begin, upsert, commit, frame, number++))
        {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * k_writesPerFrame);
    // Statements are finalized first, because sqlite3_close refuses to close a connection that
    // still has some.
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteCommitFrame);

} // namespace

BENCHMARK_MAIN();
