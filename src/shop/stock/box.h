#pragma once
// Box: a cardboard box of goods of one kind. The ordering computer (or a sign-in gift) spawns it at the
// stock point and fills it item by item (Encasement); the player picks it up (Action), carries it to a
// shelf, moves its items one at a time onto a shelf layer or back into it (ShelfLayer), and drops it
// (CancelAction), which lets it fall with physics where it is.
//
// Contents. `products` holds the items in order of insertion; items always leave from the end. Item i of
// an encasement sits on anchor points[i] (an item past the last anchor sits on the last one). The box is
// full at kCapacity items whatever the kind, empty at none. boxProductType is the kind it holds: None for
// a new or emptied box, and None while it is being filled, until the last item is in.
//
// A box is destroyed when it becomes empty (dropped empty, emptied onto a layer, its last pack opened),
// but never while an encasement still fills it: paid items still to come are never lost. A box destroyed
// with items inside (also when the scene ends) gives their cost back to the player's money and logs
// "返还" + the amount.
//
// Pick up: plays takeBoxClip; collider off, gravity off, velocities zero; the box becomes a child of the
// player's box anchor (PlayerController.boxPoint) at local position 0 and local rotation (0, 90, 0); the
// throw button is wired to CancelAction and shown unless the tutorial runs; the player state becomes
// TakeBox with this box as currentBox; at tutorial step 2 the tutorial advances.
// Drop: the throw button hides, the player state returns to Default with no box; an empty box is
// destroyed; otherwise collider and gravity come back on and the box leaves the player's hand; if the
// player is looking at a shelf layer, that layer is selected again so that its buttons fit empty hands.
//
// While the player state is Default, a body tagged "Wall" inside the box's trigger volume puts the box
// back at the player's position (a box pushed through a wall comes back), and one tagged "Ground"
// entering it plays boxCollideClip.

#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/math/vec.h"
#include "shop/catalogue/product_data.h"
#include "shop/stock/interactable_object.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace shop {

class Product;

class Box : public InteractableObject {
    ENGINE_COMPONENT(Box)
public:
    // Items that make a box full, whatever their kind.
    static constexpr int kCapacity = 20;
    // Frames between two items of an encasement.
    static constexpr int kEncasementFrames = 3;
    // The tutorial step that picking up a box ends.
    static constexpr int kGuideStep = 2;

    // The box's collision volume (box template).
    engine::Ref<engine::Collider> boxCollider;
    // The box's physics body, taken from the same object by Init().
    engine::Ref<engine::Rigidbody> rigidbody;
    // The items, oldest first.
    std::vector<engine::Ref<Product>> products;
    // One anchor per item slot (box template; at least kCapacity).
    std::vector<engine::Ref<engine::Transform>> points;
    ObjectType boxProductType = ObjectType::None;
    bool inited = false;

    void Fields(engine::FieldList& f) override;
    // Runs Init() before the first frame.
    void Start() override;
    // Refunds what is left inside (SellProduct).
    void OnDestroy() override;
    // A body tagged "Wall" or "Ground" in the box's trigger volume (see above).
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    // One-time initialisation: the inherited start-up, the physics body, `inited`. A second call does
    // nothing. A shelf layer that spawns an empty box calls it at once so that the box is usable.
    void Init();

    // The routine that fills the box with `num` items of `productData`, one every kEncasementFrames
    // frames, then sets boxProductType. Start it on the object that orders the box (the ordering
    // computer): it keeps filling after the box has left the screen, and ends quietly if the box is gone.
    [[nodiscard]] engine::Routine Encasement(const ProductData& productData, int num);
    // True while an encasement still has items to put in.
    [[nodiscard]] bool IsFilling() const { return filling_ > 0; }

    void selected(bool value) override;
    using InteractableObject::selected;
    void ShowAction() override;
    // Pick up.
    void Action() override;
    // Drop.
    void CancelAction() override;

    [[nodiscard]] bool GetIsFull() const;
    [[nodiscard]] bool GetIsNull() const;
    // World position of the anchor of the most recently added item: anchor (count - 1), anchor 0 below
    // two items; the last anchor for items past it. The box's own position without anchors.
    [[nodiscard]] engine::Vec3 GetUsablePointVector3() const;
    // The kind the box's contents are: boxProductType once set, else the kind of its first item (a box
    // still being filled), else None.
    [[nodiscard]] ObjectType ContentKind() const;
    // The items that still exist, oldest first (drops entries of items destroyed elsewhere).
    std::vector<engine::Ref<Product>>& LiveProducts();

    // Gives the cost of the items left inside back to the player's money (see above).
    void SellProduct();

private:
    static engine::Routine Fill(engine::Ref<Box> box, ProductData productData, int num);
    void OpenPackFromBox();
    void WallOrGround(engine::Collider& other, bool entered);

    int filling_ = 0;
    bool sold_ = false;
};

}  // namespace shop
