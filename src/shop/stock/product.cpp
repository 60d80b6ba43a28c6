/*
 * Copies catalogue data into the item and runs its checkout. The player's and the cashier's entry
 * points differ in their conditions but share the isBePay flag and one slide, and the byCashier
 * argument travels through the slide to tell the customer who scanned. Only a completed slide
 * reaches Scanned, which reports to the customer and then destroys the item.
 */
#include "shop/stock/product.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/tween/transform_tweens.h"
#include "shop/catalogue/product_data.h"
#include "shop/floor/npc_controller.h"
#include "shop/progression/task_manager.h"
#include "shop/stock/player_state_manager.h"

namespace shop {

void Product::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("shelfType", shelfType);
    f.Add("productName", productName);
    f.Add("cost", cost);
    f.Add("marketPrice", marketPrice);
    f.Add("quantityABox", quantityABox);
    f.Add("priceAbox", priceAbox);
    f.Add("productImage", productImage);
    f.Add("productPrefab", productPrefab);
    f.Add("productLayerPrice", productLayerPrice);
    f.Add("state", state);
    f.Add("isBePay", isBePay);
}

// productData has to be assigned before this call. The fields are copies, so a later change to the
// record shows up only after another call.
void Product::InitializeProduct() {
    if (!productData) return;
    const ProductData& d = *productData;
    shelfType = d.shelfType;
    objectType = d.objectType;
    productName = d.productName;
    cost = d.cost;
    marketPrice = d.marketPrice;
    quantityABox = d.quantityABox;
    priceAbox = d.priceAbox;
    productImage = d.productImage;
    productPrefab = d.productPrefab;
}

void Product::Action() {
    world().log().Info("点击货物:" + gameObject().name() + " 交互事件");
}

void Product::Checkout() {
    if (state != ProductCurrentState::Counter || isBePay) return;
    const PlayerStateManager* player = PlayerStateManager::instance.get();
    if (!player || player->state != PlayerState::Counter) return;
    // Set before the slide starts, so that another tap during it is refused by the first check.
    isBePay = true;
    MoveOutOfView();
}

void Product::AICheckout() {
    if (state != ProductCurrentState::Counter || isBePay) return;
    isBePay = true;
    AIMoveOutOfView();
}

// Checks nothing and leaves isBePay alone; Checkout does both before coming here.
void Product::MoveOutOfView() {
    Slide(false);
}

void Product::AIMoveOutOfView() {
    Slide(true);
}

void Product::Slide(bool byCashier) {
    // Shared by both callbacks, which outlive this call. It is set before Scanned runs, so a kill
    // that follows completion does not reset isBePay.
    auto booked = std::make_shared<bool>(false);
    engine::tween::MoveX(transform(), transform().position().x - kScanSlide, kScanSeconds)
        .OnComplete(
            [this, booked, byCashier] {
                *booked = true;
                Scanned(byCashier);
            },
            this)
        // Cut short (the item was moved again): nothing was booked, so it may be scanned again.
        .OnKill(
            [this, booked] {
                if (!*booked) isBePay = false;
            },
            this);
}

void Product::Scanned(bool byCashier) {
    // The customer receives the item itself, so this has to happen before the object is destroyed.
    if (NPCController* customer = npc.get()) customer->ProductScanned(*this, byCashier);
    world().Destroy(&gameObject());
}

void Product::CheckOutTest() {
    TaskManager* tasks = TaskManager::instance.get();
    if (!tasks) return;
    tasks->UpdateTaskProgress(TaskName::收银10次, 1);
    tasks->UpdateTaskProgress(TaskName::收银5次, 1);
}

}  // namespace shop
