#pragma once
// Base of everything that lives in a world (game objects and components), and
// the weak handle `Ref<T>` through which all engine and game code refers to
// them. A Ref turns into none the moment its object is destroyed, so code can
// never touch a destroyed object: it asks the handle, which answers nullptr.
//
// The world is single-threaded by design; liveness is an intrusive counter.

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
struct LifeToken {
    uint32_t weakRefs = 0;
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    // Copies (used by Instantiate) get a fresh identity and liveness.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t instanceId() const { return instanceId_; }
    detail::LifeToken* lifeToken() const { return life_; }

private:
    detail::LifeToken* life_;
    uint64_t instanceId_;
};

// Type-erased weak handle; Ref<T> adds the typed view.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* obj) { Reset(obj); }
    RefBase(const RefBase& o) { Reset(o.Get()); }
    RefBase(RefBase&& o) noexcept : life_(o.life_), obj_(o.obj_) { o.life_ = nullptr, o.obj_ = nullptr; }
    RefBase& operator=(const RefBase& o) {
        if (this != &o) Reset(o.Get());
        return *this;
    }
    RefBase& operator=(RefBase&& o) noexcept {
        if (this != &o) {
            Release();
            life_ = o.life_, obj_ = o.obj_;
            o.life_ = nullptr, o.obj_ = nullptr;
        }
        return *this;
    }
    ~RefBase() { Release(); }

    Object* Get() const { return life_ && life_->alive ? obj_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset(Object* obj = nullptr);

private:
    void Release();
    detail::LifeToken* life_ = nullptr;
    Object* obj_ = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : base_(ToObject(obj)), ptr_(obj) {}
    Ref(T& obj) : Ref(&obj) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return base_.Get() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { *this = Ref(); }
    const RefBase& base() const { return base_; }

private:
    static Object* ToObject(T* p) { return p ? static_cast<Object*>(p) : nullptr; }
    RefBase base_;
    T* ptr_ = nullptr;
};

// True while `obj` has not been destroyed; a null pointer is not alive.
inline bool IsAlive(const Ref<Object>& obj) {
    return bool(obj);
}

}  // namespace engine
