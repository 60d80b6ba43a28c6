// GameManager: the checkout queue (arrival order, repeated adds, queue spots), the pause, and the customer
// spawner's timing while the store is open, closed or paused.

#include "shop/floor/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/random/random.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/floor/time_manager.h"

namespace shop {
namespace {

// What the store asked of the customers, in order.
struct Calls {
    std::vector<std::string> lines;
    std::vector<double> spawnTimes;
    // Card players: seat name and the time each was sent.
    std::vector<std::pair<std::string, double>> tablePlayers;
    int guided = 0;
};

class FakeCustomer : public StoreCustomer {
    ENGINE_COMPONENT(FakeCustomer)
public:
    Calls* calls = nullptr;

    void Initialize(GameManager&, engine::Transform*, engine::Transform*) override {
        calls->spawnTimes.push_back(world().time().time);
    }
    void GuideNPCProductSelection() override { ++calls->guided; }
    void StartCheckout() override { calls->lines.push_back(gameObject().name() + " checkout"); }
    void MoveToDestination(engine::Vec3 position) override {
        calls->lines.push_back(gameObject().name() + " to " + std::to_string(int(position.x)));
    }
    void InitGoToTable(GameManager&, engine::Transform*, engine::Transform*, engine::Transform* seat,
                       float) override {
        calls->tablePlayers.emplace_back(seat ? seat->gameObject().name() : "", world().time().time);
    }
};

class FakePoints : public CustomerWaypoints {
    ENGINE_COMPONENT(FakePoints)
public:
    std::vector<engine::Transform*> queueSpots;
    std::vector<engine::Transform*> spawns;
    std::vector<engine::Transform*> CheckoutPositions() const override { return queueSpots; }
    std::vector<engine::Transform*> NpcPoints() const override { return spawns; }
    engine::Transform* guidePoint = nullptr;
    engine::Transform* GuideNPCPoint() const override { return guidePoint; }
    engine::Transform* CheckoutPoint() const override { return nullptr; }
    engine::Transform* DestroyPoint() const override { return nullptr; }
};

// A shop floor with a clock at 08:00, `spots` queue spots at x = 0, 1, ..., one street spawn point, a
// customer template and a save manager.
class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() {
        constexpr int spots = 2;
        world.SetRandom(std::make_unique<engine::Random>(7));
        prefs = &world.CreateObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
        clock = &world.CreateObject("TimeManager").AddComponent<TimeManager>();
        points = &world.CreateObject("Player").AddComponent<FakePoints>();
        for (int k = 0; k < spots; ++k) {
            engine::GameObject& spot = world.CreateObject("Queue" + std::to_string(k));
            spot.transform().SetPosition({float(k), 0, 0});
            points->queueSpots.push_back(&spot.transform());
        }
        points->spawns.push_back(&world.CreateObject("Street").transform());
        engine::GameObject& prefab = world.CreatePrefab("Shopper");
        prefab.AddComponent<FakeCustomer>().calls = &calls;

        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();
        manager->npcPrefabs.emplace_back(&prefab);
        manager->maxCustomers = 1000;
        world.Step(1.0f / 60);  // Start: the save manager reads the store, the spawn control begins
        prefs->SetGuided(true);
    }

    FakeCustomer& Customer(const std::string& name) {
        auto& c = world.CreateObject(name).AddComponent<FakeCustomer>();
        c.calls = &calls;
        return c;
    }
    std::vector<std::string> TakeLines() { return std::exchange(calls.lines, {}); }

    engine::World world;
    Calls calls;
    PlayerPrefsManager* prefs = nullptr;
    TimeManager* clock = nullptr;
    FakePoints* points = nullptr;
    GameManager* manager = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(StoreFixture, QueueIsServedStrictlyInArrivalOrder) {
    FakeCustomer& a = Customer("a");
    FakeCustomer& b = Customer("b");
    manager->AddCustomer(a);
    manager->AddCustomer(b);
    EXPECT_EQ(TakeLines(), (Lines{"a to 0", "a checkout", "a to 0", "b to 1"}));
    EXPECT_TRUE(manager->isCheckoutActive);
    EXPECT_TRUE(manager->IsFirst(a));
    EXPECT_TRUE(manager->IsCurrentCustomer(b));

    manager->CustomerCheckoutComplete();
    EXPECT_EQ(TakeLines(), (Lines{"b to 0", "b checkout"}));
    EXPECT_TRUE(manager->isCheckoutActive);
    EXPECT_FALSE(manager->IsCurrentCustomer(a));

    // The served customer leaving is not in the queue any more: a warning and nothing else.
    manager->RemoveCustomer(a);
    EXPECT_TRUE(world.log().Contains("尝试移除不存在的客户"));
    EXPECT_TRUE(TakeLines().empty());

    manager->CustomerCheckoutComplete();
    EXPECT_FALSE(manager->isCheckoutActive);
    EXPECT_TRUE(manager->currentCustomers.empty());
    manager->CustomerCheckoutComplete();  // empty queue: nothing
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(StoreFixture, RepeatedAddIsIgnored) {
    FakeCustomer& a = Customer("a");
    manager->AddCustomer(a);
    TakeLines();
    manager->AddCustomer(a);
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(manager->currentCustomers.size(), 1u);
}

TEST_F(StoreFixture, OnlyAsManyCustomersWalkAsThereAreQueueSpots) {
    FakeCustomer& a = Customer("a");
    FakeCustomer& b = Customer("b");
    FakeCustomer& c = Customer("c");
    manager->AddCustomer(a);
    manager->AddCustomer(b);
    TakeLines();
    manager->AddCustomer(c);  // third customer, two spots: c gets no order
    EXPECT_EQ(TakeLines(), (Lines{"a to 0", "b to 1"}));

    // Leaving from the middle moves the rest up but starts nobody's checkout.
    manager->RemoveCustomer(b);
    EXPECT_EQ(TakeLines(), (Lines{"a to 0", "c to 1"}));
    EXPECT_TRUE(manager->IsFirst(a));
    EXPECT_TRUE(manager->isCheckoutActive);
}

TEST_F(StoreFixture, PauseStopsTheClockAndTheTimeScale) {
    manager->isPause(true);
    EXPECT_TRUE(clock->isPause);
    EXPECT_TRUE(manager->isPause());
    EXPECT_EQ(world.time().timeScale, 0);
    manager->isPause(false);
    EXPECT_FALSE(clock->isPause);
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(StoreFixture, WhileOpenACustomerComesEveryFourToEightSeconds) {
    world.RunFor(120);
    ASSERT_GE(calls.spawnTimes.size(), 120u / 8 - 1);
    ASSERT_LE(calls.spawnTimes.size(), 120u / 4);
    EXPECT_GE(calls.spawnTimes.front(), 4.0);
    constexpr double kSlack = 2.0 / 60;  // a wait ends on the first frame at or after its end
    double shortest = 1e9, longest = 0;
    for (size_t i = 1; i < calls.spawnTimes.size(); ++i) {
        const double gap = calls.spawnTimes[i] - calls.spawnTimes[i - 1];
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    EXPECT_GE(shortest, 4.0);
    EXPECT_LE(longest, 8.0 + kSlack);
    EXPECT_GT(longest - shortest, 1.0);  // drawn anew each time, not one fixed wait
    EXPECT_EQ(manager->npcs.size(), calls.spawnTimes.size());
}

TEST_F(StoreFixture, NobodyComesWhileClosedOrPaused) {
    const struct {
        const char* name;
        float clockMinutes;
        bool pause;
    } cases[] = {
        {"closed before 08:00", 0, false},
        {"closed after 23:00", 1381, false},
        {"paused while open", 480, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock->currentTime = c.clockMinutes;
        manager->isPause(c.pause);
        const size_t before = calls.spawnTimes.size();
        world.RunFor(25);  // the clock runs 50 game minutes, still closed
        EXPECT_EQ(calls.spawnTimes.size(), before);
        if (!c.pause) {
            EXPECT_FALSE(manager->spawnNPCed);
        }
        manager->isPause(false);
    }

    // Opening again starts the spawner within a second and customers follow.
    clock->currentTime = 480;
    world.RunFor(1.05f);
    EXPECT_TRUE(manager->spawnNPCed);
    world.RunFor(8.1f);
    EXPECT_FALSE(calls.spawnTimes.empty());
}

TEST_F(StoreFixture, CardPlayersComeInPairsOnlyToAnOwnedTableWhileTheSignIsOpen) {
    engine::GameObject& table = world.CreateObject("table");
    manager->table.transform = &table.transform();
    manager->table.leftPos = &world.CreateObject("leftPos", &table.transform()).transform();
    manager->table.rightPos = &world.CreateObject("rightPos", &table.transform()).transform();

    // No table bought yet, or the sign closed: no card players, whatever else comes.
    manager->isBusiness(true);
    world.RunFor(30);
    EXPECT_TRUE(calls.tablePlayers.empty());
    prefs->SetPurchasedTableNum(1);
    manager->isBusiness(false);
    world.RunFor(30);
    EXPECT_TRUE(calls.tablePlayers.empty());

    // Open with a table: one pair, the second player 1.5 s after the first, then nobody while they play.
    manager->isBusiness(true);
    world.RunFor(20);
    ASSERT_EQ(calls.tablePlayers.size(), 2u);
    EXPECT_EQ(calls.tablePlayers[0].first, "leftPos");
    EXPECT_EQ(calls.tablePlayers[1].first, "rightPos");
    EXPECT_NEAR(calls.tablePlayers[1].second - calls.tablePlayers[0].second, 1.5, 2.0 / 60);
    EXPECT_TRUE(manager->haveNPCPlayingGame);
    EXPECT_GE(manager->nPCPlayGameTime, 120 - 20.0f);
    EXPECT_LE(manager->nPCPlayGameTime, 240.0f);
    world.RunFor(60);
    EXPECT_EQ(calls.tablePlayers.size(), 2u);
}

TEST_F(StoreFixture, TheTutorialCustomerIsOneGuidedShopperAtItsOwnSpawnPoint) {
    engine::GameObject& spot = world.CreateObject("guideNPCPoint");
    spot.transform().SetPosition({-12, 0, 0});
    points->guidePoint = &spot.transform();
    const size_t before = manager->npcs.size();
    world.log().Drain();

    manager->SpawnSingleNPCAtPosition();

    ASSERT_EQ(manager->npcs.size(), before + 1);
    EXPECT_EQ(calls.guided, 1);
    EXPECT_EQ(manager->npcs.back()->transform().position().x, -12);
    EXPECT_TRUE(world.log().Contains("生成NPC进入商店"));

    // Without the spot nobody comes, and the store says why.
    points->guidePoint = nullptr;
    manager->SpawnSingleNPCAtPosition();
    EXPECT_EQ(manager->npcs.size(), before + 1);
    EXPECT_TRUE(world.log().Contains("no tutorial customer point"));
}

}  // namespace
}  // namespace shop
