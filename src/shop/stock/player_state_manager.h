#pragma once
// PlayerStateManager: what the player is doing (state), the box the player carries (currentBox) and the
// shelf layer the player is looking at (currentShelfLayer). The other shop classes read and write these
// fields directly; a new scene starts in Default with nothing carried.
//
// One per shop scene: the first to wake registers as `instance`; a later one in the same world destroys
// its own object. It does not survive scene changes.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shop/catalogue/shop_enums.h"

namespace shop {

class Box;
class ShelfLayer;

class PlayerStateManager : public engine::Component {
    ENGINE_COMPONENT(PlayerStateManager)
public:
    inline static engine::Ref<PlayerStateManager> instance;

    PlayerState state = PlayerState::Default;
    // The carried box, or none.
    engine::Ref<Box> currentBox;
    // The looked-at shelf layer, or none.
    engine::Ref<ShelfLayer> currentShelfLayer;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDestroy() override;

    // state = Default.
    void init();
    void ChangeState(PlayerState newState);
};

}  // namespace shop
