// Bots on a store that cannot keep what they do: they stop or fail with a
// clear message instead of reporting values as stored, and the game tells the
// player once.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/autoplay/guess_autoplay.h"
#include "app/autoplay/shop_autoplay.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace app::autoplay {
namespace {

namespace fs = std::filesystem;

// Holds a real database file that a second SQLite connection can lock for as long as the fixture
// lives; destroying it frees the lock and deletes the files.
struct LockedStore {
    LockedStore() {
        // The process id keeps parallel test processes apart, the counter the stores within one
        // process.
        path = fs::temp_directory_path() / ("duopack-unsaved-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(counter++) + ".db");
        engine::Log quiet;
        // The store is a temporary that ends with this statement, so it is gone before Lock() can
        // run.
        engine::SqlitePrefStore(path, quiet).SetFloat("Money", 500.0f);
    }
    // Another program takes the write lock, as it would on a shared or read-only store.
    void Lock() {
        sqlite3_open(path.c_str(), &other);
        // IMMEDIATE takes the write lock now, where a plain BEGIN would wait for the first write.
        // With no COMMIT the lock stays until the connection closes; others can still read.
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~LockedStore() {
        // Closing rolls the open transaction back, and must come before the files are removed.
        if (other) sqlite3_close(other);
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix, ec);
    }
    static inline int counter = 0;
    fs::path path;
    sqlite3* other = nullptr;
};

TEST(UnsavedStore, BothBotsRefuseAStoreThatCannotBeWrittenBeforeTheyPlay) {
    struct Case {
        const char* bot;
        // The bots take different option types, so each lambda adapts its own to one signature.
        std::function<int(const std::string&, std::ostream&, std::ostream&)> run;
    };
    const Case cases[] = {
        {"guess",
         [](const std::string& store, std::ostream& out, std::ostream& err) {
             GuessOptions o;
             o.matches = 1;
             o.store = store;
             return RunGuessAutoplay(o, out, err);
         }},
        {"shop",
         [](const std::string& store, std::ostream& out, std::ostream& err) {
             ShopOptions o;
             o.store = store;
             return RunShopAutoplay(o, out, err);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bot);
        LockedStore store;
        store.Lock();
        std::ostringstream out, err;
        // 2 means refused before play; a run that starts and then fails gives 1, as in the next
        // test.
        EXPECT_EQ(c.run(store.path.string(), out, err), 2);
        EXPECT_TRUE(out.str().empty()) << "no values reported as stored";
        EXPECT_NE(err.str().find("cannot be written"), std::string::npos) << err.str();
    }
}

TEST(UnsavedStore, AWriteThatFailsDuringTheRunFailsTheShopBotAndTellsThePlayerOnce) {
    LockedStore store;
    ShopOptions o;
    o.store = store.path.string();
    o.playSeconds = 120;
    engine::World* world = nullptr;
    // Locking only once the scene has loaded lets the bot get past its opening check, so it is a
    // later write that fails.
    o.onLoaded = [&](engine::World& w) {
        world = &w;
        store.Lock();
    };
    std::ostringstream out, err;
    EXPECT_EQ(RunShopAutoplay(o, out, err), 1);
    EXPECT_NE(err.str().find("the store was not saved"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("progress is not being saved"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace app::autoplay
