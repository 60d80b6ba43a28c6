#pragma once
// Internal to src/platform/physics: the fresh overlap tests of trigger pairs
// (btCollisionWorld::contactPairTest), remembered from one step to the next.
//
// A trigger and what stands in it are tested afresh at every step (cached
// contact points linger while a shape slides out), and most such pairs hold
// still from step to step: a customer queueing at the till, the player at a
// shelf. The test builds a new algorithm and manifold each time, so what it
// finds depends only on the two shapes and their poses: a pair met again
// with the same shapes and poses to the bit is answered from memory.
//
// Objects are told apart by address, and a new object may take the address
// (and a shared shape) of one that left, so everything is forgotten once any
// object entered the world since (`entries`: a count of objects that entered
// so far). Only the pairs tested in the last step are kept.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/physics/ray_memo.h"

namespace engine::physics_detail {

// `Hit` is what a test appends to its list for each overlap it finds.
template <class Hit>
class OverlapMemo {
public:
    // Before the first test of a step.
    void Begin(uint64_t entries) {
        if (entries != entries_) {
            known_.clear();
            hits_.clear();
            entries_ = entries;
        }
        next_.clear();
        nextHits_.clear();
    }

    // The test of `a` against `b`, its hits appended to `hits`; `test()` runs
    // the real test (appending to `hits`) when memory has no answer.
    template <class TestFn>
    void Test(const btCollisionObject& a, const btCollisionObject& b, std::vector<Hit>& hits, TestFn test) {
        const size_t before = hits.size();
        const Known* known = Find(a, b);
        if (known && known->shapeA == a.getCollisionShape() && known->shapeB == b.getCollisionShape() &&
            SameBits(known->poseA, a.getWorldTransform()) && SameBits(known->poseB, b.getWorldTransform())) {
            const auto first = hits_.begin() + ptrdiff_t(known->first);
            hits.insert(hits.end(), first, first + ptrdiff_t(known->count));
        } else {
            test();
        }
        next_.push_back({&a, &b, a.getCollisionShape(), b.getCollisionShape(), a.getWorldTransform(),
                         b.getWorldTransform(), nextHits_.size(), hits.size() - before});
        nextHits_.insert(nextHits_.end(), hits.begin() + ptrdiff_t(before), hits.end());
    }

    // After the last test of a step: what it tested is what the next step remembers.
    void End() {
        std::sort(next_.begin(), next_.end(), [](const Known& x, const Known& y) { return Key(x) < Key(y); });
        std::swap(known_, next_);
        std::swap(hits_, nextHits_);
    }

private:
    struct Known {
        const btCollisionObject *a, *b;
        const btCollisionShape *shapeA, *shapeB;
        btTransform poseA, poseB;
        size_t first, count;  // hits_[first, first + count)
    };
    static auto Key(const Known& k) { return std::tuple(k.a, k.b); }

    const Known* Find(const btCollisionObject& a, const btCollisionObject& b) const {
        auto it = std::lower_bound(known_.begin(), known_.end(), std::tuple(&a, &b),
                                   [](const Known& k, const auto& key) { return Key(k) < key; });
        return it != known_.end() && it->a == &a && it->b == &b ? &*it : nullptr;
    }

    uint64_t entries_ = 0;
    std::vector<Known> known_, next_;  // known_ sorted by objects
    std::vector<Hit> hits_, nextHits_;
};

}  // namespace engine::physics_detail
