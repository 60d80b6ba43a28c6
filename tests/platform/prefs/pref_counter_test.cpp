// Saturating counters in the preference store.

#include "platform/prefs/pref_counter.h"

#include <gtest/gtest.h>

#include "platform/prefs/memory_pref_store.h"

namespace engine {
namespace {

TEST(PrefCounter, SumsAreHeldWithinThe32BitRange) {
    struct Case {
        std::int32_t start;
        // Wider than the counter: cut to 32 bits, INT64_MAX would add -1 and INT64_MIN nothing, so
        // both rows tell clamping from truncation.
        std::int64_t amount;
        std::int32_t expected;
    };
    // INT32_MAX - 1 plus 4 overshoots by 3 and is held; the last row shows a full counter can
    // still come down.
    const Case cases[] = {
        {5, 4, 9},
        {INT32_MAX - 1, 4, INT32_MAX},
        {INT32_MAX, 1, INT32_MAX},
        {INT32_MIN + 1, -20, INT32_MIN},
        {0, INT64_MAX, INT32_MAX},
        {0, INT64_MIN, INT32_MIN},
        {INT32_MAX, -100, INT32_MAX - 100},
    };
    for (const Case& c : cases) {
        MemoryPrefStore prefs;
        prefs.SetInt("COINS", c.start);
        EXPECT_EQ(AddSaturating(prefs, "COINS", c.amount), c.expected) << c.start << " + " << c.amount;
        // The stored value must be the clamped one too, not just the returned one.
        EXPECT_EQ(prefs.GetInt("COINS"), c.expected);
    }
}

TEST(PrefCounter, AMissingKeyCountsFromZero) {
    MemoryPrefStore prefs;
    EXPECT_EQ(AddSaturating(prefs, "GAMES_DONE", 1), 1);
    EXPECT_TRUE(prefs.HasKey("GAMES_DONE"));
}

}  // namespace
}  // namespace engine
