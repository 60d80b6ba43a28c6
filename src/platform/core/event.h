#pragma once
// Listener lists for interface events (button clicks, slider and toggle value
// changes) and engine notifications.
//
// Two kinds of listener, as in the conventional toolkit: persistent ones are
// the scene's own wiring and survive RemoveAllListeners(); runtime ones are
// added by code and are what RemoveAllListeners() clears. A listener may be
// bound to an owner object: once the owner is destroyed the listener does
// nothing. Listeners added or removed while the event is being invoked take
// effect from the next invocation.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/object.h"

namespace engine {

using ListenerId = uint32_t;

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    // A copy (an instantiated widget's) takes the listeners, not the state
    // of an invocation that may be running on the original.
    Event(const Event& o) : listeners_(o.listeners_), nextId_(o.nextId_) {
        std::erase_if(listeners_, Removed);
    }
    Event& operator=(const Event& o) {
        if (this != &o) {
            listeners_ = o.listeners_;
            nextId_ = o.nextId_;
            std::erase_if(listeners_, Removed);
        }
        return *this;
    }

    ListenerId AddListener(Fn fn, Object* owner = nullptr) { return Add(std::move(fn), owner, false); }
    ListenerId AddPersistentListener(Fn fn, Object* owner = nullptr) {
        return Add(std::move(fn), owner, true);
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.removed = true;
        Compact();
    }
    // Removes the listeners added by code; the scene's persistent wiring stays.
    void RemoveAllListeners() {
        for (auto& l : listeners_)
            if (!l.persistent) l.removed = true;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        size_t n = listeners_.size();  // later additions wait for the next call
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].removed) continue;
            if (listeners_[i].hasOwner && !listeners_[i].owner) continue;
            Fn fn = listeners_[i].fn;  // a listener may clear the list under us
            fn(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Listener {
        ListenerId id;
        Fn fn;
        RefBase owner;
        bool hasOwner;
        bool persistent;
        bool removed = false;
    };
    ListenerId Add(Fn fn, Object* owner, bool persistent) {
        ListenerId id = nextId_++;
        listeners_.push_back(Listener{id, std::move(fn), RefBase(owner), owner != nullptr, persistent});
        return id;
    }
    static bool Removed(const Listener& l) { return l.removed; }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, Removed);
    }
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

// A callback that does nothing once its owner is destroyed: for tween
// completions, host answers and other calls that may outlive their scene.
template <class... Args>
class OwnedCallback {
public:
    OwnedCallback() = default;
    OwnedCallback(std::function<void(Args...)> fn, Object* owner = nullptr)
        : fn_(std::move(fn)), owner_(owner), hasOwner_(owner != nullptr) {}
    explicit operator bool() const { return bool(fn_) && (!hasOwner_ || bool(owner_)); }
    void operator()(Args... args) const {
        if (*this) fn_(args...);
    }

private:
    std::function<void(Args...)> fn_;
    RefBase owner_;
    bool hasOwner_ = false;
};

}  // namespace engine
