#pragma once
// A component field whose writes the component hears of: it reads as its value
// and is written by assignment, as a plain field is,
//
//   Tracked<Vec3> size{*this, Vec3::One()};   // in the component's class
//   collider.size = {1, 2, 1};                // counted: the owner is told
//   Vec3 half = collider.size * 0.5f;         // reads as a Vec3
//
// and each write counts on the owning component (Component::fieldWrites) and
// calls its OnFieldWritten. A system that mirrors components (physics) learns
// of a change when it is made instead of comparing every field of every
// component each step. A part of the value cannot be written on its own
// (`size.x = 2` does not compile): write the whole value. Member reads go
// through `->` (`collider.size->x`), or a copy (`Vec3 s = collider.size`).
//
// The field finds its owner by its fixed distance from the owner's Component
// part, taken at construction; a copied component (Instantiate) has the same
// layout, so the copy's fields find the copy.

#include <cstddef>
#include <utility>

#include "platform/core/component.h"

namespace engine {

template <class T>
class Tracked {
public:
    using value_type = T;

    Tracked(Component& owner, T value = T{}) : value_(std::move(value)), offset_(DistanceFrom(owner)) {}
    Tracked(const Tracked& other) : value_(other.value_), offset_(other.offset_) {}

    Tracked& operator=(const T& value) {
        value_ = value;
        Owner().NoteFieldWrite();
        return *this;
    }
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }

    const T& get() const { return value_; }
    operator const T&() const { return value_; }
    const T* operator->() const { return &value_; }

    // The value type's own operators (they are members, which a conversion does not reach).
    template <class U>
    auto operator+(const U& u) const -> decltype(std::declval<const T&>() + u) {
        return value_ + u;
    }
    template <class U>
    auto operator-(const U& u) const -> decltype(std::declval<const T&>() - u) {
        return value_ - u;
    }
    template <class U>
    auto operator*(const U& u) const -> decltype(std::declval<const T&>() * u) {
        return value_ * u;
    }
    template <class U>
    auto operator/(const U& u) const -> decltype(std::declval<const T&>() / u) {
        return value_ / u;
    }
    bool operator==(const T& other) const { return value_ == other; }

private:
    std::ptrdiff_t DistanceFrom(const Component& owner) const {
        return reinterpret_cast<const char*>(this) - reinterpret_cast<const char*>(&owner);
    }
    Component& Owner() { return *reinterpret_cast<Component*>(reinterpret_cast<char*>(this) - offset_); }

    T value_;
    std::ptrdiff_t offset_;
};

}  // namespace engine
