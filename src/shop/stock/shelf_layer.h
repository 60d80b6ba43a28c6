#pragma once
// ShelfLayer: one level of a shelf. It holds products of one kind at fixed placement points and carries
// one selling price, shown on its price tag. The player stocks it while carrying a box, looking at it and
// pressing the put-in button once per item; the take-out button moves items back into the box (or into
// a new empty box brought into empty hands). Customers take items from it (RemoveProduct).
//
// Rules:
//   - storage kind: an item goes on a layer only when its shelfType is the shelf's; carrying a box of
//     another storage kind turns the description red: "该商品只能放在" + the storage name (货架, 冰柜,
//     冰箱, 卡牌柜, see StorageName)
//   - one kind: a free layer (shelfLayerProductType None) takes any kind of the right storage kind and is
//     bound to it until it is emptied again; a box still being filled (kind None) may fill only a free
//     layer
//   - capacity: exactly one item per placement point (productPoints); item n (from 1) stands on point
//     n - 1 (points past the last one share the last)
//   - price: an item carries the layer's price from the moment it is on the list, and every item gets the
//     new price when it is set; the item leaving for a box carries 0; the layer emptied by take-out or
//     by customers forgets its price and kind (Init), the tag reads "无商品"
//   - every change is saved at once (PlayerPrefsManager.SaveShelfInfo)
//
// Buttons (ShowShelfButtons): put-in needs a non-empty box of the shelf's storage kind, whose kind is the
// layer's (or the layer free), and room on the layer; take-out needs items and, with a box in hand, room
// in a box of the layer's kind (or an empty box); set-price needs items. The operations check again
// before acting, because customers change layers while the player looks at them; a stale button just
// refreshes the buttons. Popups: "箱中商品已清空", objectInfo + "商品已满", "该货架商品已满",
// "箱中商品已满", "该货架商品已清空".
//
// Tutorial hooks (GuideMask, only at that step): 3 when a put-in empties the box, 4 on opening the price
// panel, 6 when the price is confirmed.
//
// Card cabinets derive their layer from this one (CardShelfLayer) and replace most operations.

#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "shop/catalogue/shelf_snapshot.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/stock/interactable_object.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace shop {

class Box;
class PriceTag;
class Product;
class ProductPriceManager;
class Shelf;
struct CardData;
struct ProductData;

// The name of a storage kind in messages: 货架, 冰柜, 冰箱, 卡牌柜.
[[nodiscard]] std::string_view StorageName(DepositType type);

class ShelfLayer : public InteractableObject {
    ENGINE_COMPONENT(ShelfLayer)
public:
    static constexpr std::string_view kWrongStorage = "该商品只能放在";
    static constexpr std::string_view kBoxEmptied = "箱中商品已清空";
    static constexpr std::string_view kLayerFullSuffix = "商品已满";
    static constexpr std::string_view kLayerFull = "该货架商品已满";
    static constexpr std::string_view kBoxFull = "箱中商品已满";
    static constexpr std::string_view kLayerEmptied = "该货架商品已清空";
    static constexpr std::string_view kNoProduct = "无商品";
    static constexpr std::string_view kNoPrice = "未设置价格";
    // Placement: the move to the point, then the turn to the layer's rotation (s).
    static constexpr float kPlaceMoveSeconds = 0.5f;
    static constexpr float kPlaceTurnSeconds = 0.5f;
    // Take-out: the move to the box anchor, then the turn to (0, 90, 0) (s).
    static constexpr float kTakeMoveSeconds = 0.5f;
    static constexpr float kTakeTurnSeconds = 0.2f;
    // Tutorial steps.
    static constexpr int kGuideStepEmptyBox = 3;
    static constexpr int kGuideStepSetPrice = 4;
    static constexpr int kGuideStepConfirmPrice = 6;
    // The host state code of the price panel.
    static constexpr int kSetPriceStateCode = 6;

    // The shelf above it in the hierarchy (found when created).
    engine::Ref<Shelf> shelf;
    ObjectType shelfLayerProductType = ObjectType::None;
    // The price tag below it (found when created).
    engine::Ref<PriceTag> priceTag;
    // The price panel (found in the scene when created, inactive ones included).
    engine::Ref<ProductPriceManager> productPriceManager;
    // The items, in order of arrival; items leave from the end.
    std::vector<engine::Ref<Product>> products;
    // The placement points (scene); their number is the capacity.
    std::vector<engine::Ref<engine::Transform>> productPoints;

    void Fields(engine::FieldList& f) override;
    // The creation step: finds priceTag, shelf and productPriceManager.
    void Awake() override;

    // The layer's selling price; 0 means none. Setting it shows "无商品" on the tag for 0, otherwise the
    // price label: the catalogue productName of the layer's kind, ": " and the price in its shortest
    // form. The price is rounded to two decimals.
    [[nodiscard]] float price() const { return _price; }
    void price(float value);

    void selected(bool value) override;
    using InteractableObject::selected;

    // Forgets the items (without destroying them), the price and the kind; the tag reads "无商品".
    virtual void Init();
    // Refreshes the tag: the price label with a price; "无商品" (and Init) with neither price nor items;
    // "未设置价格" with items but no price.
    virtual void InitInfo();
    // Removes the set-price button's listeners and hides the shelf button panel.
    virtual void InitButtons();
    // Enabled: interactable, and its only runtime listener calls `callBack`. Disabled: no runtime
    // listeners, not interactable.
    virtual void SetButtonState(engine::Button* button, bool isEnable, std::function<void()> callBack);
    virtual void ShowShelfButtons();
    // Put-in: the carried box's last item onto the layer.
    virtual void TakeProduct();
    // Take-out: the layer's last item into the carried box, or into a new empty box in empty hands.
    virtual void ReplaceProduct();
    // Opens the price panel for this layer.
    virtual void SetPriceAction();
    // The price panel's confirmation.
    virtual void SetPrice(float newPrice);
    // Places an item the caller has already appended to `products`: a free layer takes its kind; the item
    // becomes a child of the layer and moves to GetUsablePointVector3() in 0.5 s, then turns to the
    // layer's rotation in 0.5 s. It carries the layer's price at once.
    virtual void Putaway(Product& product);

    [[nodiscard]] virtual bool GetIsFull() const;
    [[nodiscard]] virtual bool GetIsNull() const;
    // World position of placement point (count - 1), point 0 below two items (the last point for items
    // past it; the layer's own position without points). Callers append the item first and then ask.
    [[nodiscard]] virtual engine::Vec3 GetUsablePointVector3() const;

    // --- for customers and the save ------------------------------------------------------------------
    // Whether `product` is on this layer.
    [[nodiscard]] bool Holds(const Product& product) const;
    // A customer takes `product`: it leaves the list, a layer emptied so is reset (Init, InitInfo), and
    // the shelves are saved after every take. False, and nothing changes, when the product is not on the
    // layer.
    bool RemoveProduct(Product& product);
    // The items that still exist, in order (drops entries of items destroyed elsewhere).
    std::vector<engine::Ref<Product>>& LiveProducts();
    // Number of placement points.
    [[nodiscard]] int Capacity() const { return int(productPoints.size()); }
    // The saved form of the layer (the card layer adds its cards).
    [[nodiscard]] virtual ShelfSnapshotLayer Snapshot() const;
    // Restores the saved contents (see SavedShelf::RestoreLayer).
    virtual void Restore(ObjectType kind, const ProductData* product, int count, float savedPrice);
    // Gives card data to the first blank card of the layer (card layers); false on a plain layer.
    virtual bool RestoreCard(CardData& record, CardQualityType quality);

protected:
    // Saves the shelves through the save manager (nothing without one).
    void SaveShelfInfo();
    // The tutorial runs and sits at `step`; then advances it.
    static bool AdvanceGuide(int step);
    void OpenPackFromLayer();
    void WireOpenPackButton();
    void HideOpenPackButton();
    void PlaceTweens(Product& product);
    void TakeToBox(Product& item, Box& box);
    [[nodiscard]] Box* CarriedBox() const;

    float _price = 0;
};

}  // namespace shop
