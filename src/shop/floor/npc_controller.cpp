/*
 * Runs a shopper's visit as a set of coroutines on one component. HandleBehavior is the main loop
 * and awaits MoveTo and SelectProduct, while queue walks run as separate routines started through
 * MoveToDestination. The routines coordinate through npcState and the boolean flags, and through
 * GameManager, which keeps the queue and the shop-wide mark that somebody is choosing. Goods pass
 * from a shelf layer into productsToCheckout and come out again in ShowProductsRoutine. LeaveStore
 * ends the visit by unregistering, resetting and pooling the object, so Initialize has to run
 * again before the next one.
 */
#include "shop/floor/npc_controller.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/random/random.h"
#include "platform/text/round2.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/ui_fields.h"
#include "shop/floor/counter.h"
#include "shop/floor/pool_mgr.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf.h"
#include "shop/stock/shelf_layer.h"

namespace shop {

namespace {
constexpr float kPause = 2;           // between passes of the behaviour loop, and between picks
constexpr float kLookTime = 3;        // looking at the shelf; a complaint
constexpr float kLayOutTween = 0.5f;  // an item's glide onto its counter spot
constexpr float kLayOutGap = 0.6f;    // from one item to the next
constexpr float kStreetMinX = -40, kStreetMaxX = -7;
constexpr float kStreetMinZ = -30, kStreetMaxZ = 30;
constexpr engine::Vec3 kOnCounterRotation{0, 180, 0};

// A layer a customer can buy from: it holds products and has a price.
bool Buyable(ShelfLayer& layer) {
    // Both the choice of a shelf and the later pick use this test, so they agree on what counts as
    // stock. A layer whose price is still 0 is passed over even when it is full.
    return layer.gameObject().activeInHierarchy() && !layer.LiveProducts().empty() && layer.price() != 0;
}
}  // namespace

// --- fields ---------------------------------------------------------------------------

void NPCController::productsPrice(float value) {
    _productsPrice = engine::Round2(value);
}

void NPCController::payMoney(float value) {
    _payMoney = engine::Round2(value);
}

void NPCController::productsExperience(float value) {
    _productsExperience = engine::Round2(value);
}

void NPCController::Fields(engine::FieldList& f) {
    Component::Fields(f);
    using Get = float (NPCController::*)() const;
    using Set = void (NPCController::*)(float);
    f.Add("gameManager", gameManager);
    f.Add("checkoutPoint", checkoutPoint);
    f.Add("navMeshAgent", navMeshAgent);
    f.Add("animator", animator);
    f.Add("counter", counter);
    f.Add("rightHand", rightHand);
    f.Add("isInStore", isInStore);
    f.Add("destroyPoint", destroyPoint);
    f.Add("npcState", npcState);
    f.Add("isMovingToDestroyPoint", isMovingToDestroyPoint);
    f.Add("isHandlingBehavior", isHandlingBehavior);
    f.Add("isMoving", isMoving);
    f.Add("isSelectingProduct", isSelectingProduct);
    f.Add("isCheckingOut", isCheckingOut);
    f.Add("isShowingProducts", isShowingProducts);
    f.Add("isTablePlayTimeOver", isTablePlayTimeOver);
    // The money totals are registered through their accessors, not as plain fields, so that a
    // value written through the field list is rounded too. The casts to Get and Set are needed
    // because getter and setter share one name.
    engine::AddAccessor(f, "productsPrice", *this, Get(&NPCController::productsPrice),
                        Set(&NPCController::productsPrice));
    engine::AddAccessor(f, "payMoney", *this, Get(&NPCController::payMoney), Set(&NPCController::payMoney));
    engine::AddAccessor(f, "productsExperience", *this, Get(&NPCController::productsExperience),
                        Set(&NPCController::productsExperience));
    f.Add("productsToCheckout", productsToCheckout);
    f.Add("isPayMoneyed", isPayMoneyed);
    f.Add("messages", messages);
    f.Add("currentSelectShelf", currentSelectShelf);
}

void NPCController::Awake() {
    if (!counter) counter = world().FindObjectOfType<Counter>(true);
}

// --- set-up and reset -------------------------------------------------------------------

void NPCController::TakeAgentAndAnimator() {
    // A lookup that finds nothing leaves the earlier reference in place. The animator may sit on a
    // child object, even an inactive one.
    if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) navMeshAgent = agent;
    if (auto* anim = gameObject().GetComponentInChildren<engine::Animator>(true)) animator = anim;
}

void NPCController::Initialize(GameManager& manager, engine::Transform* checkout, engine::Transform* exit) {
    gameManager = &manager;
    checkoutPoint = checkout;
    destroyPoint = exit;
    // Without an exit the walks out aim at the customer's own position, so they end at once and
    // the customer is pooled on the spot.
    if (!exit) world().log().Warning("NPCController: no exit, customers leave where they stand");
    TakeAgentAndAnimator();
    npcState = NPCState::Wandering;
    // The flag keeps a second call from starting a second loop: it then just refreshes the
    // references and the state. Init clears the flag together with stopping the routines, so a
    // customer taken from the pool gets a new loop.
    if (!isHandlingBehavior) {
        isHandlingBehavior = true;
        StartRoutine(HandleBehavior());
    }
}

void NPCController::InitGoToTable(GameManager& manager, engine::Transform* checkout, engine::Transform* exit,
                                  engine::Transform* seat, float playTime) {
    gameManager = &manager;
    checkoutPoint = checkout;
    destroyPoint = exit;
    TakeAgentAndAnimator();
    npcState = NPCState::Wandering;
    // A pooled object may still carry the flag from the countdown of an earlier pair.
    isTablePlayTimeOver = false;
    // A missing seat becomes the place where the customer stands. HandleBehavior is not started
    // here, so this call by itself sets off no shopping.
    tableSeat_ = seat ? seat->position() : transform().position();
    tablePlayTime_ = playTime;
    StartRoutine(GoTablePlay(tableSeat_, tablePlayTime_));
}

void NPCController::Init() {
    // The routines stop before the flags are reset, because those flags are what keeps two walks,
    // layouts or loops from overlapping. References such as gameManager and navMeshAgent survive
    // the reset.
    StopAllRoutines();
    ++tableVisit_;
    isInStore = false;
    isTablePlayTimeOver = false;
    isCheckingOut = false;
    isShowingProducts = false;
    isMovingToDestroyPoint = false;
    isHandlingBehavior = false;
    isMoving = false;
    isSelectingProduct = false;
    isPayMoneyed = false;
    npcState = NPCState::Wandering;
    productsPrice(0);
    payMoney(0);
    productsExperience(0);
    // This drops the references and nothing more; the product objects are neither returned to a
    // shelf nor destroyed here.
    productsToCheckout.clear();
}

void NPCController::LeaveStore() {
    isInStore = false;
    if (GameManager* manager = gameManager.get()) {
        // References whose object no longer exists are swept out in the same pass.
        std::erase_if(manager->npcs, [this](const engine::Ref<StoreCustomer>& c) { return !c || c == this; });
        manager->RemoveCustomer(*this);
    }
    // The reset comes before the push, so that the pool receives an object with no running routine
    // and no leftover goods. The push stays last because the object may be handed out again from
    // then on.
    Init();
    PoolMgr::Instance(world()).Push(gameObject());
}

// --- small helpers -------------------------------------------------------------------------

void NPCController::SetSpeed(float speed) {
    if (engine::Animator* anim = animator.get()) anim->SetFloat("Speed", speed);
}

void NPCController::Trigger(std::string_view name) {
    if (engine::Animator* anim = animator.get()) anim->SetTrigger(name);
}

void NPCController::Bubble(std::string_view text) {
    if (PopupTextManager* popups = PopupTextManager::instance.get())
        popups->ShowNPCPopup(&transform(), std::string(text));
}

void NPCController::ShowMessage(std::string_view text) {
    world().log().Info(text);
}

void NPCController::FaceTarget(engine::Vec3 position) {
    engine::Transform& self = transform();
    // Taking over the customer's own height keeps the turn horizontal, so the character does not
    // tilt towards a high or low target. Standing at (3, 0, 5) with a target at (3, 2, 5), the two
    // points then coincide, there is no direction to look in, and the next check returns without
    // turning.
    position.y = self.position().y;
    if (position.x == self.position().x && position.z == self.position().z) return;
    self.LookAt(position);
}

bool NPCController::Walking() const {
    // A path still being computed counts as walking, so that a walk just begun is not taken for
    // finished. An agent that is disabled or leaves the mesh on the way ends the walk as if it had
    // arrived.
    const engine::NavMeshAgent* agent = navMeshAgent.get();
    return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh() &&
           (agent->pathPending() || agent->remainingDistance() > kArrivalDistance);
}

bool NPCController::GuideIdle() const {
    // The static instance stays set while the guide's object is hidden after the tutorial.
    const GuideMask* guide = GuideMask::instance.get();
    // With no guide instance the answer is false, and the behaviour loop then starts no shopping.
    return guide && !guide->guideing;
}

bool NPCController::InQueue() const {
    const GameManager* manager = gameManager.get();
    // A lost manager reads as not queued, which lets WaitForCheckout go on to the exit instead of
    // waiting forever.
    return manager && manager->IsCurrentCustomer(*this);
}

bool NPCController::FirstInQueue() const {
    const GameManager* manager = gameManager.get();
    return manager && manager->IsFirst(*this);
}

void NPCController::JoinQueue() {
    // Leaving Wandering takes the customer out of the behaviour loop's hands and switches off the
    // closing-time rule in MoveTo. An early joiner comes through here after each pick, so with two
    // picks AddCustomer is called twice for the same customer.
    npcState = NPCState::WalkingToCheckout;
    if (GameManager* manager = gameManager.get()) manager->AddCustomer(*this);
}

engine::Vec3 NPCController::GetRandomPositionInStreet() {
    engine::Random& random = world().random();
    const float x = random.Range(kStreetMinX, kStreetMaxX);
    const float z = random.Range(kStreetMinZ, kStreetMaxZ);
    return {x, 0, z};
}

// --- queue ------------------------------------------------------------------------------------

void NPCController::StartCheckout() {
    // isCheckingOut stops a second walk to the till while one is under way. MoveToDestination
    // neither checks nor sets it, so a direct call there starts a walk regardless.
    if (!InQueue() || isCheckingOut) return;
    isCheckingOut = true;
    npcState = NPCState::WalkingToCheckout;
    if (!checkoutPoint)
        world().log().Warning("NPCController: no till spot, the customer is served where it stands");
    MoveToDestination(checkoutPoint ? checkoutPoint->position() : transform().position());
}

void NPCController::MoveToDestination(engine::Vec3 position) {
    StartRoutine(MoveToDestinationRoutine(position));
}

void NPCController::ShowProducts() {
    if (isShowingProducts) return;
    // The flag is set by whoever starts the layout and cleared by the routine itself. The queue
    // walk follows the same convention, which keeps the two from laying out at the same time.
    isShowingProducts = true;
    StartRoutine(ShowProductsRoutine());
}

// --- walks ------------------------------------------------------------------------------------

engine::Routine NPCController::MoveTo(engine::Vec3 destination) {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!agent || !agent->isOnNavMesh()) {
        world().log().Warning("NPC已销毁");
        co_return;
    }
    agent->SetDestination(destination);
    SetSpeed(kWalkSpeed);
    while (Walking()) {
        // The manager is fetched anew in each frame because it may disappear between two of them.
        GameManager* manager = gameManager.get();
        // Only the store's closing counts here, not the sign. SelectProduct keeps the state at
        // Wandering until it reaches the shelf, so a customer still on the way there is turned
        // round as well, while one that is looking, queueing or already leaving is not.
        if (manager && !manager->isStoreOpen() && npcState == NPCState::Wandering &&
            !isMovingToDestroyPoint) {
            // The walk to the exit is another MoveTo under the same conditions; without this flag
            // it would divert itself again and again.
            isMovingToDestroyPoint = true;
            co_await MoveTo(destroyPoint ? destroyPoint->position() : transform().position());
            // The customer may have claimed the choosing turn before it was diverted. Left set,
            // the claim would keep the other customers from shopping.
            if (GameManager* m = gameManager.get()) m->isAnyNPCSelectingProduct = false;
            LeaveStore();
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
    // Reaching the end of a walk releases both movement flags, including the isMoving that the
    // behaviour loop sets before it calls.
    isMovingToDestroyPoint = false;
    SetSpeed(0);
    isMoving = false;
}

engine::Routine NPCController::MoveToDestinationRoutine(engine::Vec3 position) {
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!agent || !agent->isOnNavMesh()) {
        world().log().Warning("NPC已销毁");
        co_return;
    }
    agent->SetDestination(position);
    SetSpeed(kWalkSpeed);
    while (Walking()) co_await engine::Wait::NextFrame();
    SetSpeed(0);
    npcState = NPCState::WaitingForCheckout;
    if (const Counter* till = counter.get()) FaceTarget(till->transform().position());
    // Customers further back skip the layout and go on waiting; their goods stay hidden until a
    // walk that finds them at the front, or a call to ShowProducts.
    if (FirstInQueue()) {
        world().log().Info("展示商品");
        if (!isShowingProducts) {
            isShowingProducts = true;
            co_await ShowProductsRoutine();
        }
    }
    // The queue is asked again because a layout takes time, 1.2 s for two items, and the customer
    // may have left it meanwhile.
    if (!InQueue()) {
        isCheckingOut = false;
        co_return;
    }
    co_await WaitForCheckout();
    isCheckingOut = false;
}

engine::Routine NPCController::WaitForCheckout() {
    while (InQueue()) co_await engine::Wait::NextFrame();
    // The state is not Wandering after a queue walk, so a store that closes now does not divert
    // this walk.
    co_await MoveTo(destroyPoint ? destroyPoint->position() : transform().position());
    LeaveStore();
}

// --- behaviour loop ---------------------------------------------------------------------------

engine::Routine NPCController::HandleBehavior() {
    while (true) {
        GameManager* manager = gameManager.get();
        if (!manager) {
            // Waiting before the retry keeps the loop from spinning within one frame while there
            // is no manager.
            co_await engine::Wait::Seconds(kPause);
            continue;
        }
        // Either condition is enough to count as closed: an open store with the sign turned still
        // lets nobody in.
        bool closed = !(manager->isStoreOpen() && manager->isBusiness());
        if (!closed) {
            // Another routine is in charge of the customer in these states, so the loop merely
            // idles and checks again later.
            if (isInStore || npcState != NPCState::Wandering) {
                co_await engine::Wait::Seconds(kPause);
                continue;
            }
            const engine::Vec3 street = GetRandomPositionInStreet();
            if (!isMoving) {
                isMoving = true;
                co_await MoveTo(street);
            }
            // The stroll may have taken long, so both the manager and the opening state are read
            // again before the customer is sent inside. The continue needs no wait of its own,
            // since the next pass waits when the manager is missing.
            manager = gameManager.get();
            if (!manager) continue;
            closed = !(manager->isStoreOpen() && manager->isBusiness());
            if (!closed) {
                if (manager->isAnyNPCSelectingProduct) {
                    npcState = NPCState::Wandering;
                    const engine::Vec3 stroll = GetRandomPositionInStreet();
                    if (!isMoving) {
                        isMoving = true;
                        co_await MoveTo(stroll);
                    }
                } else if (GuideIdle() && !isSelectingProduct) {
                    // Awaiting the shopping suspends this loop until it is over, so the loop
                    // cannot start a second trip or a street walk during it.
                    isSelectingProduct = true;
                    co_await SelectProduct();
                }
                co_await engine::Wait::Seconds(kPause);
                continue;
            }
        }
        // Closed: store closed or the sign on "closed".
        if (npcState == NPCState::Wandering && !isMoving) {
            isMoving = true;
            co_await MoveTo(GetRandomPositionInStreet());
        }
        co_await engine::Wait::Seconds(kPause);
    }
}

// --- shopping ---------------------------------------------------------------------------------

engine::Routine NPCController::StrollAfterNothingFound() {
    // Wandering is set before the walk, so that the closing-time rule applies to it. Together with
    // isInStore being false it also makes the customer eligible for the behaviour loop again.
    npcState = NPCState::Wandering;
    isInStore = false;
    co_await MoveTo(GetRandomPositionInStreet());
}

engine::Routine NPCController::SelectProduct() {
    isInStore = true;
    // The turn is claimed before the walk, so that customers checking meanwhile stay in the
    // street. It is released once the look is over and before the picks, so another shopper may be
    // on its way while this one still takes goods.
    if (GameManager* manager = gameManager.get()) manager->isAnyNPCSelectingProduct = true;
    const engine::Vec3 shelf = GetRandomShelfPosition();
    co_await MoveTo(shelf);
    FaceTarget(shelf);
    Trigger("Look");
    npcState = NPCState::SelectingProduct;
    Bubble("挑选商品中");
    co_await engine::Wait::Seconds(kLookTime);
    if (GameManager* manager = gameManager.get()) manager->isAnyNPCSelectingProduct = false;

    // This product serves for the judgement alone. The picks below draw afresh and may come from
    // another layer of the shelf, with a different price.
    Product* judged = SelectProductFromAllShelves();
    if (!judged) {
        ShowMessage("没有可用的产品，继续游荡");
        Bubble("没有可选的商品!");
        Trigger("Expensive");
        co_await engine::Wait::Seconds(kLookTime);
        co_await StrollAfterNothingFound();
        isSelectingProduct = false;
        co_return;
    }
    const PriceVerdict verdict = JudgedPrice(*judged);
    if (verdict == PriceVerdict::Reject) {
        ShowMessage("买不起这个产品");
        Trigger("Expensive");
        if (!messages.empty()) Bubble(messages[size_t(world().random().Range(0, int(messages.size())))]);
        co_await engine::Wait::Seconds(kLookTime);
        // The state is still SelectingProduct, so closing does not interfere with this walk, and
        // LeaveStore then clears isSelectingProduct along with the other flags.
        co_await MoveTo(destroyPoint ? destroyPoint->position() : transform().position());
        LeaveStore();
        co_return;
    }

    const bool early = verdict == PriceVerdict::BuyJoiningEarly;
    // The upper bound is exclusive, so the result is 1 or 2.
    const int count = world().random().Range(1, 3);
    for (int pick = 0; pick < count; ++pick) {
        if (!TakeOneProduct()) {
            Bubble("居然卖完了!");
            break;
        }
        co_await engine::Wait::Seconds(kPause);
        if (early) JoinQueue();
    }
    if (productsToCheckout.empty()) {
        // Someone else emptied the shelf in the same moment: nothing to pay for, back to the street.
        co_await StrollAfterNothingFound();
    } else if (!early) {
        JoinQueue();
    }
    // After a purchase the loop still leaves the customer alone, because isInStore stays true and
    // the state is no longer Wandering.
    isSelectingProduct = false;
}

engine::Routine NPCController::GuideNPCProductSelectionRoutine() {
    // Guided shopping neither checks nor claims the shop-wide choosing turn, so it can run beside
    // another customer's choice. isInStore keeps the behaviour loop away from this customer
    // meanwhile.
    isInStore = true;
    const engine::Vec3 shelf = GetRandomShelfPosition();
    co_await MoveTo(shelf);
    FaceTarget(shelf);
    Trigger("Look");
    npcState = NPCState::SelectingProduct;
    Bubble("挑选商品中");
    co_await engine::Wait::Seconds(kLookTime);
    if (!SelectProductFromAllShelves()) {
        ShowMessage("没有可用的产品，继续游荡");
        Bubble("没有可选的商品!");
        // Out of the shop again, so that the behaviour loop can send the customer back in later.
        co_await StrollAfterNothingFound();
        co_return;
    }
    // Nothing waits between the stock check and the first pick, so at least one product is taken;
    // only the second pick can find the shelf sold out.
    const int count = world().random().Range(1, 3);
    for (int pick = 0; pick < count; ++pick) {
        if (!TakeOneProduct()) {
            Bubble("商品卖完了!");
            ShowMessage("没有更多可用的产品");
            break;
        }
        co_await engine::Wait::Seconds(kPause);
    }
    JoinQueue();
}

void NPCController::GuideNPCProductSelection() {
    StartRoutine(GuideNPCProductSelectionRoutine());
}

// --- shelves ----------------------------------------------------------------------------------

engine::Vec3 NPCController::GetRandomShelfPosition() {
    const std::vector<Shelf*> shelves = world().FindObjectsOfType<Shelf>();
    // Every buyable layer with its shelf, so that a shelf with more of them is chosen more often.
    std::vector<Shelf*> byLayer;
    for (Shelf* shelf : shelves)
        for (const engine::Ref<ShelfLayer>& ref : shelf->shelfLayers)
            if (ShelfLayer* layer = ref.get(); layer && Buyable(*layer)) byLayer.push_back(shelf);
    engine::Random& random = world().random();
    Shelf* chosen = nullptr;
    // A shelf with three buyable layers beside one with a single layer is listed three times out
    // of four and so chosen with a chance of 3/4. If nothing is buyable, a random shelf still
    // serves as a destination, and the pick there then finds nothing.
    if (!byLayer.empty())
        chosen = byLayer[size_t(random.Range(0, int(byLayer.size())))];
    else if (!shelves.empty())
        chosen = shelves[size_t(random.Range(0, int(shelves.size())))];
    currentSelectShelf = chosen;
    if (!chosen) {
        world().log().Warning("NPCController: no shelf in the shop");
        return transform().position();
    }
    return chosen->transform().position();
}

Product* NPCController::SelectProductFromAllShelves() {
    // Only the shelf chosen before the walk is searched. Its layers are filtered again on each
    // call because the stock may have changed since the choice.
    Shelf* shelf = currentSelectShelf.get();
    if (!shelf) return nullptr;
    std::vector<ShelfLayer*> layers;
    for (const engine::Ref<ShelfLayer>& ref : shelf->shelfLayers)
        if (ShelfLayer* layer = ref.get(); layer && Buyable(*layer)) layers.push_back(layer);
    if (layers.empty()) return nullptr;
    // Layers are drawn with equal chance whatever they hold: one with a single product is as
    // likely as one with nine.
    ShelfLayer* layer = layers[size_t(world().random().Range(0, int(layers.size())))];
    return layer->LiveProducts().back().get();
}

ShelfLayer* NPCController::FindShelfLayerOfProduct(const Product& product) const {
    // Inactive layers are searched too, unlike in the choice of what to buy.
    for (ShelfLayer* layer : world().FindObjectsOfType<ShelfLayer>(true))
        if (layer->Holds(product)) return layer;
    return nullptr;
}

void NPCController::RemoveProductFromShelf(Product& product) {
    ShelfLayer* layer = FindShelfLayerOfProduct(product);
    // A product that no layer lists is left as it is, neither moved nor hidden.
    if (!layer) return;
    // The layer resets itself when emptied and saves the shelves.
    layer->RemoveProduct(product);
    engine::Transform& item = product.transform();
    // As a child of the customer the item travels along, so its later glide to the counter starts
    // where the customer stands.
    item.SetParent(&transform(), false);
    item.SetLocalPosition(engine::Vec3::Zero());
    product.gameObject().SetActive(false);
}

bool NPCController::TakeOneProduct() {
    Product* product = SelectProductFromAllShelves();
    if (!product) return false;
    ShowMessage("选择了产品: " + product->gameObject().name());
    Trigger("PickUpMedium");
    // Choosing, recording and removing happen without a wait in between, so no other customer's
    // routine can pick the same product in the middle.
    productsToCheckout.emplace_back(product);
    product->npc = this;
    RemoveProductFromShelf(*product);
    return true;
}

PriceVerdict NPCController::JudgedPrice(const Product& product) {
    // The random number is passed as a function, so it is drawn only when the price calls for it.
    // With a market price of 10, a price of 9 is bought and 14 rejected without a draw; at 11 a
    // draw of 0.4 rejects and 0.7 buys with early queueing.
    return JudgePrice(product.productLayerPrice, product.marketPrice,
                      [this] { return world().random().Value(); });
}

// --- laying out ---------------------------------------------------------------------------------

engine::Routine NPCController::ShowProductsRoutine() {
    if (!InQueue()) {
        isShowingProducts = false;
        co_return;
    }
    // The goods as they are now: a scan finishing meanwhile shrinks productsToCheckout, and the items
    // after it must still reach the counter.
    const std::vector<engine::Ref<Product>> goods = productsToCheckout;
    std::vector<engine::Transform*> spots;
    // Without a manager or its waypoints the list of spots stays empty, and the routine ends
    // without laying anything out.
    if (GameManager* manager = gameManager.get())
        if (CustomerWaypoints* points = manager->pointMovementManager.get())
            spots = points->CheckoutProductPoints();
    // An item keeps the spot of its own index, so a skipped one leaves its place empty and costs
    // no pause. The 0.6 s gap outlasts the 0.5 s glide, so one item has settled before the next
    // starts, and the last one before the flag is cleared.
    for (size_t i = 0; i < goods.size() && i < spots.size(); ++i) {
        if (!LayOut(goods[i].get(), spots[i])) continue;
        co_await engine::Wait::Seconds(kLayOutGap);
    }
    isShowingProducts = false;
}

bool NPCController::LayOut(Product* product, engine::Transform* spot) {
    // Scanned meanwhile (it slides off the counter) or no longer this customer's.
    if (!product || !spot || product->isBePay) return false;
    // The routine works on a copy of the goods, so the live list decides whether the item still
    // belongs here.
    if (std::none_of(productsToCheckout.begin(), productsToCheckout.end(),
                     [product](const engine::Ref<Product>& p) { return p == product; }))
        return false;
    engine::GameObject& item = product->gameObject();
    item.SetActive(true);
    // Detaching with the world position kept makes the item start from the customer instead of
    // jumping. Without a parent, the local rotation tweened below is also its rotation in the
    // world.
    item.transform().SetParent(nullptr, true);
    engine::tween::Move(item.transform(), spot->position(), kLayOutTween);
    engine::tween::LocalRotate(item.transform(), kOnCounterRotation, kLayOutTween);
    // The outline is appended only where it is not the last material already, so a second layout of the
    // same item does not stack it.
    product->AddNewMaterial();
    // The state changes as the glide begins, not when it ends, so the item already counts as on
    // the counter while it is moving.
    product->state = ProductCurrentState::Counter;
    return true;
}

}  // namespace shop
