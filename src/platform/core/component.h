#pragma once
// Components: the behaviours attached to game objects.
//
// Lifecycle, in this order for one component:
//   Awake       once, when its object is first active in the hierarchy (for a
//               scene being loaded: after the whole scene is built, for all
//               objects before any Start)
//   OnEnable    after Awake, and whenever it becomes active and enabled again
//   Start       once, before its first Update (at the start of the next frame,
//               or when a scene load completes)
//   FixedUpdate every fixed step while active and enabled
//   Update      every frame while active and enabled
//   LateUpdate  every frame, after all Updates, routines and tweens
//   OnDisable   when it stops being active and enabled, and before OnDestroy
//   OnDestroy   once, when destroyed (only if Awake ran)
// Within one object components are called in the order they were added;
// objects in hierarchy order on activation, in creation order per frame.
//
// Deactivating a component's object stops its routines and deferred calls;
// disabling only the component does not (the conventional rule).
//
// Each concrete component uses ENGINE_COMPONENT(Type) to give its type name
// and its copy for Instantiate, and lists its fields in Fields().

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class FieldList;
class Component;

// The per-frame passes (FixedUpdate, Update, LateUpdate) a component type
// takes part in. The world keeps one list per pass with only the components
// whose type overrides that hook, so a frame does not visit (nor call the
// empty hook of) the hundreds of components that never act per frame.
namespace phase {
constexpr uint8_t kFixedUpdate = 1;
constexpr uint8_t kUpdate = 2;
constexpr uint8_t kLateUpdate = 4;
constexpr uint8_t kAll = kFixedUpdate | kUpdate | kLateUpdate;
constexpr int kCount = 3;

// A hook counts as not overridden only when `&T::Hook` is provably the
// Component member itself; anything else (an override, a hidden or private
// one) keeps the component in that pass.
template <class T>
constexpr uint8_t PhasesOf() {
    using Hook = void (Component::*)();
    uint8_t m = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; }) m |= kFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) m |= kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; }) m |= kLateUpdate;
    return m;
}
}  // namespace phase

// Families of components that hot paths look for on many objects (hit
// testing walks every element of a canvas). A family's base class sets its
// bit in its constructors, so every type derived from it carries the bit and
// `c.kinds() & bit` says exactly what a dynamic_cast to the family would.
namespace component_kind {
constexpr uint32_t kCanvas = 1u << 0;
constexpr uint32_t kGraphic = 1u << 1;
constexpr uint32_t kMask = 1u << 2;
constexpr uint32_t kCanvasGroup = 1u << 3;
}  // namespace component_kind

class Component : public Object {
public:
    Component() = default;
    // A copy is detached: it belongs to no object until added to one.
    Component(const Component& other);
    ~Component() override;

    virtual std::string_view TypeName() const = 0;
    // The copy used by Instantiate; null if the type cannot be copied.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // The per-frame passes this type takes part in (see phase::PhasesOf);
    // ENGINE_COMPONENT derives it from the type, a hand-written type is in all.
    virtual uint8_t ImplementedPhases() const { return phase::kAll; }
    // Lists the fields by name for the driver, scene content and Instantiate's
    // reference remapping. Derived types call their base first.
    virtual void Fields(FieldList&) {}

    GameObject& gameObject() const { return *gameObject_; }
    // The families this component belongs to (component_kind bits).
    uint32_t kinds() const { return kinds_; }
    // How many times one of its Tracked fields was written (tracked.h).
    uint32_t fieldWrites() const { return fieldWrites_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines and deferred calls owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one of this component's routines (a handle of another owner's
    // routine is ignored) and clears the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    void Invoke(std::string key, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(std::string key, float delaySeconds, float intervalSeconds,
                         std::function<void()> fn);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();
    bool IsInvoking(std::string_view key) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A finger tapped this object (or a collider on it).
    virtual void OnTap() {}
    // Physics notifications; `other` is the other collider.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

protected:
    // For a family's base class constructors (copies take the bits along).
    void AddKinds(uint32_t bits) { kinds_ |= bits; }
    // After a write of one of this component's Tracked fields (tracked.h).
    virtual void OnFieldWritten() {}

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;
    friend class Transform;
    template <class>
    friend class Tracked;

    void NoteFieldWrite() {
        ++fieldWrites_;
        OnFieldWritten();
    }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;      // OnDestroy ran or is pending
    bool rememberedFirst_ = false;  // one of World::FindObjectOfType's remembered answers
    uint32_t kinds_ = 0;
    uint32_t fieldWrites_ = 0;
    int routineCount_ = 0;
    size_t worldIndex_ = SIZE_MAX;
    // Place in the world's list of each pass it takes part in (UINT32_MAX: none).
    uint32_t phaseIndex_[phase::kCount] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
};

template <class T>
concept ComponentType = std::is_base_of_v<Component, T>;

namespace detail {
struct CastEntry {
    const std::type_info* type = nullptr;  // null: a free place
    ptrdiff_t offset = 0;                  // of the T part within the object
    bool ok = false;                       // false: not a T
};

// The answers of one ComponentCast<T>, by dynamic type, kept for good: a
// program has a fixed, small set of component types, so the table only ever
// grows to a few dozen places, and no answer is asked twice (a table that
// forgot answers on collisions paid a failing dynamic_cast, which compares
// type names along the whole class hierarchy, again and again on hot loops).
class CastMemo {
public:
    const CastEntry* Find(const std::type_info* type) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Place(type);; i = (i + 1) & (slots_.size() - 1)) {
            const CastEntry& e = slots_[i];
            if (e.type == type) return &e;
            if (!e.type) return nullptr;
        }
    }
    void Add(const CastEntry& entry);

private:
    size_t Place(const std::type_info* type) const {
        return size_t((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    std::vector<CastEntry> slots_;  // a power of two, at most half full
    size_t used_ = 0;
    int shift_ = 64;  // 64 - log2(slots_.size())
};
}  // namespace detail

// dynamic_cast<T*>(c), answered from a per-thread table after the first time
// for each dynamic type: the place of the T part within an object is fixed by
// the object's most-derived type. Component lookups by type run on every
// frame (game code, hit testing, the bots' looks over every component).
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::type_info* type = &typeid(*c);
        // A component of exactly the type asked for (most hits: GetComponent<Product> on an item) needs
        // no table: the cast is the static one.
        if constexpr (std::is_base_of_v<Component, T> && requires { static_cast<T*>(c); })
            if (type == &typeid(T)) return static_cast<T*>(c);
        thread_local detail::CastMemo memo;
        if (const detail::CastEntry* e = memo.Find(type))
            return e->ok ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e->offset) : nullptr;
        T* t = dynamic_cast<T*>(c);
        memo.Add({type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr});
        return t;
    }
}

}  // namespace engine

// Declares the type name, the copy used by Instantiate and the per-frame
// passes the type takes part in.
#define ENGINE_COMPONENT(Type)                                    \
public:                                                           \
    static constexpr std::string_view StaticTypeName() {          \
        return #Type;                                             \
    }                                                             \
    std::string_view TypeName() const override {                  \
        return StaticTypeName();                                  \
    }                                                             \
    std::unique_ptr<::engine::Component> Clone() const override { \
        if constexpr (std::is_copy_constructible_v<Type>)         \
            return std::make_unique<Type>(*this);                 \
        else                                                      \
            return nullptr;                                       \
    }                                                             \
    uint8_t ImplementedPhases() const override {                  \
        return ::engine::phase::PhasesOf<Type>();                 \
    }
