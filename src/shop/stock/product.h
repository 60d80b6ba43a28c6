#pragma once
// Product: one sellable item in the shop (a box of cereal, a bottle of milk, a card pack, a card). It is
// spawned into a delivered box (Box.Encasement) or straight onto a shelf layer when the saved shelves are
// restored, moves between boxes and shelf layers, is taken by a customer, laid on the counter and
// scanned there; the scan books its price and profit to the customer and destroys it.
//
// Price. productLayerPrice is what the customer pays: 0 while the item is in a box, the layer's price
// from the moment the item is on a layer's list (the placement animation does not delay it) and
// whenever that layer's price is set.
//
// Scanning. Checkout() (a tap on the item) works only when the item lies on the counter (state Counter),
// the player stands at the till (PlayerState::Counter) and it has not been scanned (isBePay);
// AICheckout() (the hired cashier) needs only the first and the last. Either sets isBePay and slides the
// item 2 units along -x in 0.5 s; when the slide ends the customer's productsPrice rises by
// productLayerPrice and its productsExperience by productLayerPrice - cost (negative below cost), the
// item leaves the customer's productsToCheckout, the customer's PaymentCompleted() runs (for the cashier:
// AIPayment() once the list is empty) and the item is destroyed. A slide cut short books nothing and
// leaves the item scannable again. An item whose customer is gone is simply destroyed.
//
// Card packs and cards derive from Product (CardPack, Card).

#include <string>

#include "platform/core/object.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/interactable_object.h"

namespace shop {

class NPCController;
struct ProductData;

class Product : public InteractableObject {
    ENGINE_COMPONENT(Product)
public:
    // How far (world x) and how long (s) the scan slide runs.
    static constexpr float kScanSlide = 2;
    static constexpr float kScanSeconds = 0.5f;

    // Copied from productData by InitializeProduct.
    DepositType shelfType = DepositType::Normal;
    std::string productName;
    float cost = 0;
    float marketPrice = 0;
    int quantityABox = 0;
    float priceAbox = 0;
    std::string productImage;   // picture resource path
    std::string productPrefab;  // template resource path (PrefabLibrary)
    // The catalogue record this item was made from; owned by the product catalogue.
    const ProductData* productData = nullptr;
    // The selling price this item carries (see above).
    float productLayerPrice = 0;
    // Where the item is; the customer sets Counter when it lays the item on the counter.
    ProductCurrentState state = ProductCurrentState::None;
    // The customer buying the item; set by the customer when it takes it.
    engine::Ref<NPCController> npc;
    // Scanned; guards against a second scan.
    bool isBePay = false;

    void Fields(engine::FieldList& f) override;

    // Copies shelfType, objectType, productName, cost, marketPrice, quantityABox, priceAbox, productImage
    // and productPrefab from productData (nothing without a record). Card replaces it.
    virtual void InitializeProduct();

    // Logs "点击货物:" + object name + " 交互事件".
    void Action() override;
    void CancelAction() override {}
    // A tap on the item scans it.
    void OnTap() override { Checkout(); }

    void Checkout();
    void AICheckout();
    void MoveOutOfView();
    void AIMoveOutOfView();
    // Advances the tasks 收银10次 and 收银5次 by one each (no caller in the shop).
    void CheckOutTest();

    // Opens a card pack (CardPack replaces it); true when the opening started and the item may leave its
    // container. A plain product is no pack: false.
    virtual bool OpenPack() { return false; }

private:
    void Slide(bool byCashier);
    void Scanned(bool byCashier);
};

}  // namespace shop
