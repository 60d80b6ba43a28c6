#pragma once
// GameManager: the shop scene's central object. It decides when customers appear, keeps the customers in
// the shop (`npcs`) and the checkout queue (`currentCustomers`), starts each customer's turn at the till,
// sends pairs of card players to the play table and times their game, and holds the templates and flags
// the customer logic reads.
//
// Store control. Before the first frame Init() runs and the spawn control starts; once per second of game
// time it starts the spawner while isStoreOpen holds and stops it (forgetting its handle) while it does
// not, so opening and closing take effect within a second. isStoreOpen is true while the tutorial runs,
// else the day clock's IsStoreOpen().
//
// Spawner: logs "开始生成NPC", then forever: waits 4 to 8 s of game time (uniform, both ends included);
// if the tutorial is done and fewer than maxCustomers customers are in `npcs`, takes a random template
// from the pool at a random street spawn point with no rotation, initialises it and adds it to `npcs`;
// then, whatever happened before, if the tutorial is done, the sign says open and CanSpawnNPCToPlayGame(),
// sends a table pair. Customers therefore come while the clock says open even with the sign on closed.
//
// Table pair: logs "生成打牌NPC!", marks a pair as playing with 120 to 240 s of play time, sends a first
// player to the table's left seat, 1.5 s later a second one to its right seat (each turned to face the
// table), then counts the play time down by the physics step per wait; at 0 both players' game is over and
// the table is free again. Table players are not in `npcs` and do not count against maxCustomers.
//
// Checkout queue: served strictly in arrival order. Only AddCustomer (into an empty till) and
// CustomerCheckoutComplete start a customer's checkout; RemoveCustomer never does. Every change sends
// queued customer k to queue spot k; customers beyond the last spot get no order and stay where they are.
//
// Pause: writing isPause stops (or restarts) the day clock and sets the time scale to 0 (or 1), which also
// halts every routine, the spawner and the countdown included.
//
// One per shop scene, reached through `instance`: a later one destroys its own object. It does not survive
// scene changes. A random pick from an empty list (no templates, no spawn points) is skipped with a warning.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace shop {

class GameManager;
class TimeManager;

// What the store asks of a customer (the customer behaviour derives from this). Calls only start the
// customer's own routines; none of them calls back into the queue synchronously.
class StoreCustomer : public engine::Component {
public:
    // Set when the card game at the table is over; the player then ends its game.
    bool isTablePlayTimeOver = false;

    // Takes the references and starts the shopping behaviour.
    virtual void Initialize(GameManager& gameManager, engine::Transform* checkoutPoint,
                            engine::Transform* destroyPoint) = 0;
    // The tutorial customer's guided shopping.
    virtual void GuideNPCProductSelection() = 0;
    // Becomes the customer being served: walks to the till spot.
    virtual void StartCheckout() = 0;
    // Walks to a queue spot.
    virtual void MoveToDestination(engine::Vec3 position) = 0;
    // A card player: takes the references and goes to `seat` for `playTime` seconds.
    virtual void InitGoToTable(GameManager& gameManager, engine::Transform* checkoutPoint,
                               engine::Transform* destroyPoint, engine::Transform* seat, float playTime) = 0;
};

// The customer waypoints (the waypoint manager on the player derives from this and answers from its
// places).
class CustomerWaypoints : public engine::Component {
public:
    // Queue spots; spot 0 is the front.
    [[nodiscard]] virtual std::vector<engine::Transform*> CheckoutPositions() const = 0;
    // Street spawn points.
    [[nodiscard]] virtual std::vector<engine::Transform*> NpcPoints() const = 0;
    [[nodiscard]] virtual engine::Transform* GuideNPCPoint() const = 0;
    // The till spot.
    [[nodiscard]] virtual engine::Transform* CheckoutPoint() const = 0;
    // The exit.
    [[nodiscard]] virtual engine::Transform* DestroyPoint() const = 0;
    // Spots on the counter; the front customer lays its i-th product on spot i.
    [[nodiscard]] virtual std::vector<engine::Transform*> CheckoutProductPoints() const { return {}; }
};

class GameManager : public engine::Component {
    ENGINE_COMPONENT(GameManager)
public:
    // The play table's places; the table fills them in before its first frame.
    struct TableSeats {
        engine::Ref<engine::Transform> transform;  // the table itself, faced by the players
        engine::Ref<engine::Transform> leftPos;
        engine::Ref<engine::Transform> rightPos;
        engine::Ref<engine::Transform> centerPos;  // the middle of the table, faced by seated players
    };

    inline static engine::Ref<GameManager> instance;

    // Found in the scene when the component is created (inactive ones included).
    engine::Ref<TimeManager> timeManager;
    engine::Ref<CustomerWaypoints> pointMovementManager;

    // Spawned customers still in the world (not table players).
    std::vector<engine::Ref<StoreCustomer>> npcs;
    // The checkout queue; element 0 is being served.
    std::vector<engine::Ref<StoreCustomer>> currentCustomers;

    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> npcPrefabs;
    engine::Ref<engine::GameObject> dollar1, dollar5, dollar10, dollar20, dollar50;
    engine::Ref<engine::GameObject> bankCard;
    engine::Ref<engine::GameObject> cards;
    // Upper bound on `npcs` for the spawner; the scene supplies it.
    std::int32_t maxCustomers = 0;
    engine::Ref<engine::GameObject> aICashier;

    bool spawnNPCed = false;
    bool isCheckoutActive = false;
    bool isAnyNPCSelectingProduct = false;
    engine::RoutineHandle spawnNPCsCoroutine;

    TableSeats table;
    float nPCPlayGameTime = 0;
    bool haveNPCPlayingGame = false;
    bool _isBusiness = false;

    // The tutorial guide (GuideMask): true while it exists and its `guideing` flag is set. Unset, no
    // tutorial runs.
    std::function<bool()> guideing;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] bool isPause() const;
    void isPause(bool pause);
    [[nodiscard]] bool isBusiness() const { return _isBusiness; }
    void isBusiness(bool open) { _isBusiness = open; }
    [[nodiscard]] bool isStoreOpen() const;

    void AddCustomer(StoreCustomer& customer);
    void CustomerCheckoutComplete();
    void RemoveCustomer(StoreCustomer& customer);
    void UpdateQueuePositions();
    [[nodiscard]] bool IsFirst(const StoreCustomer& customer) const;
    [[nodiscard]] bool IsCurrentCustomer(const StoreCustomer& customer) const;
    void SpawnSingleNPCAtPosition();
    [[nodiscard]] bool CanSpawnNPCToPlayGame() const;
    void Init();

private:
    engine::Routine SpawnControl();
    engine::Routine SpawnNPCs();
    engine::Routine SpawnNPCToPlayGame();
    engine::Routine PlayGameCountdown(engine::Ref<StoreCustomer> first, engine::Ref<StoreCustomer> second);

    // Whether the tutorial has been completed (the save manager's `guided`).
    [[nodiscard]] bool Guided() const;
    // A copy of a random customer template at `position` with no rotation, or null (logged) when there
    // is no template or the copy is no customer.
    StoreCustomer* TakeRandomCustomer(engine::Vec3 position);
    // A random street spawn point, or null (logged) when there is none.
    engine::Transform* RandomSpawnPoint();
    // A card player from a random template at a random spawn point, sent to `seat` and turned to face
    // the table; null (logged) when none could be made.
    engine::Ref<StoreCustomer> SendCardPlayer(engine::Transform* seat);
    CustomerWaypoints* Waypoints() const { return pointMovementManager.get(); }
};

}  // namespace shop
