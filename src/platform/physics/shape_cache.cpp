#include "platform/physics/shape_cache.h"

namespace engine::physics_detail {

ShapeCache& ShapeCache::Shared() {
    // Destroyed at exit after every world that was made before its first use;
    // worlds still alive then keep their shapes through their own references.
    static ShapeCache cache;
    return cache;
}

size_t ShapeCache::size() {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace engine::physics_detail
