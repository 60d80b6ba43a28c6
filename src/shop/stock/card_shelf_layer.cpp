/*
 * Runs a card cabinet layer: selection, its buttons, and the card's way from the book to the shelf
 * and back. Selecting the layer wires the HUD buttons, whose handlers call TakeProduct,
 * ReplaceProduct or SetPriceAction. PlaceCard creates the card and passes it to Putaway, while
 * SetPriceAction opens the price panel, which answers through SetPrice. The layer's product list
 * and _price are the shared state, and handlers check the list again because it can change between
 * showing a button and pressing it.
 */
#include "shop/stock/card_shelf_layer.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/card_manager.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/product_manager.h"
#include "shop/progression/card_book_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/card.h"
#include "shop/stock/card_price_manager.h"
#include "shop/stock/player_state_manager.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/prefab_library.h"
#include "shop/stock/shelf.h"

namespace shop {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

void Popup(std::string_view text) {
    if (PopupTextManager* popups = PopupTextManager::instance.get()) popups->ShowPopup(std::string(text));
}

// The first card of the layer, or null.
Card* FirstCard(std::vector<engine::Ref<Product>>& items) {
    // A null entry fails the cast like any product that is not a card, so the search simply moves
    // on.
    for (const engine::Ref<Product>& p : items)
        if (auto* card = dynamic_cast<Card*>(p.get())) return card;
    return nullptr;
}

}  // namespace

void CardShelfLayer::Fields(engine::FieldList& f) {
    ShelfLayer::Fields(f);
    f.Add("cardPriceManager", cardPriceManager);
}

void CardShelfLayer::Awake() {
    ShelfLayer::Awake();
    // A panel already assigned is kept. The search includes inactive objects because the panel's
    // canvas is normally hidden.
    if (!cardPriceManager) cardPriceManager = world().FindObjectOfType<CardPriceManager>(true);
}

void CardShelfLayer::selected(bool value) {
    _selected = value;
    if (value) {
        ShowAction();
        return;
    }
    if (GameUIManager* ui = gameUIManager.get()) ui->InitObjectInfo();
    InitButtons();
    if (Shelf* owner = shelf.get()) owner->DestroyLastMaterial();
    // The player's reference is cleared only while it still points here; if another layer has been
    // selected in the meantime, its entry must survive this deselection.
    if (PlayerStateManager* player = PlayerStateManager::instance.get();
        player && player->currentShelfLayer == this)
        player->currentShelfLayer.Reset();
}

void CardShelfLayer::ShowAction() {
    GameUIManager* ui = gameUIManager.get();
    Shelf* owner = shelf.get();
    // The HUD can be missing, so the label resolves to null then and the rest of the selection
    // still goes ahead.
    if (engine::Text* label = ui ? ui->objectInfoText.get() : nullptr) {
        label->SetColor(engine::Color::White());
        label->SetText((owner ? owner->objectInfo : std::string()) + "_" + objectInfo);
        label->gameObject().SetActive(true);
    }
    if (engine::Button* setPrice = ui ? ui->cardSetPriceButton.get() : nullptr) {
        // Clearing first keeps repeated selections from stacking handlers, and drops a handler
        // left by another layer, which would otherwise open the panel for the wrong card.
        setPrice->onClick().RemoveAllListeners();
        setPrice->onClick().AddListener([this] { SetPriceAction(); }, this);
    }
    if (PlayerStateManager* player = PlayerStateManager::instance.get()) player->currentShelfLayer = this;
    ShowShelfButtons();
    if (owner) owner->AddNewMaterial();
}

void CardShelfLayer::InitButtons() {
    GameUIManager* ui = gameUIManager.get();
    if (!ui) return;
    if (engine::Button* setPrice = ui->cardSetPriceButton.get()) setPrice->onClick().RemoveAllListeners();
    SetActive(ui->cardShelfButtons, false);
}

void CardShelfLayer::ShowShelfButtons() {
    GameUIManager* ui = gameUIManager.get();
    if (!ui) return;
    SetActive(ui->cardShelfButtons, true);
    const CardBookManager* book = CardBookManager::instance.get();
    // A missing book counts as an empty one, which keeps the put-in button disabled.
    const bool bookHasCards = book && !book->cardInfos.empty();
    Card* card = FirstCard(LiveProducts());
    SetButtonState(ui->putInCardButton.get(), bookHasCards && GetIsNull(), [this] { TakeProduct(); });
    SetButtonState(ui->takeOutCardButton.get(), card != nullptr, [this] { ReplaceProduct(); });
    // A card without card data can be taken out but not priced: with one on the layer, take-out is
    // enabled while put-in and set price are not.
    SetButtonState(ui->cardSetPriceButton.get(), card && card->cardData, [this] { SetPriceAction(); });
}

void CardShelfLayer::TakeProduct() {
    CardBookManager* book = CardBookManager::instance.get();
    // The conditions of the put-in button are tested again, since the layer may have been filled
    // or the book emptied after the button was drawn.
    if (!book || book->cardInfos.empty() || !GetIsNull()) {
        ShowShelfButtons();
        return;
    }
    book->OpenPanel();
    book->isSelectingCard = true;
    // The book needs to know which layer asked, because the player's choice arrives later, in a
    // separate call to PlaceCard.
    book->requestingLayer = this;
    Popup(kChooseCard);
}

bool CardShelfLayer::PlaceCard(CardType type, CardQualityType quality) {
    if (!GetIsNull()) {
        world().log().Error("A card cabinet layer holds one card: nothing placed");
        return false;
    }
    const ProductData* product =
        ProductManager::instance ? ProductManager::instance->GetProductByType(ObjectType::Card) : nullptr;
    engine::GameObject* prefab = product ? PrefabLibrary::Of(world()).Load(product->productPrefab) : nullptr;
    CardData* record = CardManager::instance ? CardManager::instance->GetCardByType(type) : nullptr;
    // Template and record are both checked before the list or the scene is touched, so a failed
    // call leaves the layer as it was.
    if (!prefab || !prefab->GetComponent<Card>() || !record) {
        world().log().Error("No card template or card record: nothing placed");
        return false;
    }
    // Starts from an empty list, so the new card is its only entry.
    products.clear();
    engine::GameObject& copy = world().Instantiate(*prefab);
    Card* card = copy.GetComponent<Card>();
    products.emplace_back(card);
    copy.transform().SetPosition(GetUsablePointVector3());
    // The card gets its record and quality before it is put away; a card without a record counts
    // as blank and could not be priced or written to the snapshot.
    card->Deal(*record, quality);
    Putaway(*card);
    return true;
}

void CardShelfLayer::Putaway(Product& product) {
    // The kind is taken over only while the layer has none; a layer that already has a kind keeps
    // it.
    if (shelfLayerProductType == ObjectType::None) shelfLayerProductType = product.objectType;
    product.state = ProductCurrentState::ProductLayer;
    // State and price are set before the animation starts, so the product counts as stocked
    // without waiting for the movement to end.
    product.productLayerPrice = _price;
    engine::Transform* point = productPoints.empty() ? nullptr : productPoints.front().get();
    product.transform().SetParent(point ? point : &transform(), true);
    engine::TweenSystem& tweens = engine::Tweens(world());
    // Running tweens are stopped under both keys, the transform and the product; the sequence
    // below is registered under the product, so an earlier one would otherwise go on pulling the
    // card to its old place.
    tweens.KillTweensOf(&product.transform());
    tweens.KillTweensOf(&product);
    // The steps are appended, so they run one after another: move, turn, scale, 3 x 0.5 = 1.5
    // seconds in total.
    tweens.Sequence(&product)
        .Append(engine::tween::Move(product.transform(), GetUsablePointVector3(), kPutawaySeconds))
        .Append(engine::tween::LocalRotate(product.transform(), {0, 180, 0}, kPutawaySeconds))
        .Append(engine::tween::Scale(product.transform(), engine::Vec3{1, 1.2f, 1}, kPutawaySeconds));
}

void CardShelfLayer::ReplaceProduct() {
    std::vector<engine::Ref<Product>>& items = LiveProducts();
    Card* card = FirstCard(items);
    if (!card) {
        ShowShelfButtons();
        return;
    }
    CardBookManager* book = CardBookManager::instance.get();
    if (card->cardData && book) {
        // Character and quality are read here, while the card still exists; it is destroyed
        // further down.
        book->AddCard(card->cardType(), card->cardQualityType);
    } else {
        world().log().Warning("A card without card data is taken off the layer and dropped");
    }
    // The entry leaves the list before the object is destroyed, so the button refresh and the
    // emptiness test below no longer count this card.
    std::erase_if(items, [card](const engine::Ref<Product>& p) { return p.get() == card; });
    engine::Tweens(world()).KillTweensOf(&card->transform());
    world().Destroy(&card->gameObject());
    ShowShelfButtons();
    Popup(kCardBack);
    // Price and kind are reset only when nothing is left; remaining products keep the layer's
    // price.
    if (GetIsNull()) {
        Init();
        InitInfo();
    }
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->SaveCardCollection();
    // Both stores are written because the card has moved from one to the other.
    SaveShelfInfo();
}

void CardShelfLayer::SetPriceAction() {
    Card* card = FirstCard(LiveProducts());
    // The card may have been sold since the button was drawn; then the panel stays closed and the
    // buttons are refreshed.
    if (!card || !card->cardData) {
        ShowShelfButtons();
        return;
    }
    CardPriceManager* panel = cardPriceManager.get();
    if (panel && panel->changeState) panel->changeState(kSetPriceStateCode);
    if (GameUIManager* ui = gameUIManager.get()) {
        SetActive(ui->cardSetPriceCanvas, true);
        SetActive(ui->gameCanvas, false);
        SetActive(ui->virtualJoystickCanvas, false);
    }
    if (panel) {
        // Init has to come first: it puts the slider in the middle, which would overwrite the
        // position ShowProductInfo sets for this card.
        panel->Init();
        panel->ShowProductInfo(*this, _price);
    } else {
        world().log().Error("No CardPriceManager: the card's price cannot be set");
    }
    ShowShelfButtons();
}

void CardShelfLayer::SetPrice(float newPrice) {
    // Tested once at the start, so both halves of the method act on the same answer. If the card
    // was sold while the panel was open, the price is not stored, but the canvases still switch
    // back.
    const bool stocked = !GetIsNull();
    if (stocked) price(newPrice);
    if (GameUIManager* ui = gameUIManager.get()) {
        SetActive(ui->cardSetPriceCanvas, false);
        SetActive(ui->gameCanvas, true);
        SetActive(ui->virtualJoystickCanvas, true);
    }
    if (!stocked) {
        ShowShelfButtons();
        return;
    }
    // The cards take _price, the value the layer holds after its setter, rather than the raw
    // argument, so layer and cards agree.
    for (const engine::Ref<Product>& item : LiveProducts()) item->productLayerPrice = _price;
    InitInfo();
}

ShelfSnapshotLayer CardShelfLayer::Snapshot() const {
    ShelfSnapshotLayer out = ShelfLayer::Snapshot();
    // Blank cards are left out because they have no record to name their character; a layer
    // holding only a blank card adds no card entry.
    for (const engine::Ref<Product>& p : products)
        if (const auto* card = dynamic_cast<const Card*>(p.get()); card && card->cardData)
            out.cards.push_back({card->cardType(), card->cardQualityType});
    return out;
}

bool CardShelfLayer::RestoreCard(CardData& record, CardQualityType quality) {
    // Fills the first card that still lacks data and stops. Cards already dealt are skipped, so
    // repeated calls fill successive blanks, and false means none was left.
    for (const engine::Ref<Product>& p : products)
        if (auto* card = dynamic_cast<Card*>(p.get()); card && !card->cardData) {
            card->Deal(record, quality);
            return true;
        }
    return false;
}

}  // namespace shop
