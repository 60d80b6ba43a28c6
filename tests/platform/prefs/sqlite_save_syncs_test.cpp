// The disk syncs a file store costs: writes and saves wait for no sync (a save is kept by the log, which a
// killed process leaves behind); the log is synced when it is folded into the main file, as when the store
// closes. (Counted through the SQLite layer that benchmarks use.)

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/prefs/sqlite_sync_counter.h"
#include "pref_test_support.h"

namespace engine {
namespace {

TEST(SqliteSaveSyncs, SavesWaitForNoSyncUntilTheLogIsFolded) {
    ASSERT_TRUE(SqliteSyncCounter::Install());
    test::ScratchDir dir;
    Log log;
    auto owned = std::make_unique<SqlitePrefStore>(dir / "prefs.db", log);
    SqlitePrefStore& store = *owned;
    ASSERT_TRUE(store.Persistent());

    const uint64_t before = SqliteSyncCounter::syncs();
    for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);
    store.SetString("ShelfInfo", std::string(20000, 's'));
    store.DeleteKey("key3");
    EXPECT_EQ(SqliteSyncCounter::syncs(), before) << "writes wait for the save";
    for (int i = 0; i < 50; ++i) {
        store.SetFloat("money", 1.5f + float(i));
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(SqliteSyncCounter::syncs(), before) << "saves are kept by the log";
    owned.reset();
    EXPECT_GT(SqliteSyncCounter::syncs(), before) << "closing folds the log in and syncs";
    EXPECT_EQ(SqlitePrefStore(dir / "prefs.db", log).GetFloat("money"), 50.5f);
    EXPECT_TRUE(log.Pending().empty());
}

}  // namespace
}  // namespace engine
