// What the file store keeps when its file is partly unreadable: readable rows
// stay, unreadable ones are moved out with a warning naming the key, damage
// the full integrity check finds is rebuilt from what can be read, and a sound
// file that cannot be read or written is left alone and reported.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "pref_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

long long CountRows(const fs::path& file, const std::string& where) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, ("SELECT count(*) FROM kv WHERE " + where).c_str(), -1, &s, nullptr);
    long long n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

std::vector<LogLine> Lines(Log& log, LogLevel level) {
    std::vector<LogLine> out;
    for (auto& line : log.Drain())
        if (line.level == level) out.push_back(line);
    return out;
}

struct Recovery : ::testing::Test {
    void WriteGame() {
        Log quiet;
        SqlitePrefStore store(path, quiet);
        store.SetFloat("Money", 1234.5f);
        store.SetInt("Level", 7);
        store.SetInt("COINS", 35);
        store.SetString("ShopName", "小店");
    }
    void ExpectRestKept(const PrefStore& s) {
        EXPECT_EQ(s.GetFloat("Money"), 1234.5f);
        EXPECT_EQ(s.GetInt("Level"), 7);
        EXPECT_EQ(s.GetString("ShopName"), "小店");
    }

    test::ScratchDir dir;
    fs::path path = dir / "prefs.db";
    Log log;
};

TEST_F(Recovery, AnUnreadableRowIsMovedOutAndEveryOtherRowKept) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"text in an int key", "UPDATE kv SET v = 'lots' WHERE k = 'COINS'"},
        {"an int beyond 32 bits", "UPDATE kv SET v = 4294967296 WHERE k = 'COINS'"},
        {"an unknown type code", "UPDATE kv SET type = 9 WHERE k = 'COINS'"},
        {"a float beyond the float range", "UPDATE kv SET type = 1, v = 1e300 WHERE k = 'COINS'"},
        {"a blob where text belongs", "UPDATE kv SET type = 2, v = x'00ff' WHERE k = 'COINS'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        WriteGame();
        RunSql(path, c.sql);
        const fs::path aside = path.string() + ".unreadable-1";
        {
            SqlitePrefStore store(path, log);
            EXPECT_TRUE(store.Persistent());
            EXPECT_TRUE(store.savingProblem().empty());
            ExpectRestKept(store);
            EXPECT_FALSE(store.HasKey("COINS"));
            EXPECT_EQ(store.GetInt("COINS", 0), 0) << "the key takes its default";
            const auto warnings = Lines(log, LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].text.find("\"COINS\""), std::string::npos) << warnings[0].text;
            EXPECT_NE(warnings[0].text.find(aside.string()), std::string::npos) << warnings[0].text;
            store.SetInt("Level", 8);
        }
        // The row is out of the store and kept in the side file, as it was.
        EXPECT_EQ(CountRows(aside, "k = 'COINS'"), 1);
        EXPECT_EQ(CountRows(aside, "1"), 1);
        EXPECT_EQ(CountRows(path, "k = 'COINS'"), 0);
        EXPECT_FALSE(fs::exists(path.string() + ".damaged-1"));
        SqlitePrefStore reopened(path, log);
        EXPECT_EQ(reopened.GetInt("Level"), 8);
        EXPECT_TRUE(log.Drain().empty()) << "nothing to warn about twice";
    }
}

// One flipped byte in a key passes the quick check but breaks the key order;
// left in use, an upsert of that key would add a second row.
TEST_F(Recovery, AKeyOutOfOrderIsCaughtAndTheStoreRebuiltFromWhatReads) {
    WriteGame();
    std::string bytes = ReadFile(path);
    const auto at = bytes.find("Level");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'L' ^ 0x10;  // "\\evel": now sorts after "Money"
    test::WriteFile(path, bytes);
    {
        SqlitePrefStore store(path, log);
        EXPECT_TRUE(store.Persistent());
        const auto errors = Lines(log, LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("integrity"), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find(path.string() + ".damaged-1"), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find("rebuilt"), std::string::npos) << errors[0].text;
        EXPECT_EQ(store.GetFloat("Money"), 1234.5f);
        EXPECT_EQ(store.GetInt("COINS"), 35);
        store.SetFloat("Money", 99.0f);
    }
    EXPECT_EQ(ReadFile(path.string() + ".damaged-1"), bytes) << "the damaged file is kept as it was";
    EXPECT_EQ(CountRows(path, "k = 'Money'"), 1);
    SqlitePrefStore reopened(path, log);
    EXPECT_EQ(reopened.GetFloat("Money"), 99.0f);
    EXPECT_EQ(reopened.GetInt("COINS"), 35);
    EXPECT_TRUE(Lines(log, LogLevel::Error).empty());
}

// Runs `check` in a child process that permissions bind (the superuser drops
// to an unprivileged user there), and returns its exit code: 0 when it held.
int AsUnprivileged(const fs::path& folder, const std::function<int()>& check) {
    ::chmod(folder.c_str(), 0777);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(Recovery, ASoundFileThatCannotBeReadIsLeftAloneAndTheRunKeepsValuesInMemory) {
    WriteGame();
    const std::string before = ReadFile(path);
    ::chmod(path.c_str(), 0000);
    const fs::path p = path;
    const int rc = AsUnprivileged(dir.Path(), [p] {
        Log log;
        SqlitePrefStore store(p, log);
        if (store.Persistent()) return 1;
        if (store.savingProblem().empty()) return 2;
        if (log.Pending().empty() || log.Pending()[0].text.find("cannot be read") == std::string::npos) return 3;
        store.SetInt("COINS", 3);
        return store.GetInt("COINS") == 3 ? 0 : 4;
    });
    EXPECT_EQ(rc, 0);
    ::chmod(path.c_str(), 0600);
    EXPECT_FALSE(fs::exists(path.string() + ".damaged-1")) << "not taken for a damaged file";
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(Recovery, AReadOnlyStoreIsReadAndReportedAtOnce) {
    WriteGame();
    ::chmod(path.c_str(), 0444);
    const fs::path p = path;
    const int rc = AsUnprivileged(dir.Path(), [p] {
        Log log;
        SqlitePrefStore store(p, log);
        if (store.Persistent()) return 1;
        if (store.savingProblem().find("cannot be written") == std::string::npos) return 2;
        if (store.GetFloat("Money") != 1234.5f || store.GetInt("COINS") != 35) return 3;
        if (log.Pending().empty() || log.Pending()[0].level != LogLevel::Error) return 4;
        store.SetInt("COINS", 36);  // the run goes on, in memory
        if (store.Save()) return 5;
        return store.GetInt("COINS") == 36 ? 0 : 6;
    });
    EXPECT_EQ(rc, 0);
    ::chmod(path.c_str(), 0644);
    SqlitePrefStore reopened(path, log);
    EXPECT_EQ(reopened.GetInt("COINS"), 35) << "nothing was written";
}

// Another program holding the write lock: the values are read, the store says
// at once that it cannot write.
TEST_F(Recovery, AStoreLockedForWritingIsReadAndReported) {
    WriteGame();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqlitePrefStore store(path, log);
        EXPECT_FALSE(store.Persistent());
        EXPECT_NE(store.savingProblem().find("cannot be written"), std::string::npos) << store.savingProblem();
        ExpectRestKept(store);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SqlitePrefStore reopened(path, log);
    EXPECT_TRUE(reopened.Persistent());
    EXPECT_TRUE(reopened.savingProblem().empty());
}

}  // namespace
}  // namespace engine
