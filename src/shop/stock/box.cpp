/*
 * Carries a box from filling to destruction. A Fill routine places items under the anchors over
 * many frames while filling_ marks it as running; selection wires the shared HUD buttons to this
 * box; Action and CancelAction move it between the physics world and the player's hand and keep
 * PlayerStateManager in step. OpenPackFromBox and CancelAction destroy the object only when it
 * holds no live item and filling_ is zero, and destruction ends in the refund. HUD, audio,
 * tutorial and player are each tested before use, so a box also works in a scene that lacks them.
 */
#include "shop/stock/box.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/text/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/catalogue/product_manager.h"
#include "shop/progression/audio_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/player_controller.h"
#include "shop/stock/player_state_manager.h"
#include "shop/stock/prefab_library.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf_layer.h"

namespace shop {

namespace {

// Local rotation used twice: for items on their anchors and for the box in the player's hand.
const engine::Vec3 kItemTurn{0, 90, 0};

// Takes a pointer to member so that the clip is read only after the service is known to exist.
void PlayOnce(const engine::AudioClipRef AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(audio->*clip);
}

void ShowButton(engine::Button* button, bool show) {
    if (button) button->gameObject().SetActive(show);
}

// Keeps a box's "being filled" count up while an encasement routine exists, however the routine ends.
struct FillingGuard {
    engine::Ref<Box> box;
    // Points into the box, so it may be followed only while the reference above still resolves.
    int* count;
    ~FillingGuard() {
        if (box) --*count;
    }
};

}  // namespace

void Box::Fields(engine::FieldList& f) {
    InteractableObject::Fields(f);
    f.Add("boxCollider", boxCollider);
    f.Add("rigidbody", rigidbody);
    f.Add("products", products);
    f.Add("points", points);
    f.Add("boxProductType", boxProductType);
    f.Add("inited", inited);
}

void Box::Start() {
    Init();
}

void Box::Init() {
    // Start and Action both come here, so a box picked up before its Start already has its body,
    // and the inherited start-up is not run again afterwards.
    if (inited) return;
    InteractableObject::Start();
    rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    inited = true;
}

void Box::OnDestroy() {
    SellProduct();
}

// --- filling -------------------------------------------------------------------------------------------

engine::Routine Box::Encasement(const ProductData& productData, int num) {
    // Hands over a reference, not `this` alone, because the routine can outlive the box.
    return Fill(this, productData, num);
}

// Static, with its own copy of the data: the routine is suspended between items, and neither the
// box nor the caller's ProductData has to live that long.
engine::Routine Box::Fill(engine::Ref<Box> box, ProductData productData, int num) {
    // With nothing to put in, it leaves before the count is raised, and boxProductType keeps its
    // value.
    if (!box || num <= 0) co_return;
    // A count rather than a flag, so that if two encasements overlap the box is filling until both
    // have ended.
    ++box->filling_;
    FillingGuard guard{box, &box->filling_};
    engine::World& world = box->world();
    engine::GameObject* prefab = PrefabLibrary::Of(world).Load(productData.productPrefab);
    // The catalogue's own record, which outlives the box; the copy only stands in when there is none.
    const ProductData* record = nullptr;
    if (const ProductManager* catalogue = ProductManager::instance)
        record = catalogue->GetProductByType(productData.objectType);
    for (int i = 0; i < num; ++i) {
        // Tested again after each wait, since the box may have been destroyed in the frames
        // between two items.
        if (!box) co_return;
        if (!prefab) {
            world.log().Errorf("No template \"{}\": the box gets no {}", productData.productPrefab,
                               productData.productName);
            // Leaves the loop, not the routine, so the kind is still set below for the items
            // already placed.
            break;
        }
        engine::GameObject& item = world.Instantiate(*prefab);
        Product* product = item.GetComponent<Product>();
        if (!product) {
            world.log().Errorf("Template \"{}\" has no Product", productData.productPrefab);
            // The instance is already in the world and on no list, so nothing else here would
            // remove it.
            world.Destroy(&item);
            break;
        }
        // Must not point at the routine's copy, which dies with the routine. Without a catalogue
        // record it stays null and the fields are copied one by one below.
        product->productData = record;
        if (record) {
            product->InitializeProduct();
        } else {
            product->shelfType = productData.shelfType;
            product->objectType = productData.objectType;
            product->productName = productData.productName;
            product->cost = productData.cost;
            product->marketPrice = productData.marketPrice;
            product->quantityABox = productData.quantityABox;
            product->priceAbox = productData.priceAbox;
            product->productImage = productData.productImage;
            product->productPrefab = productData.productPrefab;
        }
        product->productLayerPrice = 0;
        product->state = ProductCurrentState::None;
        engine::Transform* anchor = box->points.empty() ? &box->transform() : nullptr;
        if (!anchor) {
            // Items past the last anchor share it: with 20 anchors item 0 takes slot 0 and item 25
            // takes slot 19. The subtraction would wrap around on an empty list, which the line
            // above has ruled out.
            const std::size_t slot = std::min<std::size_t>(std::size_t(i), box->points.size() - 1);
            anchor = box->points[slot] ? box->points[slot].get() : &box->transform();
        }
        item.transform().SetParent(anchor, false);
        item.transform().SetLocalPosition({});
        item.transform().SetLocalEulerAngles(kItemTurn);
        box->products.emplace_back(product);
        // The wait also follows the last item: with num = 3, items go in at frames 0, 3 and 6, and
        // the kind is set at frame 9. Until then IsFilling() stays true.
        co_await engine::Wait::Frames(kEncasementFrames);
    }
    if (box) box->boxProductType = productData.objectType;
}

// --- contents ------------------------------------------------------------------------------------------

std::vector<engine::Ref<Product>>& Box::LiveProducts() {
    // Keeps the order, so back() is afterwards a live item and the newest one. Callers get the
    // member itself, and removing from it empties the box.
    std::erase_if(products, [](const engine::Ref<Product>& p) { return !p; });
    return products;
}

bool Box::GetIsFull() const {
    // Counts live items without pruning the list, as the method is const: 19 live items and 3 dead
    // entries are not full.
    return std::ranges::count_if(products, [](const engine::Ref<Product>& p) { return bool(p); }) >=
           kCapacity;
}

bool Box::GetIsNull() const {
    // True for an empty list and also for one whose items have all been destroyed elsewhere.
    return std::ranges::none_of(products, [](const engine::Ref<Product>& p) { return bool(p); });
}

ObjectType Box::ContentKind() const {
    if (boxProductType != ObjectType::None) return boxProductType;
    // Covers a box still being filled, so that selected() can offer the open button on its first
    // card packs.
    for (const engine::Ref<Product>& p : products)
        if (p) return p->objectType;
    return ObjectType::None;
}

engine::Vec3 Box::GetUsablePointVector3() const {
    if (points.empty()) return transform().position();
    const std::size_t count = products.size();
    // Keeps an empty list from wrapping below zero: 0 or 1 entries give slot 0, 5 give slot 4, and
    // 22 entries with 20 anchors are cut to slot 19. Dead entries count too.
    std::size_t slot = count < 2 ? 0 : count - 1;
    slot = std::min(slot, points.size() - 1);
    return points[slot] ? points[slot]->position() : transform().position();
}

void Box::SellProduct() {
    if (sold_) return;
    // Set before anything can fail, so an explicit call followed by OnDestroy pays once at most.
    sold_ = true;
    int left = 0;
    float amount = 0;
    for (const engine::Ref<Product>& p : products)
        if (p) {
            ++left;
            amount += p->cost;
        }
    if (left == 0) return;
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    if (!prefs) {
        world().log().Warning("No PlayerPrefsManager: the box's goods are not refunded");
        return;
    }
    prefs->SetMoney(prefs->money() + amount);
    world().log().Info("返还" + engine::FormatShortest(amount));
}

// --- selection and use ---------------------------------------------------------------------------------

void Box::selected(bool value) {
    _selected = value;
    GameUIManager* ui = gameUIManager.get();
    engine::Button* openPack = ui ? ui->openCardPackButton.get() : nullptr;
    if (value) {
        ShowAction();
        if (IsCardPack(ContentKind()) && openPack) {
            // The button is shared by the whole HUD, so handlers left by another object go before
            // this box adds its own.
            openPack->onClick().RemoveAllListeners();
            openPack->onClick().AddListener([this] { OpenPackFromBox(); }, this);
            ShowButton(openPack, true);
        }
        return;
    }
    if (IsCardPack(ContentKind()) && openPack) {
        openPack->onClick().RemoveAllListeners();
        ShowButton(openPack, false);
    }
    if (ui) ui->InitObjectInfo();
    DestroyLastMaterial();
}

void Box::ShowAction() {
    if (GameUIManager* ui = gameUIManager.get()) {
        if (engine::Text* label = ui->objectInfoText.get()) {
            label->SetText(objectInfo);
            label->gameObject().SetActive(true);
        }
        const PlayerStateManager* player = PlayerStateManager::instance.get();
        // With a box already in hand the action button is left as it is; this box still shows its
        // text and highlight.
        if (engine::Button* button = ui->actionButton.get(); button && !(player && player->currentBox)) {
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener([this] { Action(); }, this);
            ShowButton(button, true);
        }
    }
    AddNewMaterial();
}

void Box::OpenPackFromBox() {
    std::vector<engine::Ref<Product>>& items = LiveProducts();
    if (items.empty()) return;
    Product& pack = *items.back();
    // A pack that cannot be opened (no cards to deal, or not a pack at all) stays in the box.
    if (!pack.OpenPack()) return;
    pack.transform().SetParent(nullptr);
    // Off the list before the box can be destroyed below, so SellProduct does not refund an opened
    // pack.
    items.pop_back();
    // A box can be empty for a moment while more items are on their way; it must survive for them.
    if (!GetIsNull() || IsFilling()) return;
    GameUIManager* ui = gameUIManager.get();
    if (ui) {
        if (engine::Button* openPack = ui->openCardPackButton.get()) {
            openPack->onClick().RemoveAllListeners();
            ShowButton(openPack, false);
        }
        ui->InitObjectInfo();
    }
    // A pack can also be opened from a box that is not in hand, and then the player's state must
    // stay untouched.
    if (PlayerStateManager* player = PlayerStateManager::instance.get();
        player && player->currentBox == this) {
        if (engine::Button* throwButton = ui ? ui->throwBoxButton.get() : nullptr)
            ShowButton(throwButton, false);
        player->state = PlayerState::Default;
        player->currentBox.Reset();
    }
    world().Destroy(&gameObject());
}

void Box::Action() {
    Init();
    PlayOnce(&AudioManager::takeBoxClip);
    // Collider and gravity go off here and come back in CancelAction; a change to one side needs
    // the other.
    if (engine::Collider* collider = boxCollider.get()) collider->SetEnabled(false);
    if (engine::Rigidbody* body = rigidbody.get()) {
        body->useGravity = false;
        // Without gravity the body would keep any speed it had, so a box caught while falling or
        // spinning is stopped first.
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    PlayerController* player = playerController.get();
    engine::Transform* hand = player ? player->boxPoint.get() : nullptr;
    if (hand) {
        transform().SetParent(hand, false);
        transform().SetLocalPosition({});
        transform().SetLocalEulerAngles(kItemTurn);
    } else {
        world().log().Warning("No box point on the player: the box stays where it is");
    }
    GuideMask* guide = GuideMask::instance.get();
    if (GameUIManager* ui = gameUIManager.get())
        if (engine::Button* throwButton = ui->throwBoxButton.get()) {
            if (!(guide && guide->guideing)) ShowButton(throwButton, true);
            // Wired even when the tutorial keeps the button hidden, so the handler is ready if the
            // button is shown later.
            throwButton->onClick().RemoveAllListeners();
            throwButton->onClick().AddListener([this] { CancelAction(); }, this);
        }
    if (PlayerStateManager* state = PlayerStateManager::instance.get()) {
        state->state = PlayerState::TakeBox;
        state->currentBox = this;
    }
    if (guide && guide->IsAtStep(kGuideStep)) guide->NextStep();
}

void Box::CancelAction() {
    GameUIManager* ui = gameUIManager.get();
    if (engine::Button* throwButton = ui ? ui->throwBoxButton.get() : nullptr) ShowButton(throwButton, false);
    PlayerStateManager* state = PlayerStateManager::instance.get();
    // Cleared before either way out, so the player is empty-handed both when the box is destroyed
    // and when the shelf layer is selected again.
    if (state) {
        state->state = PlayerState::Default;
        state->currentBox.Reset();
    }
    if (GetIsNull() && !IsFilling()) {
        if (ui) ui->InitObjectInfo();
        world().Destroy(&gameObject());
        return;
    }
    if (engine::Collider* collider = boxCollider.get()) collider->SetEnabled(true);
    if (engine::Rigidbody* body = rigidbody.get()) body->useGravity = true;
    // Keeps the world pose, unlike the pick-up, so the box falls from where it was carried.
    transform().SetParent(nullptr, true);
    // The looked-at layer's buttons now have to fit empty hands.
    if (ShelfLayer* layer = state ? state->currentShelfLayer.get() : nullptr) layer->selected(true);
}

// --- walls and floor -----------------------------------------------------------------------------------

void Box::OnTriggerEnter(engine::Collider& other) {
    WallOrGround(other, true);
}

void Box::OnTriggerStay(engine::Collider& other) {
    WallOrGround(other, false);
}

void Box::WallOrGround(engine::Collider& other, bool entered) {
    const PlayerStateManager* state = PlayerStateManager::instance.get();
    // A carried box ignores walls and floor. Without a state manager the player counts as Default.
    if (state && state->state != PlayerState::Default) return;
    if (other.gameObject().CompareTag("Wall")) {
        if (PlayerController* player = playerController.get())
            transform().SetPosition(player->transform().position());
    } else if (entered && other.gameObject().CompareTag("Ground")) {
        PlayOnce(&AudioManager::boxCollideClip);
    }
}

}  // namespace shop
