// NPCController: the price judgement at its float boundaries, which layers customers see, one chooser at
// a time, the closed sign and closing time, taking products off layers (and when that saves), the queue
// walk with the layout on the counter, leaving and reuse from the pool, and the tutorial shopper.

#include "shop/floor/npc_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_source.h"
#include "platform/navigation/navigation_system.h"
#include "platform/random/random.h"
#include "platform/ui/rect_transform.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/floor/counter.h"
#include "shop/floor/point_movement_manager.h"
#include "shop/floor/pool_mgr.h"
#include "shop/floor/time_manager.h"
#include "shop/progression/guide_mask.h"
#include "shop/stock/product.h"
#include "shop/stock/shelf.h"
#include "shop/stock/shelf_layer.h"

namespace shop {
namespace {

// --- the price judgement ---------------------------------------------------------------------------

struct PriceCase {
    const char* name;
    float price;
    float market;
    float coin;  // what the coin shows if it is tossed
    PriceVerdict expected;
    // Whether the coin callback may be called. The verdict alone would not reveal a needless toss
    // that happened to give the same answer.
    bool tossed;
};

TEST(JudgePrice, BoundariesInThirtyTwoBitFloats) {
    // Comparisons with NaN are false, so a missing number has to end in a rejection explicitly and
    // must not slip through as "not above the limit".
    const float nan = std::nanf("");
    // With market price 2, anything below 2 is bought outright, 2 up to just under 2.6 depends on
    // the coin, exactly 2.6 is bought outright and anything higher is rejected. Where no toss is
    // expected, the coin is set to the side that would contradict the verdict: 0 for the purchases
    // and 1 for the rejections.
    const PriceCase cases[] = {
        // 2 x 1.3f is exactly 2.6f: the top of the band buys without a toss.
        {"exactly 1.3 x 2", 2.6f, 2, 0, PriceVerdict::BuyJoiningLate, false},
        // 3 x 1.3f rounds below 3.9f, so 3.9 lies above the limit.
        {"3.9 over market 3", 3.9f, 3, 1, PriceVerdict::Reject, false},
        {"one step above 1.3 x 2", std::nextafter(2.6f, 10.0f), 2, 1, PriceVerdict::Reject, false},
        {"one step above 1.3 x 7.5", std::nextafter(7.5f * 1.3f, 100.0f), 7.5f, 1, PriceVerdict::Reject,
         false},
        {"at market, coin low", 2, 2, 0.49f, PriceVerdict::Reject, true},
        {"at market, coin 0.5", 2, 2, 0.5f, PriceVerdict::BuyJoiningEarly, true},
        {"just under the limit, coin high", std::nextafter(2.6f, 0.0f), 2, 1, PriceVerdict::BuyJoiningEarly,
         true},
        {"below market", std::nextafter(2.0f, 0.0f), 2, 0, PriceVerdict::BuyJoiningLate, false},
        {"free goods", 0.01f, 5, 0, PriceVerdict::BuyJoiningLate, false},
        {"no price text", nan, 2, 1, PriceVerdict::Reject, false},
        {"no market price", 1, nan, 1, PriceVerdict::Reject, false},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        int tosses = 0;
        // The coin is passed as a callback so that it is drawn only when the price calls for it.
        // Counting the calls checks this in every row.
        const PriceVerdict verdict = JudgePrice(c.price, c.market, [&] {
            ++tosses;
            return c.coin;
        });
        EXPECT_EQ(verdict, c.expected);
        EXPECT_EQ(tosses, c.tossed ? 1 : 0);
    }
}

// --- a shop floor with customers -------------------------------------------------------------------

constexpr float kFrame = 1.0f / 60;

// A 70 x 80 floor covering the street (x -40..-7, z -30..30) and the shop (x up to 20), a clock at 08:00,
// a save manager, the tutorial guide (idle, as after the tutorial), the waypoints on the player and the
// store control; a customer template with a quick navigation agent and an animator.
class CustomerFloor : public ::testing::Test {
protected:
    CustomerFloor() {
        // A fixed seed makes the strolls, shelf choices and basket sizes repeat from run to run.
        world.SetRandom(std::make_unique<engine::Random>(11));
        world.GetSystem<engine::NavigationSystem>().settings.cellSize = 0.3f;
        engine::GameObject& floor = world.CreateObject("floor");
        // Centred at x = -15 and 70 wide, the floor reaches from x = -50 to 20, and in z from -40
        // to 40. The exit point at z = 35 is thus still on it.
        floor.transform().SetPosition({-15, 0, 0});
        auto& source = floor.AddComponent<engine::NavMeshSource>();
        // The box is 1 high and centred at -0.5, which puts its walkable top at y = 0, the height
        // of the waypoints that customers walk to.
        source.center = {0, -0.5f, 0};
        source.size = {70, 1, 80};

        prefs = &world.CreateObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
        clock = &world.CreateObject("TimeManager").AddComponent<TimeManager>();
        guide = &world.CreateObjectWith<engine::RectTransform>("GuideMask").AddComponent<GuideMask>();

        engine::GameObject& player = world.CreateObject("Player");
        points = &player.AddComponent<PointMovementManager>();
        points->checkoutPoint = &Place("checkoutPoint", {4, 0, 0});
        // The front queue spot is the till spot, as the shop lays them out.
        points->checkoutPositions = {points->checkoutPoint, &Place("queue1", {4, 0, -2})};
        // The number of spots limits the layout: with two of them, at most two goods can lie on
        // the counter at once.
        points->checkoutProductPoints = {&Place("spot0", {6, 1, 0.3f}), &Place("spot1", {6, 1, -0.3f})};
        points->destroyPoint = &Place("destroyPoint", {-20, 0, 35});
        points->guideNPCPoint = &Place("guideNPCPoint", {-10, 0, 0});
        points->npcPoints = {&Place("street", {-20, 0, 0})};
        Place("Counter", {6, 0.5f, 0}).gameObject().AddComponent<Counter>();

        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();

        prefab = &world.CreatePrefab("Shopper");
        auto& agent = prefab->AddComponent<engine::NavMeshAgent>();
        // The high speed, acceleration and turning rate keep walks short, so the time limits in
        // the tests are mostly spent on waiting and looking.
        agent.speed = 12;
        agent.acceleration = 200;
        agent.angularSpeed = 1440;
        auto& animator = prefab->AddComponent<engine::Animator>();
        std::string error;
        // The controller declares the parameters the customer may set, but a single looping state
        // is enough, as these tests check behaviour and not poses.
        animator.SetController(engine::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"parameters": {"Speed": "float", "Look": "trigger",
                                       "PickUpMedium": "trigger", "Expensive": "trigger"},
                                      "states": [{"name": "Idle", "length": 1, "loop": true}]})"),
            "customer", error));
        prefab->AddComponent<NPCController>();
        manager->npcPrefabs = {prefab};

        // The tests rely on this first frame having passed, so whatever they spawn meets a scene
        // that has already started.
        world.Step(kFrame);  // Start: the save manager restores, the store control begins
    }

    engine::Transform& Place(const std::string& name, engine::Vec3 at) {
        engine::GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        return go.transform();
    }

    // A shelf at `at` with `layers` layers of 6 placement points, registered with the save manager.
    Shelf& MakeShelf(const std::string& name, engine::Vec3 at, int layers) {
        engine::GameObject& go = world.CreateObject(name);
        // The shelf is assembled while inactive and switched on when its layers and points are
        // complete, so it does not come to life half built. The step after activation lets it
        // start before the caller stocks it.
        go.SetActive(false);
        go.transform().SetPosition(at);
        Shelf& shelf = go.AddComponent<Shelf>();
        shelf.objectInfo = name;
        for (int l = 0; l < layers; ++l) {
            engine::GameObject& layerGo = world.CreateObject("layer" + std::to_string(l), &go.transform());
            layerGo.transform().SetLocalPosition({0, float(l), 0});
            ShelfLayer& layer = layerGo.AddComponent<ShelfLayer>();
            // The label counts from 1 while the index counts from 0: shelfLayers[0] carries "1层".
            layer.objectInfo = std::to_string(l + 1) + "层";
            for (int p = 0; p < 6; ++p) {
                engine::GameObject& point =
                    world.CreateObject("point" + std::to_string(p), &layerGo.transform());
                point.transform().SetLocalPosition({0.2f * float(p), 0, 0});
                layer.productPoints.emplace_back(&point.transform());
            }
        }
        go.SetActive(true);
        world.Step(kFrame);
        return shelf;
    }

    // `count` cereal boxes on `layer` at `price`, each with market price `market`.
    std::vector<Product*> Stock(ShelfLayer& layer, int count, float price, float market) {
        // Goods are appended to whatever the layer already lists, and the last element returned is
        // the newest item. The items are not moved to the placement points, and no limit is
        // checked against the 6 points.
        std::vector<Product*> out;
        layer.shelfLayerProductType = ObjectType::Cereal;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& go = world.CreateObject(
                layer.gameObject().name() + "-item" + std::to_string(i), &layer.transform());
            Product& product = go.AddComponent<Product>();
            product.objectType = ObjectType::Cereal;
            product.marketPrice = market;
            product.state = ProductCurrentState::ProductLayer;
            layer.products.emplace_back(&product);
            out.push_back(&product);
        }
        layer.price(price);
        // The price is read back from the layer and not taken from the argument, so each product
        // carries the value the layer actually holds after its rounding to two decimals.
        for (Product* p : out) p->productLayerPrice = layer.price();
        return out;
    }

    // A customer from the pool at `at`, as the spawner makes one.
    NPCController& Spawn(engine::Vec3 at) {
        // The pool may return an object that was used before, so Initialize() has to follow every
        // Get(). It hands over the till and the exit and sets the behaviour loop going.
        engine::GameObject& go = PoolMgr::Instance(world).Get(*prefab, at, engine::Quat::Identity());
        NPCController& customer = *go.GetComponent<NPCController>();
        customer.Initialize(*manager, points->CheckoutPoint(), points->DestroyPoint());
        // Registration is done here by hand; leaving the store is expected to undo it, which
        // InNpcs() checks.
        manager->npcs.emplace_back(&customer);
        return customer;
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each step and once more at the end, so one that already
        // holds costs no frame, and one met by the last step still counts. A limit of 2 s gives
        // about 120 frames.
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (done()) return true;
            world.Step(kFrame);
        }
        return done();
    }

    // Going back to the pool switches the object off without destroying it, so the reference can
    // still be read afterwards.
    static bool Pooled(const NPCController& c) { return !c.gameObject().activeSelf(); }
    bool InNpcs(const NPCController& c) const {
        return std::any_of(manager->npcs.begin(), manager->npcs.end(),
                           [&](const engine::Ref<StoreCustomer>& n) { return n.get() == &c; });
    }
    // Counts the save messages still pending in the log without removing them. A test that wants
    // only new saves has to drain the log first.
    int Saves() {
        int n = 0;
        for (const engine::LogLine& line : world.log().Pending())
            n += line.text.starts_with("保存：") ? 1 : 0;
        return n;
    }

    engine::World world;
    PlayerPrefsManager* prefs = nullptr;
    TimeManager* clock = nullptr;
    GuideMask* guide = nullptr;
    PointMovementManager* points = nullptr;
    GameManager* manager = nullptr;
    engine::GameObject* prefab = nullptr;
};

TEST_F(CustomerFloor, StreetPointsLieInTheStreet) {
    NPCController& c = Spawn({-20, 0, 0});
    // The points are random, so a single draw would prove little. The bounds are inclusive, and
    // the ASSERT forms stop at the first point outside.
    for (int i = 0; i < 200; ++i) {
        const engine::Vec3 p = c.GetRandomPositionInStreet();
        ASSERT_GE(p.x, -40);
        ASSERT_LE(p.x, -7);
        ASSERT_EQ(p.y, 0);
        ASSERT_GE(p.z, -30);
        ASSERT_LE(p.z, 30);
    }
}

TEST_F(CustomerFloor, ZeroPriceHidesAStockedLayer) {
    Shelf& unpriced = MakeShelf("unpriced", {0, 0, 10}, 1);
    Shelf& mixed = MakeShelf("mixed", {0, 0, -10}, 2);
    // Both shelves hold goods, but only the second layer of the mixed shelf has a price. Stock
    // alone must not make a shelf eligible, nor may one priced layer expose its unpriced
    // neighbour.
    Stock(*unpriced.shelfLayers[0], 3, 0, 2);
    Stock(*mixed.shelfLayers[0], 3, 0, 2);
    const std::vector<Product*> priced = Stock(*mixed.shelfLayers[1], 2, 5, 4);
    NPCController& c = Spawn({-20, 0, 0});
    // A choice that ignored prices would pick between two shelves, and the chance of it hitting
    // the right one 50 times in a row is 1 in 2^50.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(c.GetRandomShelfPosition(), mixed.transform().position());
        EXPECT_EQ(c.currentSelectShelf.get(), &mixed);
        EXPECT_EQ(c.SelectProductFromAllShelves(), priced.back()) << "the newest item of the priced layer";
    }
    // With no priced stock anywhere any shelf may be chosen, and nothing is found on it.
    mixed.shelfLayers[1]->price(0);
    // The position is not checked, since either shelf is a valid answer once no layer has a price.
    // What matters is that a shelf is still selected.
    c.GetRandomShelfPosition();
    EXPECT_NE(c.currentSelectShelf.get(), nullptr);
    EXPECT_EQ(c.SelectProductFromAllShelves(), nullptr);
}

TEST_F(CustomerFloor, EveryTakeSavesAndTheLastProductEmptiesItsLayer) {
    struct Case {
        int stocked;
        bool emptied;
    };
    const Case cases[] = {{1, true}, {3, false}};
    // Each case uses a layer of its own, so the one emptied in the first case cannot influence the
    // second.
    Shelf& shelf = MakeShelf("S1", {0, 0, 10}, 2);
    NPCController& c = Spawn({-20, 0, 0});
    int layerIndex = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stocked);
        ShelfLayer& layer = *shelf.shelfLayers[size_t(layerIndex++)];
        std::vector<Product*> goods = Stock(layer, k.stocked, 3, 3);
        // Drops the save messages of the set-up and of the previous case, so that Saves() below
        // counts this one removal.
        world.log().Drain();
        Product& taken = *goods.back();
        EXPECT_EQ(c.FindShelfLayerOfProduct(taken), &layer);
        c.RemoveProductFromShelf(taken);
        EXPECT_EQ(c.FindShelfLayerOfProduct(taken), nullptr);
        EXPECT_EQ(layer.LiveProducts().size(), size_t(k.stocked - 1));
        // One save is expected in both cases: clearing the price and type of an emptied layer must
        // not add a second one.
        EXPECT_EQ(Saves(), 1);
        // Taking the only item resets the layer to price 0 and no type, which hides it from
        // customers. Taking one of three leaves price 3 and the type as they were.
        EXPECT_EQ(layer.price(), k.emptied ? 0 : 3);
        EXPECT_EQ(layer.shelfLayerProductType, k.emptied ? ObjectType::None : ObjectType::Cereal);
        // The item travels hidden with the customer.
        EXPECT_EQ(taken.transform().parent(), &c.transform());
        EXPECT_FALSE(taken.gameObject().activeSelf());
    }
    // A product on no layer is left alone.
    engine::GameObject& loose = world.CreateObject("loose");
    Product& stray = loose.AddComponent<Product>();
    c.RemoveProductFromShelf(stray);
    EXPECT_EQ(loose.transform().parent(), nullptr);
    EXPECT_TRUE(loose.activeSelf());
}

TEST_F(CustomerFloor, CheapGoodsAreBoughtQueuedAndLaidOutOnTheCounter) {
    Shelf& shelf = MakeShelf("S1", {0, 0, 10}, 1);
    ShelfLayer& layer = *shelf.shelfLayers[0];
    // A price of 1 against a market price of 2 lies below the market, so the purchase does not
    // depend on the coin.
    Stock(layer, 4, 1, 2);
    manager->isBusiness(true);
    NPCController& c = Spawn({-20, 0, 0});

    ASSERT_TRUE(RunUntil([&] { return manager->IsCurrentCustomer(c); }, 60));
    const size_t n = c.productsToCheckout.size();
    // The customer takes one or two items, which is why the checks below are written in terms of
    // n: taking 2 of 4 must leave 2 on the layer.
    ASSERT_GE(n, 1u);
    ASSERT_LE(n, 2u);
    EXPECT_EQ(layer.LiveProducts().size(), 4 - n);
    // The flag that keeps others from choosing must be released by the time the customer joins the
    // queue, or nobody else could ever come in.
    EXPECT_FALSE(manager->isAnyNPCSelectingProduct);
    EXPECT_TRUE(c.isInStore);
    for (const engine::Ref<Product>& p : c.productsToCheckout) {
        EXPECT_EQ(p->npc.get(), &c);
        EXPECT_FALSE(p->gameObject().activeSelf()) << "carried hidden";
    }

    ASSERT_TRUE(RunUntil([&] { return c.npcState == NPCState::WaitingForCheckout; }, 30));
    EXPECT_LT(engine::Vec3::Distance(c.transform().position(), points->checkoutPoint->position()), 0.2f);
    // The second item starts at 0.6 s and lands at about 1.1 s, so 1.5 s covers both.
    world.RunFor(1.5f);  // the layout: 0.6 s per item, 0.5 s glides
    EXPECT_TRUE(world.log().Contains("展示商品"));
    for (size_t i = 0; i < n; ++i) {
        // Item i of the list belongs on spot i. The index stays in range because n is at most 2
        // and there are two spots.
        Product& p = *c.productsToCheckout[i];
        EXPECT_EQ(p.state, ProductCurrentState::Counter);
        EXPECT_TRUE(p.gameObject().activeSelf());
        EXPECT_LT(
            engine::Vec3::Distance(p.transform().position(), points->checkoutProductPoints[i]->position()),
            1e-3f);
    }
    EXPECT_FALSE(c.isShowingProducts);
}

TEST_F(CustomerFloor, PricesAboveTheLimitSendTheCustomerOut) {
    struct Case {
        const char* name;
        float price;
        float market;
    };
    const Case cases[] = {
        {"3.9 over 3", 3.9f, 3},
        // Shelf prices hold two decimals: the next one above 1.3 x 2.
        {"2.61 over 2", 2.61f, 2},
        {"double the market", 8, 4},
    };
    Shelf& shelf = MakeShelf("S1", {0, 0, 10}, 1);
    ShelfLayer& layer = *shelf.shelfLayers[0];
    manager->isBusiness(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The layer is shared by all cases, so the goods left from the previous one have to be
        // taken off its list before new ones are stocked.
        layer.Init();
        Stock(layer, 2, k.price, k.market);
        world.log().Drain();
        NPCController& c = Spawn({-20, 0, 0});
        // The limit covers the whole visit: the stroll, the walk to the shelf, the look at the
        // price, the refusal and the way to the exit.
        ASSERT_TRUE(RunUntil([&] { return Pooled(c); }, 90));
        EXPECT_TRUE(world.log().Contains("买不起这个产品"));
        EXPECT_EQ(layer.LiveProducts().size(), 2u) << "the shelf keeps its goods";
        EXPECT_FALSE(InNpcs(c));
        // A customer who refuses the price must leave no trace: neither a place in the queue nor
        // the choosing flag, which would block the next case's customer.
        EXPECT_TRUE(manager->currentCustomers.empty());
        EXPECT_FALSE(manager->isAnyNPCSelectingProduct);
        EXPECT_FALSE(c.isInStore);
        // The old goods remain children of the layer after they leave its list, so they are
        // switched off. The placement points go off with them, which does not matter to Stock().
        for (engine::Transform* child : layer.transform().children()) child->gameObject().SetActive(false);
    }
}

TEST_F(CustomerFloor, OnlyOneCustomerChoosesAtATime) {
    Shelf& shelf = MakeShelf("S1", {0, 0, 10}, 1);
    Stock(*shelf.shelfLayers[0], 6, 1, 2);
    manager->isBusiness(true);
    NPCController& a = Spawn({-20, 0, 5});
    NPCController& b = Spawn({-20, 0, -5});
    ASSERT_TRUE(RunUntil([&] { return manager->isAnyNPCSelectingProduct; }, 60));
    // Which of the two gets in first depends on the strolls, so the roles are read from isInStore
    // once somebody is choosing.
    NPCController& chooser = a.isInStore ? a : b;
    NPCController& other = a.isInStore ? b : a;
    ASSERT_TRUE(chooser.isInStore);
    int blockedFrames = 0;
    // The limit of 1800 frames, or 30 s, ends the loop should the flag never be released; the
    // final RunUntil() would then fail because the other customer stays outside.
    while (manager->isAnyNPCSelectingProduct && blockedFrames < 60 * 30) {
        EXPECT_FALSE(other.isInStore);
        EXPECT_EQ(other.npcState, NPCState::Wandering);
        // The street ends at x = -7, and the extra half unit allows for the agent overshooting
        // slightly.
        EXPECT_LE(other.transform().position().x, -6.5f) << "strolling in the street";
        world.Step(kFrame);
        ++blockedFrames;
    }
    EXPECT_GT(blockedFrames, 60 * 3) << "the walk to the shelf and the 3 s look";
    // The other one gets its turn once the first has chosen.
    EXPECT_TRUE(RunUntil([&] { return other.isInStore; }, 60));
}

TEST_F(CustomerFloor, ClosedSignKeepsCustomersOutsideAndClosingTimeSendsThemHome) {
    Shelf& shelf = MakeShelf("S1", {0, 0, 10}, 1);
    Stock(*shelf.shelfLayers[0], 6, 1, 2);
    manager->isBusiness(false);
    NPCController& c = Spawn({-20, 0, 0});
    for (int i = 0; i < 60 * 20; ++i) {
        ASSERT_FALSE(c.isInStore);
        ASSERT_LE(c.transform().position().x, -6.5f);
        world.Step(kFrame);
    }
    // The customer has to be walking when the clock jumps, so that the test shows closing time
    // interrupting a stroll and not merely being noticed between two of them.
    ASSERT_TRUE(RunUntil([&] { return c.isMoving; }, 10)) << "strolling";
    world.log().Drain();
    // The clock counts minutes from midnight: 23 x 60 + 1 = 1381.
    clock->currentTime = 1381;  // 23:01
    ASSERT_TRUE(RunUntil([&] { return c.isMovingToDestroyPoint; }, 2)) << "sent home during the walk";
    ASSERT_TRUE(RunUntil([&] { return Pooled(c); }, 30));
    EXPECT_LT(engine::Vec3::Distance(c.transform().position(), points->destroyPoint->position()), 0.2f);
    EXPECT_FALSE(InNpcs(c));
    // Leaving goes through the same removal from the queue for everyone. For a customer who never
    // queued this only logs a message and must not stop the departure.
    EXPECT_TRUE(world.log().Contains("尝试移除不存在的客户")) << "it was never queued";
    // Both flags must be down before the object rests in the pool, or its next use would begin as
    // a customer who is already leaving.
    EXPECT_FALSE(c.isMovingToDestroyPoint);
    EXPECT_FALSE(c.isHandlingBehavior);
}

// A customer given goods by hand, with the sign closed so that its own loop only strolls.
class QueueFloor : public CustomerFloor {
protected:
    QueueFloor() {
        manager->isBusiness(false);
        customer = &Spawn({-10, 0, 0});
        // Three goods against two counter spots, so that one is left over. Each is parented to the
        // customer, hidden and linked back to it, as after a real take from a shelf.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& go = world.CreateObject("good" + std::to_string(i), &customer->transform());
            Product& p = go.AddComponent<Product>();
            p.npc = customer;
            go.SetActive(false);
            goods.push_back(&p);
            customer->productsToCheckout.emplace_back(&p);
        }
        // State and store flag are set by hand to those of a customer who has finished shopping,
        // which is where AddCustomer() takes over.
        customer->npcState = NPCState::WalkingToCheckout;
        customer->isInStore = true;
    }
    NPCController* customer = nullptr;
    std::vector<Product*> goods;
};

TEST_F(QueueFloor, QueueWalkEndsWaitingAndTheFrontCustomerLaysOutTwoGoodsInIndexOrder) {
    // Joining the queue marks the customer as checking out at once and starts the walk to the free
    // spot. As the only one in the queue it goes straight to the till.
    manager->AddCustomer(*customer);
    EXPECT_TRUE(customer->isCheckingOut);
    ASSERT_TRUE(RunUntil([&] { return customer->npcState == NPCState::WaitingForCheckout; }, 30));
    // Facing the counter.
    const engine::Vec3 toCounter =
        world.Find("Counter")->transform().position() - customer->transform().position();
    // The height difference is removed first, because the counter's origin lies above the floor
    // and the customer turns only around the vertical axis. A dot product above 0.99 means within
    // about 8 degrees.
    EXPECT_GT(engine::Vec3::Dot(customer->transform().forward(),
                                engine::Vec3{toCounter.x, 0, toCounter.z}.Normalized()),
              0.99f);
    ASSERT_TRUE(RunUntil([&] { return goods[0]->state == ProductCurrentState::Counter; }, 1));
    EXPECT_NE(goods[1]->state, ProductCurrentState::Counter) << "the next item follows 0.6 s later";
    ASSERT_TRUE(RunUntil([&] { return !customer->isShowingProducts; }, 3));
    // The layout flag drops once the last item has been started, so its 0.5 s glide may still be
    // under way.
    world.RunFor(0.6f);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(goods[i]->state, ProductCurrentState::Counter);
        // An item on the counter no longer has the customer as parent, so it does not move along
        // when the customer does.
        EXPECT_EQ(goods[i]->transform().parent(), nullptr);
        EXPECT_LT(engine::Vec3::Distance(goods[i]->transform().position(),
                                         points->checkoutProductPoints[i]->position()),
                  1e-3f);
        EXPECT_NEAR(goods[i]->transform().localEulerAngles().y, 180, 0.01f);
    }
    // Two spots, so the third stays in the customer's hands, unscannable.
    EXPECT_EQ(goods[2]->state, ProductCurrentState::None);
    EXPECT_FALSE(goods[2]->gameObject().activeSelf());
    EXPECT_TRUE(customer->isCheckingOut) << "waiting to be served";
}

// A scan finishing during the layout shrinks the list; the item behind it still reaches its spot.
TEST_F(QueueFloor, LayoutGoesOnWhenAnItemIsScannedMeanwhile) {
    // Leaves exactly two goods, one for each spot.
    customer->productsToCheckout.pop_back();
    manager->AddCustomer(*customer);
    ASSERT_TRUE(RunUntil([&] { return goods[0]->state == ProductCurrentState::Counter; }, 30));
    // The till took item 0 off the customer's list.
    goods[0]->isBePay = true;
    // The item behind moves from index 1 to index 0 while the layout is waiting. It must still be
    // laid out, and on spot 1, so neither the loop nor the spot may depend on the current length
    // of the list.
    customer->productsToCheckout.erase(customer->productsToCheckout.begin());
    world.RunFor(1.5f);
    EXPECT_EQ(goods[1]->state, ProductCurrentState::Counter);
    EXPECT_TRUE(goods[1]->gameObject().activeSelf());
    EXPECT_LT(engine::Vec3::Distance(goods[1]->transform().position(),
                                     points->checkoutProductPoints[1]->position()),
              1e-3f);
}

TEST_F(QueueFloor, ServedCustomerWalksOutAndComesBackCleanFromThePool) {
    manager->AddCustomer(*customer);
    ASSERT_TRUE(RunUntil([&] { return customer->npcState == NPCState::WaitingForCheckout; }, 30));
    customer->productsPrice(12.345f);
    customer->payMoney(20);
    // 0.125 has an exact float form, so 12.5 hundredths is a true tie and becomes 12. The stored
    // sums are rounded on writing, which the getters show.
    customer->productsExperience(0.125f);
    EXPECT_FLOAT_EQ(customer->productsPrice(), 12.35f) << "12.345f lies above the tie";
    EXPECT_FLOAT_EQ(customer->productsExperience(), 0.12f) << "an exact tie goes to the even hundredth";
    // Having paid is not enough to leave: the customer stays at the till until the store control
    // reports the checkout as complete.
    customer->isPayMoneyed = true;
    world.RunFor(2);
    EXPECT_FALSE(Pooled(*customer)) << "still waiting at the till";

    manager->CustomerCheckoutComplete();
    ASSERT_TRUE(RunUntil([&] { return Pooled(*customer); }, 30));
    EXPECT_FALSE(InNpcs(*customer));
    EXPECT_FALSE(customer->isInStore);
    EXPECT_FALSE(customer->isCheckingOut);
    EXPECT_FALSE(customer->isPayMoneyed);
    // The state, the sums and the list of goods have to be cleared on the way out, because the
    // pool keeps the object and the next visit would otherwise start with the old bill.
    EXPECT_EQ(customer->npcState, NPCState::Wandering);
    EXPECT_EQ(customer->productsPrice(), 0);
    EXPECT_EQ(customer->payMoney(), 0);
    EXPECT_TRUE(customer->productsToCheckout.empty());

    // The pool hands the same object out again, and it starts a fresh behaviour loop.
    NPCController& again = Spawn({-20, 0, 0});
    // Only one customer has been returned, so the pool must hand out that very object. The checks
    // after this show that its loop runs a second time.
    EXPECT_EQ(&again, customer);
    EXPECT_TRUE(again.isHandlingBehavior);
    EXPECT_TRUE(RunUntil([&] { return again.isMoving; }, 2));
}

TEST_F(CustomerFloor, TutorialShopperBuysRegardlessOfPriceAndOthersWait) {
    // The store control asks for the tutorial state through this hook, so switching the flag on
    // the guide takes effect from here on.
    manager->guideing = [this] { return guide->guideing; };
    guide->guideing = true;
    manager->isBusiness(true);
    Shelf& shelf = MakeShelf("S1", {0, 0, 10}, 1);
    // At 100 against a market price of 1 any ordinary customer would refuse, so a purchase can
    // only come from the tutorial rule.
    Stock(*shelf.shelfLayers[0], 4, 100, 1);
    NPCController& stroller = Spawn({-20, 0, 0});

    manager->SpawnSingleNPCAtPosition();
    ASSERT_EQ(manager->npcs.size(), 2u);
    // The list holds the general customer type and the new one is appended last, after the
    // stroller. The cast gives access to the members checked below.
    auto* shopper = dynamic_cast<NPCController*>(manager->npcs.back().get());
    ASSERT_NE(shopper, nullptr);
    EXPECT_TRUE(shopper->isInStore);
    ASSERT_TRUE(RunUntil([&] { return manager->IsCurrentCustomer(*shopper); }, 60));
    EXPECT_FALSE(shopper->productsToCheckout.empty());
    EXPECT_EQ(shopper->npcState, NPCState::WalkingToCheckout);
    EXPECT_FALSE(manager->isAnyNPCSelectingProduct) << "guided shopping does not block the door";
    EXPECT_FALSE(world.log().Contains("买不起这个产品"));

    // While the tutorial runs nobody else goes shopping.
    world.RunFor(20);
    EXPECT_FALSE(stroller.isInStore);
    EXPECT_FALSE(manager->IsCurrentCustomer(stroller));
}

TEST_F(CustomerFloor, TutorialShopperFindingNothingReturnsToTheStreet) {
    manager->guideing = [this] { return guide->guideing; };
    guide->guideing = true;
    // The shelf exists but holds nothing, so the shopper has somewhere to walk to and finds out
    // only there that there is nothing to buy.
    MakeShelf("S1", {0, 0, 10}, 1);
    manager->SpawnSingleNPCAtPosition();
    auto* shopper = dynamic_cast<NPCController*>(manager->npcs.back().get());
    ASSERT_NE(shopper, nullptr);
    ASSERT_TRUE(RunUntil([&] { return world.log().Contains("没有可用的产品，继续游荡"); }, 60));
    EXPECT_FALSE(shopper->isInStore) << "so that it may come in again";
    EXPECT_EQ(shopper->npcState, NPCState::Wandering);
    EXPECT_FALSE(manager->IsCurrentCustomer(*shopper));
}

TEST_F(CustomerFloor, AWalkWithoutAPlaceOnTheMeshEndsAtOnce) {
    // The floor ends at z = 40, so at z = 300 there is no mesh under the agent and it cannot
    // follow a path.
    NPCController& c = Spawn({0, 0, 300});
    world.log().Drain();
    c.StartRoutine(c.MoveTo({-20, 0, 0}));
    // No frame has been stepped since the routine was started, so the message shows that it ended
    // on its first run and did not wait for an arrival that cannot happen.
    EXPECT_TRUE(world.log().Contains("NPC已销毁"));
    c.MoveToDestination({4, 0, 0});
    world.Step(kFrame);
    // A walk that could not take place must not be taken for an arrival at the till, which would
    // set the waiting state.
    EXPECT_NE(c.npcState, NPCState::WaitingForCheckout);
}

}  // namespace
}  // namespace shop
