// PoolMgr: queue keys from object names, first-in first-out reuse, holders under the root, placement of
// the four Get forms, Push keeping the object where it is, and a fresh root and map in every scene.

#include "shop/floor/pool_mgr.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace shop {
namespace {

// Takes copies from a PoolMgr with Get, hands them back with Push, and compares addresses, parents
// and positions against a live engine world. Comparing addresses is what tells a reused object
// from a new one. The fixture loads a scene and makes a Customer prefab, and GoogleTest builds a
// new fixture for each test, so a queue left filled by one test cannot reach the next.
class PoolFixture : public ::testing::Test {
protected:
    PoolFixture() {
        // Both scenes have empty builders, so loading one adds no objects that could disturb the
        // name lookups and counts below.
        world.sceneRegistry().Register("Game", [](engine::World&) {});
        world.sceneRegistry().Register("Other", [](engine::World&) {});
        EXPECT_TRUE(world.LoadSceneNow("Game"));
        prefab = &world.CreatePrefab("Customer");
    }
    // Looked up again on each call rather than cached, so a test that changes scene still talks to
    // the pool PoolMgr reports for the world.
    PoolMgr& pool() { return PoolMgr::Instance(world); }

    engine::World world;
    engine::GameObject* prefab = nullptr;
};

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// A copy of a copy carries the suffix twice. It must still map to Tip, or it would wait in a queue
// that a Get for the Tip template does not look at.
TEST(PoolKey, RemovesEveryCloneSuffix) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"Customer(Clone)", "Customer"},
        {"Customer", "Customer"},
        {"Tip(Clone)(Clone)", "Tip"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PoolMgr::KeyOf(c.name), c.key) << c.name;
}

TEST_F(PoolFixture, EmptyQueueMakesACopyUnderItsHolder) {
    engine::GameObject& copy = pool().Get(*prefab);
    EXPECT_EQ(copy.name(), "Customer(Clone)");
    EXPECT_TRUE(copy.activeSelf());
    ASSERT_NE(copy.transform().parent(), nullptr);
    engine::GameObject& holder = copy.transform().parent()->gameObject();
    EXPECT_EQ(holder.name(), "CustomerPool");
    ASSERT_NE(holder.transform().parent(), nullptr);
    EXPECT_EQ(holder.transform().parent()->gameObject().name(), "ObjectPool");
    // Compared by address as well as by name, so another object that happened to be called
    // ObjectPool would not pass.
    EXPECT_EQ(pool().pool.get(), &holder.transform().parent()->gameObject());

    // A second template gets its own holder under the same root.
    engine::GameObject& other = world.CreatePrefab("Tip");
    engine::GameObject& tip = pool().Get(other);
    EXPECT_EQ(tip.transform().parent()->gameObject().name(), "TipPool");
    EXPECT_EQ(tip.transform().parent()->parent(), &pool().pool->transform());
    EXPECT_EQ(world.FindAllByName("ObjectPool").size(), 1u);
}

TEST_F(PoolFixture, PushedCopiesComeBackOldestFirst) {
    engine::GameObject& a = pool().Get(*prefab);
    engine::GameObject& b = pool().Get(*prefab);
    ASSERT_NE(&a, &b);  // nothing idle: two copies
    // Pushed against creation order, so the expected b, a can come from a queue alone: a stack
    // would return a first, and so would handing copies out in the order they were made.
    pool().Push(b);
    pool().Push(a);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_EQ(&pool().Get(*prefab), &b);
    engine::GameObject& again = pool().Get(*prefab);
    EXPECT_EQ(&again, &a);
    EXPECT_TRUE(again.activeSelf());
}

TEST_F(PoolFixture, PushNeitherMovesNorDeduplicates) {
    engine::GameObject& hand = world.CreateObject("Hand");
    engine::GameObject& copy = pool().Get(*prefab);
    copy.transform().SetParent(&hand.transform());
    copy.transform().SetPosition({3, 0, 4});
    pool().Push(copy);
    EXPECT_EQ(copy.transform().parent(), &hand.transform());
    ExpectNear(copy.transform().position(), {3, 0, 4});

    // Pushed twice, the same object is handed out twice.
    pool().Push(copy);
    // The queue holds copy twice, so two Gets are served without making a new object. A caller
    // that pushes twice can therefore end up with two users of one object.
    EXPECT_EQ(&pool().Get(*prefab), &copy);
    EXPECT_EQ(&pool().Get(*prefab), &copy);
    // The plain form keeps the last placement.
    EXPECT_EQ(copy.transform().parent(), &hand.transform());
}

TEST_F(PoolFixture, PlacementForms) {
    const engine::Quat turn = engine::Quat::Euler({0, 90, 0});
    engine::GameObject& placed = pool().Get(*prefab, engine::Vec3{1, 2, 3});
    ExpectNear(placed.transform().position(), {1, 2, 3});

    engine::GameObject& turned = pool().Get(*prefab, engine::Vec3{4, 0, 0}, turn);
    ExpectNear(turned.transform().position(), {4, 0, 0});
    // Rotations are compared through the forward vector, since a quaternion and its negation
    // describe the same turn and their components would differ.
    ExpectNear(turned.transform().forward(), turn * engine::Vec3::Forward());

    engine::GameObject& parent = world.CreateObject("Hand");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(turn);
    engine::GameObject& held =
        pool().Get(*prefab, engine::Vec3{0, 0, 1}, engine::Quat::Identity(), parent.transform());
    EXPECT_EQ(held.transform().parent(), &parent.transform());
    ExpectNear(held.transform().localPosition(), {0, 0, 1});
    // The form with a parent reads its position in the parent's space: (0, 0, 1) is turned by the
    // parent's rotation and then shifted by (10, 0, 0).
    ExpectNear(held.transform().position(), engine::Vec3{10, 0, 0} + turn * engine::Vec3{0, 0, 1});
}

TEST_F(PoolFixture, EachSceneStartsWithAFreshRootAndMap) {
    engine::GameObject& first = pool().Get(*prefab);
    pool().Push(first);
    // The root dies with its scene. The Ref then tests false, where a raw pointer would dangle.
    const engine::Ref<engine::GameObject> oldRoot = pool().pool;
    ASSERT_TRUE(world.LoadSceneNow("Other"));
    EXPECT_FALSE(oldRoot);

    engine::GameObject& fresh = pool().Get(*prefab);
    EXPECT_TRUE(pool().pool);
    EXPECT_EQ(fresh.transform().parent()->parent(), &pool().pool->transform());
    // Only the copy just handed out was ever queued in this scene's map.
    ASSERT_EQ(pool().objectPool.size(), 1u);
    // Get makes the entry for its key even when nothing is waiting, so the map has one key with an
    // empty queue. The copy pushed before the scene change is not in it.
    EXPECT_TRUE(pool().objectPool.at("Customer").empty());
}

TEST_F(PoolFixture, DestroyedIdleObjectIsNeverHandedOut) {
    engine::GameObject& gone = pool().Get(*prefab);
    engine::GameObject& kept = pool().Get(*prefab);
    pool().Push(gone);
    pool().Push(kept);
    // gone is at the head of the queue when it dies, so the next Get has to pass over the dead
    // entry to reach kept.
    world.DestroyImmediate(&gone);
    EXPECT_EQ(&pool().Get(*prefab), &kept);
}

TEST(PoolInstance, OnePoolPerWorld) {
    engine::World a;
    engine::World b;
    EXPECT_EQ(&PoolMgr::Instance(a), &PoolMgr::Instance(a));
    EXPECT_NE(&PoolMgr::Instance(a), &PoolMgr::Instance(b));
}

}  // namespace
}  // namespace shop
