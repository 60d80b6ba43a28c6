#pragma once
// Every component of one type in a world, active or not, gathered again only
// when the world's set of components changed (World::componentSetStamp):
// drawing asks for the same lists every frame, and searching every component
// of a furnished shop each time costs more than drawing some of them. Callers
// check activity themselves, as it changes without changing the set.

#include <cstdint>
#include <vector>

#include "platform/core/world.h"

namespace engine::gl {

template <class T>
class ComponentListCache {
public:
    const std::vector<T*>& Of(World& world) {
        if (world.componentSetStamp() != stamp_ || !filled_) {
            list_ = world.FindObjectsOfType<T>(true);
            stamp_ = world.componentSetStamp();
            filled_ = true;
        }
        return list_;
    }

private:
    std::vector<T*> list_;
    uint64_t stamp_ = 0;
    bool filled_ = false;
};

}  // namespace engine::gl
