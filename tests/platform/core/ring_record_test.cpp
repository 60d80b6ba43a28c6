// RingRecord: bounded, oldest first across the wrap, and a drain starts it afresh.

#include "platform/core/ring_record.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace engine {
namespace {

std::vector<int> Range(int from, int to) {
    std::vector<int> v(size_t(to - from));
    std::iota(v.begin(), v.end(), from);
    return v;
}

TEST(RingRecord, KeepsTheNewestEntriesOldestFirst) {
    struct Case {
        int pushed;
        std::vector<int> kept;
        size_t dropped;
    };
    // Capacity 4: below it, exactly full, wrapped once and part way, wrapped several times.
    const Case cases[] = {
        {0, {}, 0}, {3, Range(0, 3), 0}, {4, Range(0, 4), 0}, {6, Range(2, 6), 2}, {13, Range(9, 13), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pushed);
        RingRecord<int> record(4);
        for (int i = 0; i < c.pushed; ++i) record.Push(i);
        EXPECT_EQ(record.Entries(), c.kept);
        EXPECT_EQ(record.dropped(), c.dropped);
        EXPECT_EQ(record.Drain(), c.kept);
        EXPECT_TRUE(record.empty());
        EXPECT_EQ(record.dropped(), 0u);
        record.Push(100);
        EXPECT_EQ(record.Entries(), std::vector<int>{100}) << "a drained record starts afresh";
    }
}

}  // namespace
}  // namespace engine
