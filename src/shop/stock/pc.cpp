/*
 * Carries out what the computer screen's rows order: goods arrive over time through a coroutine,
 * furniture and floor enlargements go straight to their managers. An order of goods runs from
 * BuyProduct to Deliver, which calls Stock once per box; Stock copies the template and starts the
 * box's own filling routine. No money is handled here, so a caller that charges has to ask
 * CanStock or CanBuyShelf and take payment before ordering. Managers read here from a static
 * instance are used only when they live in the computer's own world.
 */
#include "shop/stock/pc.h"

#include <cstddef>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_data.h"
#include "shop/floor/point_movement_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/progression/task_manager.h"
#include "shop/stock/box.h"
#include "shop/stock/pc_product.h"
#include "shop/stock/pc_support.h"
#include "shop/stock/player_state_manager.h"
#include "shop/stock/prefab_library.h"
#include "shop/stock/shelf_manager.h"
#include "shop/stock/store_expansion_manager.h"

namespace shop {

// The kinds without a task are listed instead of being left to a default, so a compiler that warns
// about unhandled enumerators points here when a kind is added.
std::optional<TaskName> PC::ShelfTask(ShelfType shelfType) {
    switch (shelfType) {
        case ShelfType::Shelf:
            return TaskName::采购1个货架;
        case ShelfType::ShelfDouble:
            return TaskName::采购1个大货架;
        case ShelfType::Fridge:
            return TaskName::采购1个冰柜;
        case ShelfType::Freezer:
            return TaskName::采购1个冰箱;
        case ShelfType::FridgeDouble:
        case ShelfType::CardShelf:
        case ShelfType::Table:
            break;
    }
    return std::nullopt;
}

void PC::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("type", type);
    f.Add("pointMovementManager", pointMovementManager);
    f.Add("stockPoint", stockPoint);
}

void PC::Start() {
    InteractableObject::Start();
    if (!pointMovementManager) pointMovementManager = world().FindObjectOfType<PointMovementManager>(true);
}

void PC::Action() {
    world().log().Info("点击PC交互事件");
    // Repeats the search made in Start, because the reference is still empty if no mover was found
    // then.
    if (!pointMovementManager) pointMovementManager = world().FindObjectOfType<PointMovementManager>(true);
    if (PointMovementManager* mover = pointMovementManager.get())
        mover->MoveToPCPoint();
    else
        world().log().Error("PC: no PointMovementManager");
}

// Each part is guarded on its own, so a missing mover or HUD does not keep the player state from
// being reset or the tutorial from advancing.
void PC::CancelAction() {
    if (PointMovementManager* mover = pointMovementManager.get()) mover->Init();
    if (GameUIManager* ui = gameUIManager.get())
        if (engine::GameObject* screen = ui->pcCanvas.get()) screen->SetActive(false);
    if (PlayerStateManager* player = PlayerStateManager::instance.get();
        player && &player->world() == &world())
        player->state = PlayerState::Default;
    AdvanceGuide(kLeaveGuideStep);
}

void PC::BuyProduct(PCProduct& pcProduct, int buyNumber) {
    // Refused before the routine starts, so an order of 0 boxes advances neither the tasks nor the
    // tutorial.
    if (buyNumber < 1) {
        world().log().Errorf("PC: an order of {} boxes", buyNumber);
        return;
    }
    // The kind and the items per box are the row's at the moment of buying; later changes of the row
    // do not reach boxes already paid for.
    StartRoutine(Deliver(pcProduct.objectType, buyNumber, pcProduct.quantityABox));
    // The tutorial moves on when the order is placed, not when the last box arrives.
    AdvanceGuide(kBuyGuideStep);
}

// The parameters are taken by value, so they live in the coroutine's frame and stay valid across
// the waits, whatever becomes of the row. The tasks advance by the whole order before the first
// box appears. For 3 boxes Stock runs at about 0, 1.2 and 2.4 seconds, and one more wait follows
// the last box before the routine ends.
engine::Routine PC::Deliver(ObjectType objectType, int boxes, int quantityABox) {
    world().log().Info("进货:" + std::string(IdentifierOf(objectType)) + std::to_string(boxes) + "件");
    AdvanceTask(TaskName::采购1个商品, boxes);
    AdvanceTask(TaskName::采购3个商品, boxes);
    AdvanceTask(TaskName::采购5个商品, boxes);
    for (int i = 0; i < boxes; ++i) {
        // The result is not needed: if a box fails, Stock logs it and the loop goes on to the next
        // one.
        Stock(objectType, quantityABox);
        co_await engine::Wait::Seconds(kDeliverySeconds);
    }
}

engine::GameObject* PC::BoxTemplate() {
    // A gift may be stocked before the computer's own start-up has loaded the template.
    if (!boxObj) boxObj = PrefabLibrary::Of(world()).Load(kBoxPath);
    return boxObj.get();
}

// Makes the same two look-ups that Stock begins with. It cannot be const, because BoxTemplate may
// load the template and keep it in boxObj.
bool PC::CanStock(ObjectType objectType) {
    return pc_support::ProductRecord(world(), objectType) != nullptr && BoxTemplate() != nullptr;
}

Box* PC::Stock(ObjectType objectType, int num) {
    const ProductData* record = pc_support::ProductRecord(world(), objectType);
    if (!record) {
        world().log().Errorf("PC: no product record of {}", IdentifierOf(objectType));
        return nullptr;
    }
    engine::GameObject* templ = BoxTemplate();
    if (!templ) {
        world().log().Error("PC: no box template");
        return nullptr;
    }
    const engine::Transform& place = stockPoint ? *stockPoint : transform();
    engine::GameObject& spawned = world().Instantiate(*templ, place.position(), place.rotation());
    Box* box = spawned.GetComponent<Box>();
    if (!box) {
        world().log().Error("PC: the box template has no Box");
        return nullptr;
    }
    // The box is returned without waiting for this routine, so a caller must not assume that it is
    // already filled.
    StartRoutine(box->Encasement(*record, num));
    return box;
}

bool PC::CanBuyShelf(ShelfType shelfType, int num) const {
    const ShelfManager* shelves = pc_support::Shelves(world());
    const PlayerPrefsManager* save = pc_support::Save(world());
    // A negative num has to be turned away before the casts to size_t below, where it would wrap
    // to a huge value.
    if (!shelves || !save || num < 0) return false;
    const auto& pieces = shelves->ListOf(shelfType);
    // The purchased count serves as the index of the next piece, which relies on pieces being
    // unlocked in list order. With 2 purchased, 5 in the list and num 2, indices 2 and 3 are
    // checked; num 4 fails because 6 exceeds 5.
    const std::size_t first = std::size_t(save->PurchasedCount(shelfType));
    if (first + std::size_t(num) > pieces.size()) return false;
    // An empty entry inside the range refuses the whole purchase, even if the other pieces exist.
    for (std::size_t i = first; i < first + std::size_t(num); ++i)
        if (!pieces[i]) return false;
    return true;
}

void PC::BuyShelf(ShelfType shelfType, int num) {
    ShelfManager* shelves = pc_support::Shelves(world());
    if (!shelves) {
        world().log().Error("PC: no ShelfManager");
        return;
    }
    int unlocked = 0;
    // Only calls that report success count: 3 requested with 2 unlocked advance the task by 2, and
    // with none unlocked the task is left alone.
    for (int i = 0; i < num; ++i) unlocked += shelves->UnLockShelf(shelfType) ? 1 : 0;
    if (const std::optional<TaskName> task = ShelfTask(shelfType); task && unlocked > 0)
        AdvanceTask(*task, unlocked);
}

void PC::ExpandStore(int expansionLevel) {
    StoreExpansionManager* expansion = StoreExpansionManager::instance.get();
    if (expansion && &expansion->world() == &world())
        expansion->StoreExpansion(expansionLevel);
    else
        world().log().Error("PC: no StoreExpansionManager");
}

// A missing task manager is passed over silently, so deliveries and furniture purchases still go
// through without one.
void PC::AdvanceTask(TaskName taskName, int amount) const {
    TaskManager* tasks = TaskManager::instance.get();
    if (tasks && &tasks->world() == &world()) tasks->UpdateTaskProgress(taskName, amount);
}

// The step check keeps repeated purchases or exits from pushing the tutorial past a later step:
// NextStep runs only while the guide stands at the given step.
void PC::AdvanceGuide(int step) const {
    GuideMask* guide = GuideMask::instance.get();
    if (guide && &guide->world() == &world() && guide->IsAtStep(step)) guide->NextStep();
}

}  // namespace shop
