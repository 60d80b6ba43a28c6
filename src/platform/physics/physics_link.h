#pragma once
// The tie between a physics component and its proxy inside the physics
// backend. Only the physics module reads it; it lives in a public header so
// that components can hold it by value. A copy (Instantiate) starts untied:
// the copy gets its own proxy when it is enabled.

namespace engine::physics_detail {

class Backend;
struct Proxy;

struct Link {
    Backend* backend = nullptr;
    Proxy* proxy = nullptr;

    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }

    void Set(Backend* b, Proxy* p) { backend = b, proxy = p; }
    void Clear() { backend = nullptr, proxy = nullptr; }
};

}  // namespace engine::physics_detail
