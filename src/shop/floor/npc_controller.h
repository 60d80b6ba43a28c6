#pragma once
// NPCController: one shopper, a pooled character with a navigation agent and an animator. It strolls in
// the street in front of the shop, enters when the shop is open and nobody else is choosing, walks to a
// stocked shelf, judges the shelf price against the product's market price, buys one or two products
// or complains and leaves, queues at the till, lays its goods on the counter, waits to be served and
// walks out to the exit, where it goes back to the pool. The tutorial shopper uses the same component
// through its guided shopping, which skips the price judgement.
//
// Behaviour loop (started by Initialize, every pass ends with a 2 s wait unless said otherwise):
//   open (store open and sign on "open"):
//     outside and Wandering: stroll to a street point (unless a street walk runs), then re-check:
//       closed meanwhile            -> the closed case
//       another customer chooses    -> Wandering, stroll on
//       the guide exists, is idle and this customer is not shopping -> run the shopping routine
//     otherwise: wait
//   closed: a Wandering customer without a street walk strolls to a street point.
//
// Shopping (one customer at a time through GameManager::isAnyNPCSelectingProduct): walk to a shelf
// chosen by GetRandomShelfPosition, look at it for 3 s, then pick with SelectProductFromAllShelves and
// judge p = productLayerPrice against m = marketPrice (JudgePrice, 32-bit floats):
//   p > m x 1.3              reject: complain (one of `messages`), walk to the exit and leave
//   m <= p < m x 1.3         a coin in [0, 1]: below 0.5 reject, else buy joining the queue early
//   p < m or p == m x 1.3    buy joining the queue late
// Buying takes 1 or 2 products, each a fresh pick, 2 s apart; joining early enters the queue after
// every pick, joining late after the last one. Nothing on the shelf: "没有可选的商品!", back to the
// street, and the loop may send the customer in again later.
//
// Walks. MoveTo (street and shelf walks) sends a Wandering customer that is still walking when the store
// closes to the exit and out of the world; MoveToDestination (queue walks) has no such rule, ends in
// WaitingForCheckout facing the counter, lets the front customer lay out its goods and then waits until
// the customer has left the queue (paid), when it walks out. Both arrive when the agent has no pending
// path and at most 0.1 units are left. The navigation agent snaps every destination to the mesh and
// ends an unreachable one at the nearest reachable point, so every walk arrives somewhere; an agent that
// is missing or off the mesh ends the walk at once with the warning "NPC已销毁".
//
// Laying out: the goods as they were when the layout began, item i on counter spot i while both exist,
// 0.5 s tweens of position and local rotation (0, 180, 0), 0.6 s apart; each item then gets the outline
// and the state Counter, from when on it can be scanned. An item scanned or taken away meanwhile is
// skipped, and one already on the counter keeps its single outline when a later queue walk lays out
// again.
//
// Taking a product (RemoveProductFromShelf): off its layer's list through the layer, which resets a
// layer emptied this way (Init, InitInfo) and saves the shelf snapshot after every take. The product then
// travels hidden under the customer.
//
// Leaving (LeaveStore): out of GameManager's `npcs` and queue, reset by Init (which stops every routine
// of the customer) and pushed back into the pool.
//
// Money fields (productsPrice, payMoney, productsExperience) are rounded to two decimals on every write.
// The checkout operations that fill them (PaymentCompleted, Payment, AIPayment and the settlement on
// destruction) are the till's, in npc_checkout.cpp.
//
// Card players (InitGoToTable, then GoTablePlay, in npc_table_play.cpp): a customer sent to the play table
// never shops or queues. It walks to its seat (MoveTo, so a shop that closes meanwhile sends it out
// without paying), pays the fee tablePrice x play time / 30 rounded to two decimals into the money with
// the popup "收银拍卡桌小时费：" + fee, faces the table's middle and sits ("Sit"), takes a hand of cards
// from the pool into its right hand ("PlayGameIdle"), waits 5 to 7 s, then plays gestures ("Disbelief",
// "Cheer", "ThrowDice" or "Victory", uniformly) 5 to 7 s apart until the table's countdown has set
// isTablePlayTimeOver, checked after each gesture; then it gives the hand back, stands up ("SitToUp"),
// walks to the exit and leaves. After each trigger it waits as long as the animation state current at
// that moment lasts.
//
// Scene configuration: `rightHand` and `messages`. The till counter that queued customers face is found in
// the scene when the component is created (inactive ones included) unless the scene set it. The navigation
// agent (whose `speed` is the walking pace) and the animator with the float "Speed" and the triggers "Look",
// "PickUpMedium" and "Expensive" sit on the customer template. Agents do not avoid one another, so
// there is no obstacle avoidance to switch off.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "shop/catalogue/shop_enums.h"
#include "shop/floor/game_manager.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace shop {

class Counter;
class Product;
class Shelf;
class ShelfLayer;

// The outcome of comparing a shelf price with a market price.
enum class PriceVerdict {
    Reject,
    BuyJoiningEarly,  // the moderately priced case: queue after every pick
    BuyJoiningLate,   // the cheap case: queue after the last pick
};

// The customer's price judgement in 32-bit floats. `coin` is asked for a uniform number in [0, 1] only
// when the price lies in the coin-toss band m <= p < m x 1.3. A price or market price that is not a
// number is rejected.
template <class Coin>
PriceVerdict JudgePrice(float price, float marketPrice, Coin&& coin) {
    const float limit = marketPrice * 1.3f;
    if (price > limit) return PriceVerdict::Reject;
    if (price == limit || price < marketPrice) return PriceVerdict::BuyJoiningLate;
    if (price >= marketPrice) return coin() < 0.5f ? PriceVerdict::Reject : PriceVerdict::BuyJoiningEarly;
    return PriceVerdict::Reject;
}

class NPCController : public StoreCustomer {
    ENGINE_COMPONENT(NPCController)
public:
    // Walking pace of the animator's "Speed" parameter.
    static constexpr float kWalkSpeed = 1.5f;
    // A walk has arrived when no more than this is left of its path.
    static constexpr float kArrivalDistance = 0.1f;

    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Transform> checkoutPoint;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::Animator> animator;
    // The till counter the queued customer faces.
    engine::Ref<Counter> counter;
    // Where held money, cards and a card hand are attached.
    engine::Ref<engine::Transform> rightHand;
    bool isInStore = false;
    engine::Ref<engine::Transform> destroyPoint;
    NPCState npcState = NPCState::Wandering;
    bool isMovingToDestroyPoint = false;
    bool isHandlingBehavior = false;
    bool isMoving = false;
    bool isSelectingProduct = false;
    bool isCheckingOut = false;
    bool isShowingProducts = false;
    // Goods taken from the shelves and not yet scanned.
    std::vector<engine::Ref<Product>> productsToCheckout;
    bool isPayMoneyed = false;
    // Complaints of a customer who finds the price too high; one is chosen uniformly.
    std::vector<std::string> messages{"好贵啊!买不起!", "太贵了!溜了溜了!", "这价格,不想买了!"};
    engine::Ref<Shelf> currentSelectShelf;

    // Totals of the sale, rounded to two decimals on every write.
    [[nodiscard]] float productsPrice() const { return _productsPrice; }
    void productsPrice(float value);
    [[nodiscard]] float payMoney() const { return _payMoney; }
    void payMoney(float value);
    [[nodiscard]] float productsExperience() const { return _productsExperience; }
    void productsExperience(float value);

    void Fields(engine::FieldList& f) override;
    void Awake() override;

    // --- StoreCustomer ---------------------------------------------------------------
    void Initialize(GameManager& gameManager, engine::Transform* checkoutPoint,
                    engine::Transform* destroyPoint) override;
    // Starts the tutorial shopper's guided shopping.
    void GuideNPCProductSelection() override;
    void StartCheckout() override;
    // Starts the queue walk to `position`.
    void MoveToDestination(engine::Vec3 position) override;
    // Prepares a card player: references, agent and animator, Wandering, isTablePlayTimeOver cleared (a
    // pooled object may carry it from an earlier pair). The seat and play time are kept for the table
    // routine.
    void InitGoToTable(GameManager& gameManager, engine::Transform* checkoutPoint,
                       engine::Transform* destroyPoint, engine::Transform* seat, float playTime) override;

    // --- operations --------------------------------------------------------------------
    void GuideNPC() { GuideNPCProductSelection(); }
    void MoveToPosition(engine::Vec3 position) { MoveToDestination(position); }
    // Starts laying the goods on the counter unless that runs already.
    void ShowProducts();
    void SetNPCState(NPCState state) { npcState = state; }
    // Turns about the vertical axis to look at `position` (height ignored).
    void FaceTarget(engine::Vec3 position);
    void LeaveStore();
    // Stops every routine of the customer and resets its flags, totals and goods.
    void Init();
    // Writes a debug log line only.
    void ShowMessage(std::string_view text);

    // A point of the street area: x in [-40, -7], y 0, z in [-30, 30].
    [[nodiscard]] engine::Vec3 GetRandomPositionInStreet();
    // Chooses `currentSelectShelf` (a random stocked and priced layer's shelf, else any shelf of the
    // scene) and returns its position; with no shelf at all, the customer's own position.
    engine::Vec3 GetRandomShelfPosition();
    // The last product of a random stocked and priced layer of `currentSelectShelf`, or null.
    Product* SelectProductFromAllShelves();
    void RemoveProductFromShelf(Product& product);
    // The layer of the scene whose list holds `product`, or null.
    ShelfLayer* FindShelfLayerOfProduct(const Product& product) const;

    // --- checkout (the till's part of the customer, npc_checkout.cpp) --------------------
    // Books one scanned product (Product's scan, by the player or the hired cashier): productsPrice +=
    // its productLayerPrice, productsExperience += productLayerPrice - cost (negative below cost), it
    // leaves productsToCheckout, PaymentCompleted() runs and, for the cashier's scan of the last
    // product, AIPayment().
    void ProductScanned(Product& product, bool byCashier);
    // The till shows the running total; after the last product the customer holds out a banknote or
    // its bank card and decides what it pays (payMoney).
    void PaymentCompleted();
    // The player's sale ends: the money sound, both checkout tasks +1, the till reset, the totals 0,
    // and the customer leaves the queue.
    void Payment();
    // The hired cashier's sale: books the sale (or, when the player already took the cash, only the
    // change), then ends it as Payment does and drops the note or card still held.
    void AIPayment();
    // Settlement of a sale cut off by the end of the scene: unscanned goods give their cost back, cash
    // taken without change given gives the change back, scanned goods not yet paid are paid.
    void OnDestroy() override;

    // --- routines (public so that their callers and tests can await them) ---------------
    // Street and shelf walk with the closing-time exit.
    engine::Routine MoveTo(engine::Vec3 destination);
    // Queue walk.
    engine::Routine MoveToDestinationRoutine(engine::Vec3 position);
    engine::Routine HandleBehavior();
    engine::Routine SelectProduct();
    engine::Routine GuideNPCProductSelectionRoutine();
    engine::Routine ShowProductsRoutine();
    engine::Routine WaitForCheckout();
    // The card player's visit to the table (see above).
    engine::Routine GoTablePlay(engine::Vec3 seat, float time);

    // The table routine's inputs kept by InitGoToTable.
    [[nodiscard]] engine::Vec3 tableSeat() const { return tableSeat_; }
    [[nodiscard]] float tablePlayTime() const { return tablePlayTime_; }

private:
    // The store this customer shops in (its gameManager, else the scene's).
    [[nodiscard]] GameManager* Store() const;
    [[nodiscard]] bool HoldsUnscannedProducts() const;
    // What Payment and AIPayment share once the money is booked.
    void FinishSale();
    void TakeAgentAndAnimator();
    void SetSpeed(float speed);
    void Trigger(std::string_view name);
    // A speech bubble over the customer.
    void Bubble(std::string_view text);
    // Whether the agent still walks towards its destination.
    [[nodiscard]] bool Walking() const;
    // The tutorial guide exists and is not running.
    [[nodiscard]] bool GuideIdle() const;
    [[nodiscard]] bool InQueue() const;
    [[nodiscard]] bool FirstInQueue() const;
    void JoinQueue();
    // One pick: a fresh SelectProductFromAllShelves, taken off its shelf; false when nothing is left.
    bool TakeOneProduct();
    PriceVerdict JudgedPrice(const Product& product);
    // Puts one item on its counter spot; false when it is skipped (gone, scanned, not this customer's).
    bool LayOut(Product* product, engine::Transform* spot);
    // Back to the street after finding nothing to buy.
    engine::Routine StrollAfterNothingFound();

    float _productsPrice = 0;
    float _payMoney = 0;
    float _productsExperience = 0;
    engine::Vec3 tableSeat_;
    float tablePlayTime_ = 0;
    // Counts resets (Init): a table visit that finds it changed after a wait was ended meanwhile.
    std::uint32_t tableVisit_ = 0;
    // Waits as long as the animation state current right now lasts.
    [[nodiscard]] float CurrentStateLength() const;
};

}  // namespace shop
