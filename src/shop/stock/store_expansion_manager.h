#pragma once
// StoreExpansionManager: opens the parts of the shop floor that store expansions have bought. The floor
// grows in steps; step n (counted from 1) has two scene objects at index n - 1: in `expansionLevels` what
// stands there while the step is closed (its barrier), in `unExpansionLevels` what is shown once it is
// open (its floor). StoreExpansion(n) shows the second and hides the first.
//
// Init() is called by the save manager when the shop loads, after the owned furniture is restored, and
// opens steps 1 to the stored expansion count, so a restart shows the floor as it was bought. A count
// beyond the lists opens what the lists hold (a warning says so); a missing object is skipped.
//
// One per shop scene, reachable as `instance`; a later one in the same world destroys its own object.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace shop {

class StoreExpansionManager : public engine::Component {
    ENGINE_COMPONENT(StoreExpansionManager)
public:
    inline static engine::Ref<StoreExpansionManager> instance;

    // One entry per expansion step, step n at index n - 1 (scene configuration; at least 7 each).
    std::vector<engine::Ref<engine::GameObject>> unExpansionLevels;
    std::vector<engine::Ref<engine::GameObject>> expansionLevels;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    // Opens steps 1 to the save manager's expansion count (none without a save manager).
    void Init();
    // Opens steps 1 to `expansionCount`.
    void Init(std::int32_t expansionCount);
    // Opens step `expansionLevel` (1-based). A step outside the lists is refused with a warning.
    void StoreExpansion(int expansionLevel);
};

}  // namespace shop
