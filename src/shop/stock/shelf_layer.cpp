#include "shop/stock/shelf_layer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/text/round2.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/product_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/box.h"
#include "shop/stock/player_state_manager.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/prefab_library.h"
#include "shop/stock/price_panel.h"
#include "shop/stock/price_tag.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf.h"

namespace shop {

namespace {

const engine::Vec3 kBoxItemTurn{0, 90, 0};

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void ShowButton(engine::Button* button, bool show) {
    if (button) button->gameObject().SetActive(show);
}

// Counts the references whose object still exists, so const methods get a true count without
// pruning: three entries with one destroyed item give 2.
std::size_t LiveCount(const std::vector<engine::Ref<Product>>& items) {
    return std::size_t(std::ranges::count_if(items, [](const engine::Ref<Product>& p) { return bool(p); }));
}

}  // namespace

std::string_view StorageName(DepositType type) {
    switch (type) {
        case DepositType::Normal:
            return "货架";
        case DepositType::Fridge:
            return "冰柜";
        case DepositType::Freezer:
            return "冰箱";
        case DepositType::CardShelf:
            return "卡牌柜";
    }
    // A value outside the four cases gives an empty name, so the red warning ends after its
    // prefix.
    return "";
}

void ShelfLayer::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("shelf", shelf);
    // Reflected writes go through the setter, so they are checked, rounded and shown on the tag
    // like any other price.
    f.AddProperty<float>(
        "price", [this] { return price(); }, [this](float v) { price(v); });
    f.Add("shelfLayerProductType", shelfLayerProductType);
    f.Add("priceTag", priceTag);
    f.Add("productPriceManager", productPriceManager);
    f.Add("products", products);
    f.Add("productPoints", productPoints);
}

void ShelfLayer::Awake() {
    InteractableObject::Awake();
    if (!priceTag) priceTag = gameObject().GetComponentInChildren<PriceTag>(true);
    if (!shelf) shelf = gameObject().GetComponentInParent<Shelf>();
    // The goods panel itself, not the card cabinets' panel that derives from it. The first panel of the
    // world (remembered by the world, so the shop's hundred-odd layers do not each search it) is
    // usually that one; otherwise the first of the exact type.
    if (!productPriceManager) {
        ProductPriceManager* first = world().FindObjectOfType<ProductPriceManager>(true);
        if (first && first->TypeName() == ProductPriceManager::StaticTypeName())
            productPriceManager = first;
        else
            for (ProductPriceManager* panel : world().FindObjectsOfType<ProductPriceManager>(true))
                if (panel->TypeName() == ProductPriceManager::StaticTypeName()) {
                    productPriceManager = panel;
                    break;
                }
    }
}

// --- price and tag -------------------------------------------------------------------------------------

void ShelfLayer::price(float value) {
    // NaN compares false with everything, so the sign test alone would let it through. A refused
    // value leaves the old price and tag as they are.
    if (!std::isfinite(value) || value < 0) {
        world().log().Warningf("Price {} refused on {}", value, objectInfo);
        return;
    }
    // Rounding comes before the zero test, so 0.004 becomes 0 and counts as no price. The price is
    // stored even when the layer has no tag.
    _price = engine::Round2(value);
    PriceTag* tag = priceTag.get();
    if (!tag) return;
    if (_price == 0) {
        tag->Init();
        return;
    }
    // The label depends on the layer's kind, so the kind must be set before the price. A record
    // named Cola with price 2.5 gives "Cola: 2.5".
    const ProductData* record = ProductManager::instance
                                    ? ProductManager::instance->GetProductByType(shelfLayerProductType)
                                    : nullptr;
    // A kind without a record (only a damaged save gives one) still shows its price.
    tag->SetText(record ? record->productName + ": " + engine::FormatShortest(_price)
                        : engine::FormatShortest(_price));
}

// price(0) resets the tag and returns before it looks up a kind, so the kind can safely be cleared
// last. Afterwards the layer accepts a new kind.
void ShelfLayer::Init() {
    products.clear();
    price(0);
    shelfLayerProductType = ObjectType::None;
}

void ShelfLayer::InitInfo() {
    // The price is tested before the stock, so a priced layer without items keeps its label.
    // Setting the price to itself changes no value but rebuilds the text for the present kind.
    if (_price != 0) {
        price(_price);
    } else if (GetIsNull()) {
        Init();
    } else if (PriceTag* tag = priceTag.get()) {
        tag->NoPrice();
    }
}

// --- contents ------------------------------------------------------------------------------------------

std::vector<engine::Ref<Product>>& ShelfLayer::LiveProducts() {
    // The returned reference is the layer's own list, so callers that push or pop through it
    // change the layer. After pruning, back() is a live item whenever the list is not empty.
    std::erase_if(products, [](const engine::Ref<Product>& p) { return !p; });
    return products;
}

bool ShelfLayer::GetIsFull() const {
    // A layer without placement points is full even when empty, since 0 >= 0, and so never accepts
    // an item by put-in.
    return LiveCount(products) >= productPoints.size();
}

bool ShelfLayer::GetIsNull() const {
    return LiveCount(products) == 0;
}

engine::Vec3 ShelfLayer::GetUsablePointVector3() const {
    if (productPoints.empty()) return transform().position();
    const std::size_t count = products.size();
    // The item being placed is already in the list. Three entries give slot 2, and none or one
    // give slot 0; six entries on four points give slot 5, which the next line limits to 3.
    std::size_t slot = count < 2 ? 0 : count - 1;
    slot = std::min(slot, productPoints.size() - 1);
    return productPoints[slot] ? productPoints[slot]->position() : transform().position();
}

bool ShelfLayer::Holds(const Product& product) const {
    return std::ranges::any_of(products, [&](const engine::Ref<Product>& p) { return p.get() == &product; });
}

bool ShelfLayer::RemoveProduct(Product& product) {
    // Compares object identity, not kind, because the customer takes one particular item, which
    // may stand anywhere in the list.
    const auto it =
        std::ranges::find_if(products, [&](const engine::Ref<Product>& p) { return p.get() == &product; });
    if (it == products.end()) return false;
    products.erase(it);
    // Its placement is over: the customer carries it from here.
    engine::Tweens(world()).KillTweensOf(&product.transform());
    // PlaceTweens and TakeToBox start their sequences with the product itself, so killing by
    // transform alone would not cover them.
    engine::Tweens(world()).KillTweensOf(&product);
    if (GetIsNull()) {
        Init();
        InitInfo();
    }
    // Saved after every take, not only the last: money for the item is booked at the till, so a run that
    // ends without the teardown save must not find the item back on the shelf.
    SaveShelfInfo();
    // The player looking at this layer sees buttons that fit what is left.
    if (const PlayerStateManager* player = PlayerStateManager::instance.get();
        player && player->currentShelfLayer == this && selected())
        ShowShelfButtons();
    return true;
}

// The item must already be in products: the target point is worked out here, while the sequence is
// built, from the length of the list. The whole placement takes 0.5 + 0.5 = 1 second.
void ShelfLayer::PlaceTweens(Product& product) {
    engine::TweenSystem& tweens = engine::Tweens(world());
    // A move still running from the item's previous container must not finish over this one.
    tweens.KillTweensOf(&product.transform());
    tweens.KillTweensOf(&product);
    // The completion runs a second later, when layer or item may be destroyed, so it holds
    // references it can test instead of raw pointers.
    engine::Ref<ShelfLayer> layer(this);
    engine::Ref<Product> item(&product);
    tweens.Sequence(&product)
        .Append(engine::tween::Move(product.transform(), GetUsablePointVector3(), kPlaceMoveSeconds))
        .Append(engine::tween::LocalRotate(product.transform(), {0, 0, 0}, kPlaceTurnSeconds))
        .OnComplete(
            [layer, item] {
                // The item may have left for a box meanwhile, where its price is 0, so it must
                // still be on this layer. The price is read now, not captured, so one set during
                // the move is respected.
                if (layer && item && layer->Holds(*item)) item->productLayerPrice = layer->price();
            },
            &product);
}

void ShelfLayer::Putaway(Product& product) {
    // Only a free layer takes the item's kind. A layer that is already bound keeps its own, and
    // the item is not compared with it here, so matching is up to the caller.
    if (shelfLayerProductType == ObjectType::None) shelfLayerProductType = product.objectType;
    product.state = ProductCurrentState::ProductLayer;
    product.productLayerPrice = _price;
    product.transform().SetParent(&transform(), true);
    PlaceTweens(product);
}

// --- selection and buttons -----------------------------------------------------------------------------

Box* ShelfLayer::CarriedBox() const {
    const PlayerStateManager* player = PlayerStateManager::instance.get();
    // currentBox counts only in the TakeBox state; a box still referenced in another state is not
    // treated as carried.
    if (!player || player->state != PlayerState::TakeBox) return nullptr;
    return player->currentBox.get();
}

void ShelfLayer::selected(bool value) {
    // Set before the rest, because RemoveProduct reads it to decide whether a customer's take
    // should refresh the buttons.
    _selected = value;
    GameUIManager* ui = gameUIManager.get();
    PlayerStateManager* player = PlayerStateManager::instance.get();
    Shelf* owner = shelf.get();
    if (value) {
        if (engine::Text* label = ui ? ui->objectInfoText.get() : nullptr) {
            label->SetColor(engine::Color::White());
            label->SetText((owner ? owner->objectInfo : std::string()) + "_" + objectInfo);
            // The order of the tests matters: front() below needs at least one live item, which
            // GetIsNull rules on first.
            if (Box* box = CarriedBox(); box && !box->GetIsNull() && owner) {
                const Product& first = *box->LiveProducts().front();
                // The first item speaks for the whole box, here and in the put-in checks.
                if (first.shelfType != owner->shelfType) {
                    label->SetColor(engine::Color::Red());
                    label->SetText(std::string(kWrongStorage) + std::string(StorageName(first.shelfType)));
                }
            }
            label->gameObject().SetActive(true);
        }
        if (engine::Button* setPrice = ui ? ui->setPriceButton.get() : nullptr) {
            // All layers share this button, so a handler left by another layer would open the
            // price panel for that one as well.
            setPrice->onClick().RemoveAllListeners();
            setPrice->onClick().AddListener([this] { SetPriceAction(); }, this);
        }
        if (player) player->currentShelfLayer = this;
        ShowShelfButtons();
        if (owner) owner->AddNewMaterial();
        // Only a layer that already holds packs gets the button here. A free layer bound to packs
        // while selected gets it from TakeProduct.
        if (IsCardPack(shelfLayerProductType)) WireOpenPackButton();
        return;
    }
    if (IsCardPack(shelfLayerProductType)) HideOpenPackButton();
    if (ui) ui->InitObjectInfo();
    InitButtons();
    if (owner) owner->DestroyLastMaterial();
    // Cleared only while it still names this layer. If another layer was selected before this one
    // is deselected, the newer reference must survive.
    if (player && player->currentShelfLayer == this) player->currentShelfLayer.Reset();
}

void ShelfLayer::InitButtons() {
    GameUIManager* ui = gameUIManager.get();
    if (!ui) return;
    if (engine::Button* setPrice = ui->setPriceButton.get()) setPrice->onClick().RemoveAllListeners();
    SetActive(ui->shelfButtons, false);
}

void ShelfLayer::SetButtonState(engine::Button* button, bool isEnable, std::function<void()> callBack) {
    if (!button) return;
    // The buttons are refreshed after almost every operation. Without this, two refreshes would
    // leave two callbacks and one press would move two items.
    button->onClick().RemoveAllListeners();
    if (isEnable) {
        button->SetInteractable(true);
        button->onClick().AddListener(std::move(callBack), this);
    } else {
        button->SetInteractable(false);
    }
}

// Works out the buttons from the present state each time and remembers nothing between calls, so
// it can be called after any change and also serves as the answer to a stale press.
void ShelfLayer::ShowShelfButtons() {
    GameUIManager* ui = gameUIManager.get();
    if (!ui) return;
    SetActive(ui->shelfButtons, true);
    const Shelf* owner = shelf.get();
    Box* box = CarriedBox();
    const bool empty = GetIsNull();

    bool putIn = false;
    if (box && !box->GetIsNull() && owner) {
        const Product& first = *box->LiveProducts().front();
        // With four points and four items, a matching half-full box leaves put-in disabled but
        // take-out enabled. A box without a kind fails the comparison on a layer that is bound to
        // one.
        putIn = first.shelfType == owner->shelfType &&
                (shelfLayerProductType == ObjectType::None || box->boxProductType == shelfLayerProductType) &&
                !GetIsFull();
    }
    // The callback makes a virtual call, so a derived layer that overrides TakeProduct is reached
    // through the same wiring.
    SetButtonState(ui->putInProductButton.get(), putIn, [this] { TakeProduct(); });

    bool takeOut = false;
    if (!empty) {
        if (box) {
            const ObjectType kind = box->ContentKind();
            takeOut = (kind == ObjectType::None || kind == shelfLayerProductType) && !box->GetIsFull();
        } else {
            // Empty hands are enough, because ReplaceProduct brings a new box by itself.
            takeOut = true;
        }
    }
    SetButtonState(ui->takeOutProductButton.get(), takeOut, [this] { ReplaceProduct(); });
    SetButtonState(ui->setPriceButton.get(), !empty, [this] { SetPriceAction(); });
}

// --- put in ------------------------------------------------------------------------------------------

void ShelfLayer::TakeProduct() {
    Box* box = CarriedBox();
    const Shelf* owner = shelf.get();
    // The box may have left the player's hands since the button was wired. Nothing is moved or
    // saved then, only the buttons are refreshed.
    if (!box || !owner) {
        ShowShelfButtons();
        return;
    }
    PopupTextManager* popups = popupTextManager.get();
    const auto popup = [popups](std::string text) {
        if (popups) popups->ShowPopup(std::move(text));
    };
    // This is the box's own list, not a copy, so pop_back below really takes the item out of the
    // box.
    std::vector<engine::Ref<Product>>& boxItems = box->LiveProducts();
    if (boxItems.empty()) {
        popup(std::string(kBoxEmptied));
        box->boxProductType = ObjectType::None;
    } else if (GetIsFull()) {
        popup(objectInfo + std::string(kLayerFullSuffix));
    } else {
        // Items leave the box from the end. This names the product, not the list entry, so it
        // stays usable after the entry is popped.
        Product& item = *boxItems.back();
        // The button may be stale: the rules are checked again before anything moves.
        const bool fits =
            boxItems.front()->shelfType == owner->shelfType &&
            (shelfLayerProductType == ObjectType::None || box->boxProductType == shelfLayerProductType);
        if (!fits) {
            ShowShelfButtons();
            return;
        }
        // Bound before the pack test below, which reads the layer's kind.
        if (shelfLayerProductType == ObjectType::None) shelfLayerProductType = item.objectType;
        // Appended before PlaceTweens, which derives the point from the list length: the third
        // item makes the count 3 and goes to slot 2.
        products.emplace_back(&item);
        boxItems.pop_back();
        item.state = ProductCurrentState::ProductLayer;
        // It is on the layer now, so it carries the layer's price now (a customer may take it at once).
        item.productLayerPrice = _price;
        // A selected shelf is outlined together with its items, so an item joining it needs the
        // outline too.
        item.AddNewMaterial();
        item.transform().SetParent(&transform(), true);
        PlaceTweens(item);
        // When the first pack lands on a free layer, selected() saw no kind and left the button
        // unwired, so it is wired here.
        if (IsCardPack(shelfLayerProductType)) WireOpenPackButton();
        if (GetIsFull()) popup(std::string(kLayerFull));
        if (box->GetIsNull()) {
            popup(std::string(kBoxEmptied));
            box->boxProductType = ObjectType::None;
            // A box that is still being filled is empty only for the moment, so it does not count
            // as the tutorial's emptied box.
            if (!box->IsFilling()) AdvanceGuide(kGuideStepEmptyBox);
        }
    }
    // An emptied box goes (a box still being filled stays in the hands for what is still to come).
    if (box->GetIsNull() && !box->IsFilling()) box->CancelAction();
    // Comes after the box may have gone, so the buttons are worked out from what the player holds
    // now.
    ShowShelfButtons();
    SaveShelfInfo();
    // Brings the tag up to date: the first item on a layer without a price changes it from the
    // no-goods text to the no-price text.
    InitInfo();
}

// --- take out ------------------------------------------------------------------------------------------

void ShelfLayer::ReplaceProduct() {
    if (GetIsNull()) {
        // A stale button: customers emptied the layer meanwhile.
        ShowShelfButtons();
        return;
    }
    Box* box = CarriedBox();
    if (!box) {
        engine::GameObject* prefab = boxObj.get();
        if (!prefab) {
            world().log().Error("No box template: nothing to take the goods into");
            return;
        }
        engine::GameObject& copy = world().Instantiate(*prefab, transform().position(), engine::Quat());
        Box* fresh = copy.GetComponent<Box>();
        if (!fresh) {
            world().log().Error("The box template has no Box");
            // Without a Box the copy is useless, so it is removed instead of being left standing
            // in the scene.
            world().Destroy(&copy);
            return;
        }
        fresh->Init();
        fresh->Action();
        // The new box must really be in the player's hands. Without this test the call below could
        // find no box again and create copies without end.
        if (CarriedBox() != fresh) {
            world().Destroy(&copy);
            return;
        }
        // Runs the whole method again, now with a box in hand, so its checks see the present
        // stock. It goes one level deep, because CarriedBox has just returned the new box.
        ReplaceProduct();
        return;
    }

    PopupTextManager* popups = popupTextManager.get();
    const auto popup = [popups](std::string text) {
        if (popups) popups->ShowPopup(std::move(text));
    };
    if (box->GetIsFull()) {
        popup(std::string(kBoxFull));
    } else {
        const ObjectType boxKind = box->ContentKind();
        // A box of kind None accepts anything; any other kind must equal the layer's, so kinds
        // never mix through take-out.
        if (boxKind != ObjectType::None && boxKind != shelfLayerProductType) {
            ShowShelfButtons();
            return;
        }
        std::vector<engine::Ref<Product>>& items = LiveProducts();
        // The stock test at the top guarantees a live item, so back() is valid on the pruned list.
        Product& item = *items.back();
        std::vector<engine::Ref<Product>>& boxItems = box->LiveProducts();
        // An empty box takes the kind of its first item. While a box is being filled its kind is
        // left alone, whatever goes in.
        if (boxItems.empty() && !box->IsFilling()) box->boxProductType = item.objectType;
        boxItems.emplace_back(&item);
        items.pop_back();
        TakeToBox(item, *box);
        // A placement that was still running cannot write the layer's price back, because its
        // completion first asks whether the layer holds the item.
        item.productLayerPrice = 0;
        item.state = ProductCurrentState::None;
        if (GetIsNull()) {
            popup(std::string(kLayerEmptied));
            // Must come before Init, which clears the kind that this test reads.
            if (IsCardPack(shelfLayerProductType)) HideOpenPackButton();
            Init();
            SaveShelfInfo();
        }
        if (box->GetIsFull()) popup(std::string(kBoxFull));
    }
    ShowShelfButtons();
    SaveShelfInfo();
    InitInfo();
}

void ShelfLayer::TakeToBox(Product& item, Box& box) {
    engine::TweenSystem& tweens = engine::Tweens(world());
    // Killed before the joystick is hidden below: an earlier take-out of the same item shows the
    // joystick from its OnKill, which would undo the hiding.
    tweens.KillTweensOf(&item.transform());
    tweens.KillTweensOf(&item);
    item.transform().SetParent(&box.transform(), true);
    GameUIManager* ui = gameUIManager.get();
    // Captured by value for OnKill. It may be empty, or its canvas may be gone by then, and
    // SetActive does nothing in both cases.
    engine::Ref<engine::GameObject> joystick =
        ui ? ui->virtualJoystickCanvas : engine::Ref<engine::GameObject>();
    // Hidden while the item travels, which is 0.5 + 0.2 = 0.7 seconds unless the move is cut
    // short.
    SetActive(joystick, false);
    engine::Ref<Product> moved(&item);
    tweens.Sequence(&item)
        .Append(engine::tween::Move(item.transform(), box.GetUsablePointVector3(), kTakeMoveSeconds))
        .Append(engine::tween::LocalRotate(item.transform(), kBoxItemTurn, kTakeTurnSeconds))
        .OnComplete(
            [moved] {
                // The outline the item had as part of the selected shelf is dropped on arrival,
                // not when it leaves.
                if (moved) moved->DestroyLastMaterial();
            },
            &item)
        // In every case, also when the move is cut short, the player gets the joystick back.
        .OnKill([joystick] { SetActive(joystick, true); });
}

// --- price ---------------------------------------------------------------------------------------------

void ShelfLayer::SetPriceAction() {
    // Only a stocked layer can be priced; customers may have taken the last item since the button
    // was enabled.
    if (GetIsNull()) {
        ShowShelfButtons();
        return;
    }
    ProductPriceManager* panel = productPriceManager.get();
    if (panel && panel->changeState) panel->changeState(kSetPriceStateCode);
    if (GameUIManager* ui = gameUIManager.get()) {
        SetActive(ui->setPriceCanvas, true);
        SetActive(ui->virtualJoystickCanvas, false);
    }
    if (panel) {
        panel->Init();
        // Passes the current price along with the kind, so the panel can start from what the layer
        // has now.
        panel->ShowProductInfo(shelfLayerProductType, _price);
    } else {
        world().log().Error("No ProductPriceManager: the price cannot be set");
    }
    ShowShelfButtons();
    AdvanceGuide(kGuideStepSetPrice);
}

void ShelfLayer::SetPrice(float newPrice) {
    GameUIManager* ui = gameUIManager.get();
    // Customers may have emptied the layer while the panel was open: then there is nothing to price.
    const bool stocked = !GetIsNull();
    if (stocked) price(newPrice);
    // The panel closes and the joystick returns whether or not the price was applied, so a layer
    // emptied meanwhile cannot keep the player in the panel.
    if (ui) {
        SetActive(ui->setPriceCanvas, false);
        SetActive(ui->virtualJoystickCanvas, true);
    }
    if (!stocked) {
        ShowShelfButtons();
        return;
    }
    // Copies _price, not newPrice, so the items get the rounded value: 1.239 reaches them as 1.24.
    // After a refused value they keep the old price.
    for (const engine::Ref<Product>& item : LiveProducts()) item->productLayerPrice = _price;
    AdvanceGuide(kGuideStepConfirmPrice);
    // Matters when 0 is confirmed: price(0) has just put the no-goods text on the tag of a stocked
    // layer, and this replaces it with the no-price text.
    InitInfo();
}

// --- card packs ----------------------------------------------------------------------------------------

void ShelfLayer::WireOpenPackButton() {
    GameUIManager* ui = gameUIManager.get();
    engine::Button* button = ui ? ui->openCardPackButton.get() : nullptr;
    if (!button) return;
    // Each pack put in wires the shared button again, so without this one press would open several
    // packs.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([this] { OpenPackFromLayer(); }, this);
    ShowButton(button, true);
}

// Removes the listener as well as hiding the button, so no handler of this layer remains on a
// button that another layer will use.
void ShelfLayer::HideOpenPackButton() {
    GameUIManager* ui = gameUIManager.get();
    engine::Button* button = ui ? ui->openCardPackButton.get() : nullptr;
    if (!button) return;
    button->onClick().RemoveAllListeners();
    ShowButton(button, false);
}

void ShelfLayer::OpenPackFromLayer() {
    std::vector<engine::Ref<Product>>& items = LiveProducts();
    if (items.empty()) {
        HideOpenPackButton();
        return;
    }
    Product& pack = *items.back();
    // A pack that cannot be opened stays on the layer.
    if (!pack.OpenPack()) return;
    // Removes the entry by position, so nothing may change the list between picking the pack and
    // this line.
    items.pop_back();
    ShowShelfButtons();
    // Unlike the other ways of emptying a layer, the last pack keeps the layer's price, tag and kind.
    if (GetIsNull()) {
        HideOpenPackButton();
        // With a price set this only rebuilds the label. With price 0 it ends in Init, which frees
        // the kind as well.
        InitInfo();
    }
    // Saved after every pack: the dealt cards are saved at once, so the pack must not survive a crash.
    SaveShelfInfo();
}

// --- saving --------------------------------------------------------------------------------------------

void ShelfLayer::SaveShelfInfo() {
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->SaveShelfInfo();
}

bool ShelfLayer::AdvanceGuide(int step) {
    GuideMask* guide = GuideMask::instance.get();
    // Only the exact step moves the guide on, so repeating an action is harmless: opening the
    // price panel while the guide sits at step 6 leaves it there.
    if (!guide || !guide->IsAtStep(step)) return false;
    guide->NextStep();
    return true;
}

ShelfSnapshotLayer ShelfLayer::Snapshot() const {
    ShelfSnapshotLayer out;
    out.kind = shelfLayerProductType;
    // Counts live items only, so an entry whose object was destroyed elsewhere does not come back
    // on the next load.
    out.count = std::int32_t(LiveCount(products));
    out.price = _price;
    return out;
}

void ShelfLayer::Restore(ObjectType kind, const ProductData* product, int count, float savedPrice) {
    // Clearing the list would only drop the references and leave the old items standing in the
    // scene, so they are destroyed first.
    for (const engine::Ref<Product>& old : products)
        if (old) world().Destroy(&old->gameObject());
    products.clear();
    // Set before the price, because the label looks up the product name by kind.
    shelfLayerProductType = kind;
    price(savedPrice);
    // A saved layer without items needs no template; it still keeps the kind and price set above.
    engine::GameObject* prefab =
        product && count > 0 ? PrefabLibrary::Of(world()).Load(product->productPrefab) : nullptr;
    if (count > 0 && !prefab) {
        world().log().Errorf("No template for the saved {} on {}: the layer stays empty",
                             product ? product->productName : std::string("products"), objectInfo);
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy = world().Instantiate(*prefab);
        Product* item = copy.GetComponent<Product>();
        // All copies come from one template, so a missing Product shows on the first copy, before
        // any item has been placed.
        if (!item) {
            world().log().Errorf("Template \"{}\" has no Product", product->productPrefab);
            world().Destroy(&copy);
            return;
        }
        // Assigned before InitializeProduct, so the record is there when the item sets itself up.
        item->productData = product;
        item->InitializeProduct();
        item->productLayerPrice = _price;
        // Appended first, as Putaway requires: each item then gets its own point, the first at
        // slot 0 and the second at slot 1.
        products.emplace_back(item);
        Putaway(*item);
    }
    // price() ran before the items existed and gave the tag its no-goods text, which is wrong for
    // stocked goods without a price.
    if (count > 0 && _price == 0)
        if (PriceTag* tag = priceTag.get()) tag->NoPrice();
}

// A plain layer has no cards to fill, so the result tells the caller that the record was not used.
bool ShelfLayer::RestoreCard(CardData&, CardQualityType) {
    return false;
}

}  // namespace shop
