#pragma once
// RingRecord: the newest `capacity` entries of a record that tests and the driver read now and then (what
// played, what popped up). Adding is O(1) whatever the size: once full, the oldest entry is overwritten, so a
// long run that nobody drains stays bounded without shifting the whole record. `dropped` counts what was
// overwritten since the last drain, so a reader can tell that it came late.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RingRecord {
public:
    explicit RingRecord(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

    void Push(T entry) {
        if (entries_.size() < capacity_) {
            entries_.push_back(std::move(entry));
            return;
        }
        entries_[oldest_] = std::move(entry);
        oldest_ = (oldest_ + 1) % capacity_;
        ++dropped_;
    }

    // The entries, oldest first.
    std::vector<T> Entries() const {
        std::vector<T> out;
        out.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) out.push_back(entries_[(oldest_ + i) % entries_.size()]);
        return out;
    }
    // The entries, oldest first; the record is empty afterwards and `dropped` is 0 again.
    std::vector<T> Drain() {
        std::vector<T> out;
        if (oldest_ == 0) {
            out.swap(entries_);
        } else {
            out = Entries();
            entries_.clear();
        }
        oldest_ = 0;
        dropped_ = 0;
        return out;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::size_t capacity() const { return capacity_; }
    std::size_t dropped() const { return dropped_; }

private:
    std::size_t capacity_;
    std::vector<T> entries_;
    std::size_t oldest_ = 0;  // index of the oldest entry once the record is full
    std::size_t dropped_ = 0;
};

}  // namespace engine
