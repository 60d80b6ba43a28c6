#pragma once
// Internal to src/platform/physics: the fresh overlap test of the pairs that
// meet a trigger (btCollisionWorld::contactPairTest), remembered from one step
// to the next.
//
// Every step tests every pair of objects whose bounds touch a trigger's, and
// most of them stand still from step to step: the shop's shelves and counters
// in the player's reach, a customer waiting at the till. The test builds a
// fresh collision algorithm each time, so its answer depends only on the two
// shapes and the two poses. A pair met again answers from memory when both
// objects are the very ones of the last step (the same entry number: an
// object's shapes are fixed for its life, and a new object that takes a freed
// address has a new number) and both poses are the same to the bit.
//
// Only the pairs of the last round are kept: a pair that missed a step is
// tested afresh, which keeps the memory as small as one step's pairs.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/ray_memo.h"

namespace engine::physics_detail {

// `Key` identifies an object (compared by std::less); `Hit` is what one test
// appends to its list.
template <class Key, class Hit>
class PairOverlapMemo {
public:
    struct Side {
        Key key;
        uint64_t entry;
        const btTransform& pose;
    };

    // Starts a round of tests. A round asks for each pair once, in ascending
    // order of (first key, second key).
    void BeginRound() {
        cursor_ = 0;
        next_.clear();
        nextHits_.clear();
    }

    // The hits of the pair (a, b): from memory, or from `test(out)`, which
    // appends the hits of a fresh test to `out`.
    template <class Test>
    std::span<const Hit> Overlaps(const Side& a, const Side& b, Test&& test) {
        const Known* known = Find(a.key, b.key);
        const size_t first = nextHits_.size();
        if (known && known->a.entry == a.entry && known->b.entry == b.entry && SameBits(known->a.pose, a.pose) &&
            SameBits(known->b.pose, b.pose)) {
            const auto from = hits_.begin() + ptrdiff_t(known->first);
            nextHits_.insert(nextHits_.end(), from, from + ptrdiff_t(known->count));
        } else {
            test(nextHits_);
        }
        next_.push_back({{a.key, a.entry, a.pose}, {b.key, b.entry, b.pose}, first, nextHits_.size() - first});
        return {nextHits_.data() + first, nextHits_.size() - first};
    }

    // Ends the round: its pairs are what the next round remembers.
    void EndRound() {
        std::swap(known_, next_);
        std::swap(hits_, nextHits_);
    }

private:
    struct Stood {
        Key key;
        uint64_t entry;
        btTransform pose;
    };
    struct Known {
        Stood a, b;
        size_t first, count;
    };

    // The last round's entry for (a, b), walking forward: the rounds ask in the same order.
    const Known* Find(Key a, Key b) {
        auto before = [&](const Known& k) { return Less(k.a.key, k.b.key, a, b); };
        while (cursor_ < known_.size() && before(known_[cursor_])) ++cursor_;
        if (cursor_ == known_.size() || Less(a, b, known_[cursor_].a.key, known_[cursor_].b.key)) return nullptr;
        return &known_[cursor_];
    }
    static bool Less(Key a1, Key b1, Key a2, Key b2) {
        const std::less<Key> less;
        return less(a1, a2) || (!less(a2, a1) && less(b1, b2));
    }

    std::vector<Known> known_, next_;
    std::vector<Hit> hits_, nextHits_;
    size_t cursor_ = 0;
};

}  // namespace engine::physics_detail
