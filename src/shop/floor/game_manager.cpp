/*
 * Runs the flow of customers with four coroutines and a first-come queue. A one-second control
 * loop starts or stops the spawner according to isStoreOpen(); the spawner fills `npcs` from
 * pooled templates and launches a routine that sends out two card players and passes them to a
 * countdown. The queue is driven from outside through AddCustomer() and
 * CustomerCheckoutComplete(), and the order of `currentCustomers` decides who stands where. The
 * flags spawnNPCed and haveNPCPlayingGame keep the loops from starting a second spawner or pair.
 * Awake() has to register `instance` before Start(), which otherwise starts nothing.
 */
#include "shop/floor/game_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/random/random.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/floor/pool_mgr.h"
#include "shop/floor/time_manager.h"

namespace shop {

namespace {
constexpr float kControlInterval = 1;
constexpr float kSpawnWaitMin = 4, kSpawnWaitMax = 8;
constexpr float kPlayTimeMin = 120, kPlayTimeMax = 240;
constexpr float kSecondPlayerDelay = 1.5f;

// Turns `who` about the vertical axis towards `target`.
void FaceHorizontally(engine::Transform& who, engine::Vec3 target) {
    // Raising or lowering the target to the height of `who` leaves only a turn about the vertical
    // axis; a higher or lower target would tilt the figure.
    target.y = who.position().y;
    // A target straight above or below gives no horizontal direction to look in, so the present
    // rotation is kept.
    if (target.x == who.position().x && target.z == who.position().z) return;
    who.LookAt(target);
}
}  // namespace

void GameManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("npcPrefabs", npcPrefabs);
    f.Add("dollar1", dollar1);
    f.Add("dollar5", dollar5);
    f.Add("dollar10", dollar10);
    f.Add("dollar20", dollar20);
    f.Add("dollar50", dollar50);
    f.Add("bankCard", bankCard);
    f.Add("cards", cards);
    f.Add("maxCustomers", maxCustomers);
    f.Add("aICashier", aICashier);
    // Runtime state, for tests and the driver to read.
    f.Add("timeManager", timeManager);
    f.Add("pointMovementManager", pointMovementManager);
    f.Add("npcs", npcs);
    f.Add("currentCustomers", currentCustomers);
    f.Add("spawnNPCed", spawnNPCed);
    f.Add("isCheckoutActive", isCheckoutActive);
    f.Add("isAnyNPCSelectingProduct", isAnyNPCSelectingProduct);
    f.Add("nPCPlayGameTime", nPCPlayGameTime);
    f.Add("haveNPCPlayingGame", haveNPCPlayingGame);
    f.AddProperty<bool>(
        "isBusiness", [this] { return isBusiness(); }, [this](bool open) { isBusiness(open); });
    // Goes through the setter, so a write from outside also changes the time scale and not just a
    // flag.
    f.AddProperty<bool>(
        "isPause", [this] { return isPause(); }, [this](bool pause) { isPause(pause); });
    f.AddProperty(
        "isStoreOpen", "bool", [this] { return engine::Json(isStoreOpen()); },
        [](const engine::Json&, std::string& err) {
            err = "isStoreOpen is read-only: it follows the tutorial and the day clock";
            return false;
        });
}

// References already set by the scene are kept; only empty ones are searched for. A duplicate
// returns before it touches `instance`, so the first manager stays registered.
void GameManager::Awake() {
    // A manager left in another world does not count: a new world is a new run.
    if (GameManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!timeManager) timeManager = world().FindObjectOfType<TimeManager>(true);
    if (!pointMovementManager) pointMovementManager = world().FindObjectOfType<CustomerWaypoints>(true);
}

void GameManager::Start() {
    // A duplicate that Awake() turned away must not run a second control loop beside the
    // registered manager's.
    if (instance.get() != this) return;
    Init();
    StartRoutine(SpawnControl());
}

void GameManager::OnDestroy() {
    // Only the registered manager clears the reference; the destruction of a duplicate must not
    // unregister the live one.
    if (instance.get() == this) instance.Reset();
}

bool GameManager::isPause() const {
    const TimeManager* clock = timeManager.get();
    return clock && clock->isPause;
}

void GameManager::isPause(bool pause) {
    if (TimeManager* clock = timeManager.get()) clock->isPause = pause;
    // Set even when there is no clock, so game time halts in a scene without a TimeManager too.
    world().time().timeScale = pause ? 0.0f : 1.0f;
}

bool GameManager::isStoreOpen() const {
    // `guideing` is tested before it is called because calling an empty std::function throws. A
    // running tutorial wins over the clock, even if the clock is missing.
    if (guideing && guideing()) return true;
    const TimeManager* clock = timeManager.get();
    return clock && clock->IsStoreOpen();
}

void GameManager::Init() {
    // Each run begins with the sign on closed, so no card players are sent until isBusiness is set
    // to true.
    isBusiness(false);
    isCheckoutActive = false;
    isAnyNPCSelectingProduct = false;
}

// --- checkout queue ---------------------------------------------------------

void GameManager::AddCustomer(StoreCustomer& customer) {
    // A second entry for the same customer would take two queue spots and be served twice.
    if (IsCurrentCustomer(customer)) return;
    currentCustomers.emplace_back(&customer);
    // The walk to the queue spot is ordered before StartCheckout(), so for a customer at an idle
    // till the walk to the till is the later order.
    UpdateQueuePositions();
    if (!isCheckoutActive) {
        isCheckoutActive = true;
        customer.StartCheckout();
    }
}

// Drops the front entry, whoever called. With A, B, C queued, A leaves, B is sent to spot 0 and C
// to spot 1, and then B starts its checkout.
void GameManager::CustomerCheckoutComplete() {
    if (currentCustomers.empty()) return;
    currentCustomers.erase(currentCustomers.begin());
    // Lowering the flag is what lets the next AddCustomer() start its customer at once.
    if (currentCustomers.empty()) isCheckoutActive = false;
    UpdateQueuePositions();
    if (!currentCustomers.empty())
        if (StoreCustomer* next = currentCustomers.front().get()) next->StartCheckout();
}

void GameManager::RemoveCustomer(StoreCustomer& customer) {
    auto it = std::find(currentCustomers.begin(), currentCustomers.end(), &customer);
    if (it == currentCustomers.end()) {
        world().log().Warning("尝试移除不存在的客户");
        return;
    }
    currentCustomers.erase(it);
    UpdateQueuePositions();
}

void GameManager::UpdateQueuePositions() {
    CustomerWaypoints* points = Waypoints();
    if (!points) return;
    const std::vector<engine::Transform*> spots = points->CheckoutPositions();
    // Copied: a customer's walk may start synchronously, and the queue must not change under the loop.
    const std::vector<engine::Ref<StoreCustomer>> queue = currentCustomers;
    // Customer and spot stay paired by index: an empty entry or spot is skipped without moving up
    // those behind it.
    for (size_t k = 0; k < queue.size() && k < spots.size(); ++k) {
        StoreCustomer* customer = queue[k].get();
        if (customer && spots[k]) customer->MoveToDestination(spots[k]->position());
    }
}

bool GameManager::IsFirst(const StoreCustomer& customer) const {
    return !currentCustomers.empty() && currentCustomers.front().get() == &customer;
}

bool GameManager::IsCurrentCustomer(const StoreCustomer& customer) const {
    return std::any_of(currentCustomers.begin(), currentCustomers.end(),
                       [&](const engine::Ref<StoreCustomer>& c) { return c.get() == &customer; });
}

// --- spawning -----------------------------------------------------------------

bool GameManager::Guided() const {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    return prefs && prefs->guided();
}

// Without a save manager the number of tables is unknown and counts as none.
bool GameManager::CanSpawnNPCToPlayGame() const {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    return !haveNPCPlayingGame && prefs && prefs->purchasedTableNum() > 0;
}

engine::Transform* GameManager::RandomSpawnPoint() {
    CustomerWaypoints* points = Waypoints();
    const std::vector<engine::Transform*> spawns =
        points ? points->NpcPoints() : std::vector<engine::Transform*>{};
    if (spawns.empty()) {
        world().log().Warning("GameManager: no customer spawn point, nobody spawned");
        return nullptr;
    }
    // The integer Range leaves out its upper bound: with 3 points the index is 0, 1 or 2.
    return spawns[size_t(world().random().Range(0, int(spawns.size())))];
}

StoreCustomer* GameManager::TakeRandomCustomer(engine::Vec3 position) {
    if (npcPrefabs.empty()) {
        world().log().Warning("GameManager: no customer template, nobody spawned");
        return nullptr;
    }
    // One draw only: if it hits a missing template this attempt ends, even when other templates
    // are usable.
    const engine::GameObject* prefab =
        npcPrefabs[size_t(world().random().Range(0, int(npcPrefabs.size())))].get();
    if (!prefab) {
        world().log().Warning("GameManager: a customer template is missing, nobody spawned");
        return nullptr;
    }
    PoolMgr& poolMgr = PoolMgr::Instance(world());
    engine::GameObject& copy = poolMgr.Get(*prefab, position, engine::Quat::Identity());
    auto* customer = copy.GetComponent<StoreCustomer>();
    if (!customer) {
        world().log().Warningf("GameManager: template {} is no customer", prefab->name());
        // The unsuitable copy goes back to the pool instead of staying in the scene; `customer` is
        // null here, so the caller gets null.
        poolMgr.Push(copy);
    }
    return customer;
}

void GameManager::SpawnSingleNPCAtPosition() {
    CustomerWaypoints* points = Waypoints();
    engine::Transform* spot = points ? points->GuideNPCPoint() : nullptr;
    if (!spot) {
        world().log().Warning("GameManager: no tutorial customer point, nobody spawned");
        return;
    }
    StoreCustomer* customer = TakeRandomCustomer(spot->position());
    if (!customer) return;
    // Initialize() comes first because it hands over the references before the guided shopping
    // starts. The customer also joins `npcs`, so it counts towards the spawner's limit, though the
    // limit is not checked here.
    customer->Initialize(*this, points->CheckoutPoint(), points->DestroyPoint());
    npcs.emplace_back(customer);
    customer->GuideNPCProductSelection();
    world().log().Info("生成NPC进入商店");
}

engine::Ref<StoreCustomer> GameManager::SendCardPlayer(engine::Transform* seat) {
    engine::Transform* spawn = RandomSpawnPoint();
    if (!spawn) return {};
    StoreCustomer* player = TakeRandomCustomer(spawn->position());
    if (!player) return {};
    // RandomSpawnPoint() finds a point only through the waypoints, so `points` is not tested
    // again.
    CustomerWaypoints* points = Waypoints();
    player->InitGoToTable(*this, points->CheckoutPoint(), points->DestroyPoint(), seat, nPCPlayGameTime);
    if (engine::Transform* t = table.transform.get()) FaceHorizontally(player->transform(), t->position());
    return player;
}

engine::Routine GameManager::SpawnControl() {
    while (true) {
        if (!isStoreOpen()) {
            if (spawnNPCsCoroutine) StopRoutine(spawnNPCsCoroutine);
            // Clearing the handle keeps the following closed checks from stopping the same routine
            // again.
            spawnNPCsCoroutine = {};
            spawnNPCed = false;
        } else if (!spawnNPCed) {
            spawnNPCsCoroutine = StartRoutine(SpawnNPCs());
            // Without this flag each check of an open store would add another spawner.
            spawnNPCed = true;
        }
        co_await engine::Wait::Seconds(kControlInterval);
    }
}

engine::Routine GameManager::SpawnNPCs() {
    world().log().Info("开始生成NPC");
    while (true) {
        // The wait comes first, so nobody appears in the first 4 seconds after opening. A spawner
        // restarted after a closure begins with a fresh wait.
        co_await engine::Wait::Seconds(world().random().Range(kSpawnWaitMin, kSpawnWaitMax));
        // Customers that left the world (destroyed) no longer take a place.
        std::erase_if(npcs, [](const engine::Ref<StoreCustomer>& c) { return !c; });
        // The size is cast to int so that the comparison is signed; a negative maxCustomers would
        // otherwise turn into a huge limit. With a limit of 5 and 5 customers present, this round
        // adds nobody.
        if (Guided() && int(npcs.size()) < maxCustomers) {
            if (engine::Transform* spawn = RandomSpawnPoint())
                if (StoreCustomer* customer = TakeRandomCustomer(spawn->position())) {
                    CustomerWaypoints* points = Waypoints();
                    customer->Initialize(*this, points->CheckoutPoint(), points->DestroyPoint());
                    npcs.emplace_back(customer);
                }
        }
        if (Guided() && isBusiness() && CanSpawnNPCToPlayGame()) {
            // A table owned but not registered yet would leave the pair without seats.
            if (table.leftPos && table.rightPos)
                StartRoutine(SpawnNPCToPlayGame());
            else
                world().log().Warning("GameManager: the play table has no seats, no card players sent");
        }
    }
}

engine::Routine GameManager::SpawnNPCToPlayGame() {
    world().log().Info("生成打牌NPC!");
    // Raised before the first wait, so the table counts as taken while the second player is still
    // to come.
    haveNPCPlayingGame = true;
    nPCPlayGameTime = world().random().Range(kPlayTimeMin, kPlayTimeMax);
    engine::Ref<StoreCustomer> first = SendCardPlayer(table.leftPos.get());
    co_await engine::Wait::Seconds(kSecondPlayerDelay);
    engine::Ref<StoreCustomer> second = SendCardPlayer(table.rightPos.get());
    // The countdown starts only now, so both players were given the same full play time. Either
    // reference may be empty if no player could be made; the countdown still runs and frees the
    // table.
    StartRoutine(PlayGameCountdown(first, second));
}

engine::Routine GameManager::PlayGameCountdown(engine::Ref<StoreCustomer> first,
                                               engine::Ref<StoreCustomer> second) {
    while (nPCPlayGameTime > 0) {
        const float step = world().time().fixedDeltaTime;
        // The last step may go below zero: 0.01 left minus a step of 0.02 gives -0.01, which ends
        // the loop and is set to 0 at the end.
        nPCPlayGameTime -= step;
        co_await engine::Wait::Seconds(step);
    }
    // The references are looked up only after the wait, since a player may have left the world
    // during the game.
    if (StoreCustomer* p = first.get()) p->isTablePlayTimeOver = true;
    if (StoreCustomer* p = second.get()) p->isTablePlayTimeOver = true;
    haveNPCPlayingGame = false;
    nPCPlayGameTime = 0;
}

}  // namespace shop
