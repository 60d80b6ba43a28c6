#pragma once
// Internal to src/platform/physics: the last few answers of one of Bullet's
// exact tests of one object, for tests that repeat from frame to frame (the
// mover's, while the player stands still).
//
// Each test is made with fresh state inside Bullet, so its answer depends only
// on what the question holds; a question met again, the same to the bit
// (`Same(a, b)`, found next to the question's type), is answered from memory.
// Objects and shapes are told apart by address, and a new one may take the
// address of one that left, so everything is forgotten once any object
// entered the world since (`entries`: a count of objects that entered so far).

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::physics_detail {

template <class Question, class Answer, size_t N>
class RecentAnswers {
public:
    // Before the tests of a move.
    void Begin(uint64_t entries) {
        if (entries == entries_) return;
        for (Entry& e : kept_) e.used = false;
        entries_ = entries;
    }

    const Answer* Find(const Question& q) const {
        for (const Entry& e : kept_)
            if (e.used && Same(e.question, q)) return &e.answer;
        return nullptr;
    }

    // Kept in place of the oldest one.
    void Keep(const Question& q, const Answer& a) {
        Entry& e = kept_[next_];
        next_ = (next_ + 1) % kept_.size();
        e = {true, q, a};
    }

private:
    struct Entry {
        bool used = false;
        Question question;
        Answer answer;
    };

    uint64_t entries_ = 0;
    std::array<Entry, N> kept_{};
    size_t next_ = 0;
};

}  // namespace engine::physics_detail
