/*
 * Implements what components share: copying, the enabled switch, and routines and deferred calls,
 * which go to the world's scheduler with the component as owner. The world is reached through the
 * owning object, so the scheduler calls do nothing on a detached component, while transform() and
 * world() need an attached one. The table behind ComponentCast also grows here.
 */
#include "platform/core/component.h"

#include <bit>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

// The lifecycle flags and list places keep their defaults, so the copy starts its own life.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), kinds_(other.kinds_) {}

Component::~Component() = default;

void detail::CastMemo::Add(const CastEntry& entry) {
    // Keeping half the places free ensures that the probing in Find meets a free one and ends.
    // With 16 places the eighth entry still fits (16 > 16 is false); the ninth doubles the table
    // to 32.
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<CastEntry> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, CastEntry{});
        // Places depend on the shift, so it is set before the old entries are added again. 16
        // places give 60, leaving the product's top four bits as an index from 0 to 15.
        shift_ = 64 - std::countr_zero(slots_.size());
        used_ = 0;
        for (const CastEntry& e : old)
            if (e.type) Add(e);
    }
    size_t i = Place(entry.type);
    while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = entry;
    ++used_;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

World& Component::world() const {
    return gameObject_->world();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the activity check, so a change made while the object is inactive is kept even
    // though the world is not told.
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (enabled)
        world().EnableComponent(*this);
    else
        world().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity counts: a disabled component on an active object can still start
    // routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        // The conventional engine refuses to start routines on inactive objects.
        if (gameObject_)
            world().log().Warningf("StartRoutine: \"{}\" is inactive; the routine was not started",
                                   gameObject_->name());
        return {};
    }
    return world().scheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (gameObject_) world().scheduler().StopOwned(handle, this);
    handle = {};
}

void Component::StopAllRoutines() {
    if (gameObject_) world().scheduler().StopOwnedBy(this);
}

// No owner is passed, so this also answers for another component's routine.
bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return gameObject_ && gameObject_->world().scheduler().IsRunning(handle);
}

void Component::Invoke(std::string key, float delaySeconds, std::function<void()> fn) {
    if (gameObject_) world().scheduler().Invoke(this, std::move(key), delaySeconds, std::move(fn));
}

void Component::InvokeRepeating(std::string key, float delaySeconds, float intervalSeconds,
                                std::function<void()> fn) {
    if (gameObject_)
        world().scheduler().InvokeRepeating(this, std::move(key), delaySeconds, intervalSeconds,
                                            std::move(fn));
}

void Component::CancelInvoke(std::string_view key) {
    if (gameObject_) world().scheduler().CancelInvoke(this, key);
}

void Component::CancelInvoke() {
    if (gameObject_) world().scheduler().CancelInvokes(this);
}

bool Component::IsInvoking(std::string_view key) const {
    return gameObject_ && gameObject_->world().scheduler().IsInvoking(this, key);
}

}  // namespace engine
