// The trigger pairs' overlap memory answers a pair from memory only when
// nothing the test depends on could have changed.
#include "platform/physics/pair_overlap_memo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::physics_detail::PairOverlapMemo;

struct Hit {
    int first, second;
    bool operator==(const Hit&) const = default;
};

btTransform At(float x) {
    btTransform t = btTransform::getIdentity();
    t.setOrigin({x, 0, 0});
    return t;
}

// Runs one round over `pairs` and counts the fresh tests; each fresh test of
// (a, b) gives the hit {a, b + round}, so an answer from memory is told by its
// older round.
struct Round {
    struct Pair {
        int a, b;
        uint64_t entryA = 1, entryB = 1;
        float xA = 0, xB = 0;
    };
    static int Run(PairOverlapMemo<const int*, Hit>& memo, const int* keys, const std::vector<Pair>& pairs,
                   int round, std::vector<Hit>* got = nullptr) {
        int fresh = 0;
        memo.BeginRound();
        for (const Pair& p : pairs) {
            const btTransform poseA = At(p.xA), poseB = At(p.xB);
            auto hits = memo.Overlaps({&keys[p.a], p.entryA, poseA}, {&keys[p.b], p.entryB, poseB},
                                      [&](std::vector<Hit>& out) {
                                          ++fresh;
                                          out.push_back({p.a, p.b + round});
                                      });
            if (got) got->insert(got->end(), hits.begin(), hits.end());
        }
        memo.EndRound();
        return fresh;
    }
};

TEST(PairOverlapMemo, AnswersFromMemoryOnlyWhenBothObjectsAndPosesAreTheSame) {
    struct Case {
        std::string name;
        Round::Pair second;  // the pair (0, 1) in the second round
        bool remembered;
    };
    const float nudged = std::nextafter(2.0f, 3.0f);
    const std::vector<Case> cases = {
        {"unchanged", {0, 1, 1, 1, 0, 2}, true},
        {"first object replaced", {0, 1, 2, 1, 0, 2}, false},
        {"second object replaced", {0, 1, 1, 2, 0, 2}, false},
        {"second moved by one bit", {0, 1, 1, 1, 0, nudged}, false},
        {"first moved", {0, 1, 1, 1, 0.5f, 2}, false},
    };
    const int keys[2] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PairOverlapMemo<const int*, Hit> memo;
        ASSERT_EQ(Round::Run(memo, keys, {{0, 1, 1, 1, 0, 2}}, 0), 1);
        std::vector<Hit> got;
        EXPECT_EQ(Round::Run(memo, keys, {c.second}, 10, &got), c.remembered ? 0 : 1);
        EXPECT_EQ(got, (std::vector<Hit>{{0, c.remembered ? 1 : 11}}));
    }
}

TEST(PairOverlapMemo, KeepsOnlyTheLastRoundsPairsAndFindsThemAmongNewOnes) {
    const int keys[4] = {};
    PairOverlapMemo<const int*, Hit> memo;
    // Pairs come in ascending key order, as the backend sorts them.
    EXPECT_EQ(Round::Run(memo, keys, {{0, 1}, {0, 3}, {2, 3}}, 0), 3);
    // (0, 2) is new and falls between remembered pairs; (0, 3) is missing.
    std::vector<Hit> got;
    EXPECT_EQ(Round::Run(memo, keys, {{0, 1}, {0, 2}, {2, 3}}, 10, &got), 1);
    EXPECT_EQ(got, (std::vector<Hit>{{0, 1}, {0, 12}, {2, 3}}));
    // A pair that missed a round is tested afresh.
    EXPECT_EQ(Round::Run(memo, keys, {{0, 3}}, 20), 1);
    // A pair whose test found nothing is remembered as finding nothing.
    PairOverlapMemo<const int*, Hit> empty;
    auto none = [&] {
        int fresh = 0;
        const btTransform pose = At(0);
        empty.BeginRound();
        EXPECT_TRUE(empty.Overlaps({&keys[0], 1, pose}, {&keys[1], 1, pose}, [&](std::vector<Hit>&) { ++fresh; })
                        .empty());
        empty.EndRound();
        return fresh;
    };
    EXPECT_EQ(none(), 1);
    EXPECT_EQ(none(), 0);
}

}  // namespace
