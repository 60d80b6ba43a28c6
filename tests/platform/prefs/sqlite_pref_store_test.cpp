// What only the file store does: keep values across processes, survive a
// crash, and set damaged or foreign files aside without losing them.

#include "platform/prefs/sqlite_pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "pref_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::SameEntries;
using test::WriteFile;

// Values that are easy to lose on the way through a database: float bit
// patterns, sign of zero, NaN, integer extremes, non-ASCII and NUL bytes, and
// a key that would break spliced SQL.
void WriteTrickyValues(PrefStore& s) {
    s.SetInt("max", std::numeric_limits<std::int32_t>::max());
    s.SetInt("min", std::numeric_limits<std::int32_t>::min());
    s.SetFloat("money", 0.1f);
    s.SetFloat("price", 9.88f);
    s.SetFloat("negzero", -0.0f);
    // The smallest positive float; any step that flushes denormals turns it into 0.
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetFloat("inf", -std::numeric_limits<float>::infinity());
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s.SetString("task", "收银10次：0/10");
    s.SetString("empty", "");
    // The explicit length 4 carries the NUL and the two characters after it; built from the bare
    // literal, the string would end after the first character.
    s.SetString(std::string("k\0ey", 4), std::string("v\0al", 4));
    s.SetString("x'); DROP TABLE kv; --", "still here");
    // Longer than the largest SQLite page (65536 bytes), so the value has to spread over several
    // pages.
    s.SetString("ShelfInfo", std::string(100000, 's'));
}

// Each test gets a fresh folder, database path and log. The path is built from dir, so dir must
// stay declared before it.
class SqlitePrefStoreTest : public ::testing::Test {
protected:
    // Draining empties the log, so lines of other levels are dropped too, and a second call
    // reports only what was logged since the first.
    std::vector<LogLine> Errors() {
        std::vector<LogLine> out;
        for (auto& line : log.Drain())
            if (line.level == LogLevel::Error) out.push_back(line);
        return out;
    }

    test::ScratchDir dir;
    fs::path path = dir / "prefs.db";
    Log log;
};

TEST_F(SqlitePrefStoreTest, ReopenSeesEveryValue) {
    std::vector<PrefEntry> written;
    {
        // The inner scope closes this store before the file is opened again, so what is read back
        // comes from the file and not from this object.
        SqlitePrefStore store(path, log);
        ASSERT_TRUE(store.Persistent());
        WriteTrickyValues(store);
        // The second write changes the type as well as the value: the key must come back as text,
        // with no integer left beside it.
        store.SetInt("overwritten", 1);
        store.SetString("overwritten", "as text");
        store.SetInt("deleted", 1);
        store.DeleteKey("deleted");
        // Taken before closing, as the reference for the reopened store.
        written = store.Entries();
    }
    SqlitePrefStore reopened(path, log);
    EXPECT_TRUE(SameEntries(reopened.Entries(), written));
    EXPECT_EQ(reopened.GetFloat("money"), 0.1f);
    // The sign needs its own check because -0.0f == 0.0f holds, and NaN needs one because it
    // equals nothing.
    EXPECT_TRUE(std::signbit(reopened.GetFloat("negzero")));
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
    EXPECT_EQ(reopened.GetString("overwritten"), "as text");
    EXPECT_FALSE(reopened.HasKey("deleted"));
    // Ordinary opening, writing and reopening must log nothing at any level.
    EXPECT_TRUE(log.Pending().empty());
}

TEST_F(SqlitePrefStoreTest, DeleteAllIsKept) {
    {
        SqlitePrefStore store(path, log);
        WriteTrickyValues(store);
        // The clearing must reach the file, and a write after it must still work: of everything
        // set here only "after" is left on reopening.
        store.DeleteAll();
        store.SetInt("after", 1);
    }
    SqlitePrefStore reopened(path, log);
    EXPECT_TRUE(SameEntries(reopened.Entries(), {{"after", std::int32_t{1}}}));
}

// The writes since a Save reach the file together at the next Save: a second
// connection sees none of them before, all of them after.
TEST_F(SqlitePrefStoreTest, WritesReachTheFileAtSaveAllTogether) {
    SqlitePrefStore writer(path, log);
    writer.SetInt("COINS", 35);
    writer.SetString("NEXT_CHEST", "2026-01-01T21:00:00Z");
    // While writes wait for a Save the writer holds the file's write lock: a
    // reader then says (in its own log) that it could not write.
    Log readerLog;
    EXPECT_FALSE(SqlitePrefStore(path, readerLog).HasKey("COINS")) << "not saved yet";
    EXPECT_TRUE(writer.Save());
    {
        SqlitePrefStore reader(path, log);
        EXPECT_EQ(reader.GetInt("COINS"), 35);
        EXPECT_EQ(reader.GetString("NEXT_CHEST"), "2026-01-01T21:00:00Z");
    }
    writer.DeleteKey("COINS");
    writer.SetInt("HISTORY_COINS", 35);
    {
        SqlitePrefStore reader(path, readerLog);
        EXPECT_TRUE(reader.HasKey("COINS"));
        EXPECT_FALSE(reader.HasKey("HISTORY_COINS"));
    }
    EXPECT_TRUE(writer.Save());
    {
        SqlitePrefStore reader(path, log);
        EXPECT_FALSE(reader.HasKey("COINS"));
        EXPECT_EQ(reader.GetInt("HISTORY_COINS"), 35);
    }
    EXPECT_TRUE(writer.Save()) << "a save with nothing written";
    for (const auto& line : log.Pending()) ADD_FAILURE() << line.text;
}

// A game that never calls Save (the guessing game writes its coins and counters
// and goes on) still keeps each frame's writes: the world saves at the end of
// every frame in which something was written.
TEST_F(SqlitePrefStoreTest, AWorldKeepsEachFramesWritesWithoutASave) {
    World world;
    auto owned = std::make_unique<SqlitePrefStore>(path, log);
    SqlitePrefStore& store = *owned;
    world.SetPrefs(std::move(owned));
    store.SetInt("COINS", 35);
    store.SetInt("GAMES_DONE", 1);
    world.Step(1.0f / 60);
    {
        SqlitePrefStore reader(path, log);
        EXPECT_EQ(reader.GetInt("COINS"), 35);
        EXPECT_EQ(reader.GetInt("GAMES_DONE"), 1);
    }
    store.DeleteKey("COINS");
    world.Step(1.0f / 60);
    {
        SqlitePrefStore reader(path, log);
        EXPECT_FALSE(reader.HasKey("COINS"));
    }
    for (const auto& line : log.Pending()) ADD_FAILURE() << line.text;
}

// A process that dies (without closing the store) keeps its last save whole,
// and nothing of what it wrote after it.
TEST_F(SqlitePrefStoreTest, AProcessThatDiesKeepsItsLastSave) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Log childLog;
        auto* store = new SqlitePrefStore(path, childLog);  // never destroyed: no close, no checkpoint
        WriteTrickyValues(*store);
        const bool saved = store->Save();
        store->SetFloat("money", 12.34f);
        store->SetString("unsaved", "lost");
        store->DeleteKey("task");
        _exit(store->Persistent() && saved ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    SqlitePrefStore reopened(path, log);
    EXPECT_EQ(reopened.GetFloat("money"), 0.1f);
    EXPECT_EQ(reopened.GetString("task"), "收银10次：0/10");
    EXPECT_EQ(reopened.GetString("ShelfInfo").size(), 100000u);
    EXPECT_FALSE(reopened.HasKey("unsaved"));
    EXPECT_TRUE(log.Pending().empty());
}

// Closing the store, the end of a run, saves what is still open, and folds
// the log into the main file.
TEST_F(SqlitePrefStoreTest, ClosingTheStoreSavesWhatIsOpen) {
    {
        SqlitePrefStore store(path, log);
        WriteTrickyValues(store);
    }
    const fs::path wal = fs::path(path.string() + "-wal");
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0u);
    EXPECT_EQ(SqlitePrefStore(path, log).GetFloat("price"), 9.88f);
}

// Runs SQL on a database file of its own, as another program would.
void MakeSqliteFile(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // On failure SQLite allocates the message, which goes back through sqlite3_free; that call
    // accepts the null left by a success.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The fixed seed makes the same bytes on every run, so a failing case can be repeated. Range
// leaves out its upper bound, so 256 gives the byte values 0 to 255.
std::string RandomBytes(std::uint32_t seed, std::size_t size) {
    Random r(seed);
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(r.Range(0, 256));
    return out;
}

// One way to produce an unusable file: make writes it at the given path, and name labels failures
// in the loop below.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Every kind of unusable file: set aside byte for byte under a new name, an
// error names both paths, and a working store takes its place.
TEST_F(SqlitePrefStoreTest, DamagedAndForeignFilesAreSetAside) {
    const DamageCase cases[] = {
        {"random bytes", [](const fs::path& p) { WriteFile(p, RandomBytes(1, 4096)); }},
        {"text file", [](const fs::path& p) { WriteFile(p, "COINS=35\n"); }},
        {"sqlite header then garbage",
         [](const fs::path& p) {
             WriteFile(p, std::string("SQLite format 3\0", 16) + RandomBytes(2, 4080));
         }},
        {"truncated store",
         [](const fs::path& p) {
             {
                 Log quiet;
                 SqlitePrefStore store(p, quiet);
                 for (int i = 0; i < 400; ++i)
                     store.SetString("key" + std::to_string(i), std::string(200, 'v'));
             }
             const std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 20000u);
             WriteFile(p, bytes.substr(0, bytes.size() / 2));
         }},
        {"foreign tables",
         [](const fs::path& p) {
             MakeSqliteFile(p, "CREATE TABLE users(id INTEGER, name TEXT); INSERT INTO users VALUES(1,'a');");
         }},
        {"foreign kv table",
         [](const fs::path& p) {
             MakeSqliteFile(p,
                            "CREATE TABLE kv(k TEXT PRIMARY KEY, type INT, v) WITHOUT ROWID;"
                            "INSERT INTO kv VALUES('COINS', 0, 5);");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        c.make(path);
        const std::string original = ReadFile(path);
        const fs::path aside = path.string() + ".damaged-1";

        {
            SqlitePrefStore store(path, log);
            const auto errors = Errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].text.find(path.string()), std::string::npos) << errors[0].text;
            EXPECT_NE(errors[0].text.find(aside.string()), std::string::npos) << errors[0].text;
            EXPECT_TRUE(store.Persistent());
            EXPECT_TRUE(store.Entries().empty());
            store.SetInt("fresh", 1);
        }
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadFile(aside), original);

        SqlitePrefStore reopened(path, log);  // the fresh store is ours now
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(SqlitePrefStoreTest, SetAsideNeverOverwrites) {
    // Number 1 is taken by a file and number 2 only by a "-wal" file, so the first damaged file
    // becomes 3 and the next one 4. Using 2 would place a database beside a log that SQLite would
    // take for its own.
    WriteFile(path.string() + ".damaged-1", "older damage");
    WriteFile(path.string() + ".damaged-2-wal", "companion of an older damage");
    WriteFile(path, "garbage one");
    { SqlitePrefStore store(path, log); }
    EXPECT_EQ(ReadFile(path.string() + ".damaged-1"), "older damage");
    EXPECT_EQ(ReadFile(path.string() + ".damaged-3"), "garbage one");  // 2 is taken by its companion

    WriteFile(path, "garbage two");
    { SqlitePrefStore store(path, log); }
    EXPECT_EQ(ReadFile(path.string() + ".damaged-4"), "garbage two");
    EXPECT_EQ(ReadFile(path.string() + ".damaged-3"), "garbage one");
}

TEST_F(SqlitePrefStoreTest, EmptyFileBecomesAFreshStore) {
    // SQLite treats a file of zero length as a new, empty database, so there is nothing to set
    // aside and no error to log.
    WriteFile(path, "");
    SqlitePrefStore store(path, log);
    EXPECT_TRUE(store.Persistent());
    EXPECT_TRUE(log.Pending().empty());
    EXPECT_FALSE(fs::exists(path.string() + ".damaged-1"));
}

TEST_F(SqlitePrefStoreTest, CreatesMissingFolders) {
    // Neither "a" nor "a/b" exists yet, so opening the store has to create both levels.
    const fs::path nested = dir / "a/b/prefs.db";
    { SqlitePrefStore(nested, log).SetInt("x", 1); }
    EXPECT_EQ(SqlitePrefStore(nested, log).GetInt("x"), 1);
    EXPECT_TRUE(log.Pending().empty());
}

// Expects a store at this path to report one error, keep values in memory and admit through Save
// that nothing was stored. It counts every pending line, so the log must be empty when it is
// called.
void ExpectMemoryFallback(const fs::path& path, Log& log) {
    SqlitePrefStore store(path, log);
    EXPECT_FALSE(store.Persistent());
    ASSERT_EQ(log.Pending().size(), 1u);
    EXPECT_EQ(log.Pending()[0].level, LogLevel::Error);
    EXPECT_NE(log.Pending()[0].text.find(path.string()), std::string::npos);
    EXPECT_NE(log.Pending()[0].text.find("memory"), std::string::npos);
    store.SetInt("COINS", 3);  // the run goes on
    EXPECT_EQ(store.GetInt("COINS"), 3);
    EXPECT_FALSE(store.Save());
}

TEST_F(SqlitePrefStoreTest, UnwritableLocationFallsBackToMemory) {
    // A plain file stands where a folder is needed, so the path cannot be created. The second half
    // is the reverse: a folder stands where the database file should be.
    WriteFile(dir / "not-a-folder", "x");
    ExpectMemoryFallback(dir / "not-a-folder/prefs.db", log);
    // Without this the error of the first call would still be pending and the second call would
    // count two.
    log.Drain();
    fs::create_directories(dir / "a-folder.db");
    ExpectMemoryFallback(dir / "a-folder.db", log);
}

TEST_F(SqlitePrefStoreTest, ReadOnlyFolderFallsBackToMemory) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    // Mode 0500 lets the owner list and enter the folder but not create files in it. The mode goes
    // back to 0700 afterwards so that the scratch folder can be removed.
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    ::chmod(locked.c_str(), 0500);
    ExpectMemoryFallback(locked / "prefs.db", log);
    ::chmod(locked.c_str(), 0700);
}

// A damaged file that cannot be moved stays untouched and the run goes on.
TEST_F(SqlitePrefStoreTest, DamagedFileThatCannotBeMovedIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    // The file has to exist before the folder is locked. Renaming needs write permission on the
    // folder, not on the file, so the lock blocks the move while the file itself stays readable.
    WriteFile(path, "garbage");
    ::chmod(dir.Path().c_str(), 0500);
    ExpectMemoryFallback(path, log);
    ::chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(ReadFile(path), "garbage");
}

}  // namespace
}  // namespace engine
