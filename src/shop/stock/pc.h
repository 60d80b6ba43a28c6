#pragma once
// PC: the shop's ordering computer, where the player spends money. Using it (Action) walks the player to
// its seat, where the computer screen opens (PointMovementManager.MoveToPCPoint: a carried box is
// dropped, the host hears state code 7, the player state becomes PC); leaving it (CancelAction) returns
// the player to walking, hides the screen and sets the player state back to Default. The offers on the
// screen are row components: PCProduct (goods), PCShelf (furniture), PCStoreExpansion (the floor) and
// PCBankPanel (money for a rewarded video); the rows take the money and then ask the computer to
// deliver.
//
// Deliveries. BuyProduct starts the delivery routine on the computer: it logs "进货:" + the product
// kind's identifier + the number of boxes + "件", advances the tasks 采购1个商品, 采购3个商品 and
// 采购5个商品 by the number of boxes, and then delivers the boxes one by one, kDeliverySeconds of game
// time apart, the first at once. Each box is a Stock: a copy of the box template (boxObj) at the stock
// point's position and rotation, filled by its Encasement with the row's items per box, the routine
// running on the computer too. Deliveries and fillings go on while the screen is closed; they stop only
// with the computer. Stock also serves the gifts (sign-in boxes, the tutorial's first box, the legend
// packs of a rewarded video).
//
// Furniture (BuyShelf) unlocks pieces through ShelfManager.UnLockShelf and advances the task of that
// kind by the pieces unlocked (Shelf 采购1个货架, ShelfDouble 采购1个大货架, Fridge 采购1个冰柜, Freezer
// 采购1个冰箱; the other kinds none). Enlargements (ExpandStore) open the floor through
// StoreExpansionManager.StoreExpansion.
//
// The rows check beforehand that the computer can deliver (CanStock, CanBuyShelf): a purchase whose
// goods cannot come (no catalogue record, no box template, no further piece in the scene) is refused
// before any money is taken.
//
// Tutorial: buying goods at step 9 and leaving the computer at step 10 advance it.

#include <optional>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/interactable_object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace shop {

class Box;
class PCProduct;
class PointMovementManager;

class PC : public InteractableObject {
    ENGINE_COMPONENT(PC)
public:
    // Tutorial steps that buying goods and leaving the computer end.
    static constexpr int kBuyGuideStep = 9;
    static constexpr int kLeaveGuideStep = 10;
    // Game seconds between two delivered boxes of one order.
    static constexpr float kDeliverySeconds = 1.2f;

    // The task of buying furniture of a kind; none for kinds that advance none.
    [[nodiscard]] static std::optional<TaskName> ShelfTask(ShelfType shelfType);

    // Not used by any operation.
    ObjectType type = ObjectType::None;
    // The player's waypoint mover; found in the scene before the first frame when unset.
    engine::Ref<PointMovementManager> pointMovementManager;
    // Where delivered boxes appear, by the shop door (scene). Unset, the computer's own place.
    engine::Ref<engine::Transform> stockPoint;

    void Fields(engine::FieldList& f) override;
    // The inherited start-up, then the waypoint mover.
    void Start() override;

    // Use: walk to the seat and open the screen.
    void Action() override;
    // Leave: back to walking, screen hidden, player state Default; at tutorial step 10 the tutorial
    // advances.
    void CancelAction() override;

    // Starts the delivery of `buyNumber` boxes of the row's kind, each with the row's items per box; at
    // tutorial step 9 the tutorial advances. Nothing (an error line) for fewer than one box.
    void BuyProduct(PCProduct& pcProduct, int buyNumber);
    // One box of `num` items of `objectType` at the stock point, filled by a routine on the computer. The
    // box, or null (an error line) when the kind has no record or there is no box template.
    Box* Stock(ObjectType objectType, int num);
    // Unlocks `num` pieces of furniture of that kind and advances its task by the pieces unlocked.
    void BuyShelf(ShelfType shelfType, int num);
    // Opens enlargement step `expansionLevel` (1-based) of the floor.
    void ExpandStore(int expansionLevel);

    // Whether Stock would deliver a box of that kind.
    [[nodiscard]] bool CanStock(ObjectType objectType);
    // Whether the scene holds `num` further pieces of that kind to unlock.
    [[nodiscard]] bool CanBuyShelf(ShelfType shelfType, int num) const;

    // TaskManager.UpdateTaskProgress of this world's task manager; nothing without one.
    void AdvanceTask(TaskName taskName, int amount) const;

private:
    engine::Routine Deliver(ObjectType objectType, int boxes, int quantityABox);
    engine::GameObject* BoxTemplate();
    void AdvanceGuide(int step) const;
};

}  // namespace shop
