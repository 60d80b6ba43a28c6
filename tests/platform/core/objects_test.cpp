// Instantiate, handles, look-ups, transforms and field reflection.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace engine {
namespace {

// Exercises a World through copying templates, finding objects, moving transforms and reading or
// writing fields as JSON. Linker is the component shared by the copying, look-up and reflection
// tests, and its Fields override gives the names under which its members are reached. Every test
// builds its own World, so no state passes from one to the next. Where an answer can be had in two
// ways the tests compare both: a first match against the full list, a batch look-up against single
// ones, remembered poses against a world that has not been read.
enum class Mood { Calm, Angry };
constexpr std::string_view kMoodNames[] = {"Calm", "Angry"};
// The unnamed parameter only selects the overload for this enum. The names stand in enumerator
// order, so Angry, with value 1, matches kMoodNames[1]. The span stays valid because the array has
// static storage.
std::span<const std::string_view> EnumNames(Mood) {
    return kMoodNames;
}

class Linker : public Component {
    ENGINE_COMPONENT(Linker)
public:
    // Handles instead of plain pointers: once the object is destroyed a Ref reads as none, which
    // the reflection test checks.
    Ref<GameObject> partner;
    Ref<Transform> anchor;
    std::vector<Ref<GameObject>> others;
    float speed = 1.5f;
    Mood mood = Mood::Calm;
    std::string label = "收银";
    int awakes = 0;
    void Awake() override { ++awakes; }
    // The strings are the keys that Get and Set take. awakes is not listed, so it cannot be
    // reached by name.
    void Fields(FieldList& f) override {
        f.Add("partner", partner);
        f.Add("anchor", anchor);
        f.Add("others", others);
        f.Add("speed", speed);
        f.Add("mood", mood);
        f.Add("label", label);
    }
};

TEST(CoreObjects, InstantiateCopiesSubtreeAndPointsInnerReferencesAtTheCopy) {
    World world;
    GameObject& outside = world.CreateObject("outside");
    GameObject& tmpl = world.CreatePrefab("Customer");
    GameObject& hand = world.CreateObject("hand", &tmpl.transform());
    hand.transform().SetLocalPosition({0, 1, 0});
    auto& link = tmpl.AddComponent<Linker>();
    link.partner = &hand;
    link.anchor = &hand.transform();
    // One reference inside the template's subtree and one outside, so a single list shows both
    // rules: the first must move to the copy, the second must stay.
    link.others = {&hand, &outside};
    link.mood = Mood::Angry;
    EXPECT_EQ(link.awakes, 0) << "templates never act";

    GameObject& copy = world.Instantiate(tmpl, Vec3{5, 0, 0}, Quat::Identity());
    EXPECT_EQ(copy.name(), "Customer(Clone)");
    auto* cl = copy.GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->awakes, 1) << "Awake ran before Instantiate returned";
    // The template has one child, so child 0 of the copy is the copied hand.
    GameObject* copiedHand = &copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copiedHand->name(), "hand") << "only the root gets the suffix";
    EXPECT_EQ(cl->partner.get(), copiedHand);
    EXPECT_EQ(cl->anchor.get(), &copiedHand->transform());
    EXPECT_EQ(cl->others[0].get(), copiedHand);
    EXPECT_EQ(cl->others[1].get(), &outside) << "references outside the subtree are kept";
    EXPECT_EQ(cl->mood, Mood::Angry);
    // The hand's local (0, 1, 0) under an unrotated root at (5, 0, 0) gives (5, 1, 0).
    Vec3 handPos = copiedHand->transform().position();
    EXPECT_FLOAT_EQ(handPos.x, 5);
    EXPECT_FLOAT_EQ(handPos.y, 1);
}

TEST(CoreObjects, FindByTypeTagNameAndPath) {
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& panel = world.CreateObject("panel", &canvas.transform());
    GameObject& b0 = world.CreateObject("button", &panel.transform());
    GameObject& b1 = world.CreateObject("button", &panel.transform());
    b1.SetTag("coin");
    auto& hiddenLink = panel.AddComponent<Linker>();
    // Only the panel's own flag changes, yet both buttons below it become inactive in the
    // hierarchy. That is why the "coin" look-up fails until the panel is active again.
    panel.SetActive(false);

    EXPECT_EQ(world.FindObjectOfType<Linker>(), nullptr) << "inactive objects are skipped by default";
    EXPECT_EQ(world.FindObjectOfType<Linker>(true), &hiddenLink);
    EXPECT_EQ(world.Find("panel"), nullptr);
    EXPECT_EQ(world.FindWithTag("coin"), nullptr);
    // The index counts same-named siblings from zero, and a missing index means the first:
    // "button" is b0, "button[1]" is b1. Path writes the same form back.
    EXPECT_EQ(world.FindByPath("Canvas/panel/button[1]"), &b1) << "paths address inactive objects too";
    EXPECT_EQ(world.FindByPath("Canvas/panel/button"), &b0);
    EXPECT_EQ(b1.Path(), "Canvas/panel/button[1]");
    EXPECT_EQ(world.FindByPath("Canvas/nothing"), nullptr);
    // An index that is not a number finds nothing; it does not fall back to the first button.
    EXPECT_EQ(world.FindByPath("Canvas/panel/button[x]"), nullptr);
    panel.SetActive(true);
    EXPECT_EQ(world.FindWithTag("coin"), &b1);
    EXPECT_EQ(world.FindAllByName("button").size(), 2u);
}

// FindWithTag stops at the first match; it is the first FindGameObjectsWithTag lists: depth first, an
// inactive subtree skipped, an object being destroyed passed over, the persistent scene after the active.
TEST(CoreObjects, FindWithTagIsTheFirstOfTheTaggedList) {
    World world;
    GameObject& a = world.CreateObject("a");
    GameObject& deep = world.CreateObject("deep", &world.CreateObject("a1", &a.transform()).transform());
    GameObject& later = world.CreateObject("a2", &a.transform());
    GameObject& kept = world.CreateObject("kept");
    // Moves the object to the persistent scene, so it is expected only after every match in the
    // active scene is gone.
    world.DontDestroyOnLoad(kept);
    for (GameObject* g : {&deep, &later, &kept}) g->SetTag("sfx");
    // Compares both searches afresh on each call, so every step below checks their agreement as
    // well as the expected object.
    const auto first = [&] {
        const std::vector<GameObject*> all = world.FindGameObjectsWithTag("sfx");
        EXPECT_EQ(world.FindWithTag("sfx"), all.empty() ? nullptr : all.front());
        return world.FindWithTag("sfx");
    };
    EXPECT_EQ(first(), &deep);
    // Deactivates a1, the parent; deep keeps its own flag and is skipped through its parent.
    deep.transform().parent()->gameObject().SetActive(false);
    EXPECT_EQ(first(), &later);
    // No frame runs after this, so the object still exists but must already be passed over.
    world.Destroy(&later);
    EXPECT_EQ(first(), &kept);
    a.SetActive(false);
    kept.SetTag("other");
    EXPECT_EQ(first(), nullptr);
}

// FindEach answers for each name what Find answers: the first in hierarchy order, the active scene before
// the persistent one, an object being destroyed passed over, inactive ones only when asked for.
TEST(CoreObjects, FindEachAnswersAsFindForEveryName) {
    World world;
    GameObject& a = world.CreateObject("a");
    GameObject& hidden = world.CreateObject("x", &a.transform());
    hidden.SetActive(false);
    // A second "x", active, beside the hidden one. The two passes must differ here: without
    // inactive objects "x" is this one, with them it is the hidden one.
    world.CreateObject("y", &world.CreateObject("x", &a.transform()).transform());
    GameObject& going = world.CreateObject("y");
    world.Destroy(&going);
    world.CreateObject("z");
    world.DontDestroyOnLoad(world.CreateObject("kept"));
    // "x" stands twice and "nothing" matches no object: each place in the result belongs to the
    // name at the same place, with null for a miss.
    const std::vector<std::string_view> names = {"x", "y", "z", "x", "kept", "nothing", "a"};
    for (const bool includeInactive : {false, true}) {
        std::vector<GameObject*> expected;
        for (std::string_view name : names) expected.push_back(world.Find(name, includeInactive));
        EXPECT_EQ(world.FindEach(names, includeInactive), expected) << "includeInactive " << includeInactive;
    }
    EXPECT_EQ(world.FindEach({}), std::vector<GameObject*>{});
}

TEST(CoreObjects, TransformsFollowParentsAndReadBackEulerInRange) {
    World world;
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    parent.transform().SetPosition({1, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    // The parent's 90 degree turn about y carries the child's local (0, 0, 1) to (1, 0, 0); adding
    // the parent's position gives (2, 0, 0).
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);

    // Reparenting keeps the world pose.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 2, 1e-5);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);

    struct Case {
        Vec3 in, out;
    };
    for (Case c :
         {Case{{0, -90, 0}, {0, 270, 0}}, Case{{180, 0, 0}, {0, 180, 180}}, Case{{0, 0, 180}, {0, 0, 180}},
          Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, 0, 0}, {350, 0, 0}}}) {
        // The angles read back may differ from those put in as long as the rotation is the same:
        // -90 about y reads as 270, and 180 about x reads as (0, 180, 180).
        Vec3 e = Quat::Euler(c.in).EulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 1e-3);
        EXPECT_NEAR(e.z, c.out.z, 1e-3);
        // The tolerance above would accept -0.0005 where 0 is expected; this bound does not.
        EXPECT_GE(e.x, 0);
        EXPECT_LT(e.y, 360);
    }
}

// World poses are remembered between changes: after any change at or above a transform, its pose and
// every pose below read as in a world that never read one before, to the bit.
TEST(CoreObjects, RememberedWorldPosesFollowEveryChangeAbove) {
    // Each object becomes the parent of the next, giving the chain root, arm, hand, leaf; the null
    // start makes "root" a root object. "other" stands outside the chain as a new parent for the
    // cases that move something.
    auto build = [](World& w) {
        Transform* t = nullptr;
        for (const char* name : {"root", "arm", "hand", "leaf"}) {
            t = &w.CreateObject(name, t).transform();
            t->SetLocalPosition({0.3f, 1.1f, -0.7f});
            t->SetLocalRotation(Quat::Euler({17, 41, -9}));
            t->SetLocalScale({1.1f, 0.9f, 1.3f});
        }
        w.CreateObject("other").transform().SetPosition({4, 0, 1});
    };
    struct Case {
        const char* name;
        // A plain function pointer suffices because the cases capture nothing. They find their
        // objects by name, so the same change can be applied to two separate worlds.
        void (*change)(World&);
    };
    const Case cases[] = {
        {"nothing", [](World&) {}},
        {"the root moves", [](World& w) { w.Find("root")->transform().SetPosition({1, 2, 3}); }},
        {"the arm turns", [](World& w) { w.Find("arm")->transform().SetRotation(Quat::Euler({0, 90, 5})); }},
        {"the hand is scaled", [](World& w) { w.Find("hand")->transform().SetLocalScale({2, 2, 0.5f}); }},
        {"the hand moves to another parent",
         [](World& w) { w.Find("hand")->transform().SetParent(&w.Find("other")->transform()); }},
        {"the root moves under another parent, keeping its local pose",
         [](World& w) { w.Find("root")->transform().SetParent(&w.Find("other")->transform(), false); }},
        {"the arm's rotation is written as a field",
         [](World& w) {
             std::string err;
             FieldsOf(w.Find("arm")->transform()).Set("localRotation", Json::array({10, 20, 30}), w, err);
         }},
        {"the leaf's position is written as a field",
         [](World& w) {
             std::string err;
             FieldsOf(w.Find("leaf")->transform()).Set("localPosition", Json::array({1, 2, 3}), w, err);
         }},
    };
    auto poses = [](World& w) {
        std::vector<uint32_t> bits;
        for (const char* name : {"root", "arm", "hand", "leaf"}) {
            const Transform& t = w.Find(name)->transform();
            const Vec3 p = t.position();
            const Quat q = t.rotation();
            // Bits are stricter than float comparison, which would call 0.0 and -0.0 equal.
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) bits.push_back(std::bit_cast<uint32_t>(f));
        }
        return bits;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World read;
        build(read);
        // This read must come before the change: it gives the world poses to remember, and so
        // something that could go stale.
        const auto before = poses(read);
        EXPECT_EQ(poses(read), before) << "read again";
        c.change(read);
        World fresh;
        build(fresh);
        c.change(fresh);
        EXPECT_EQ(poses(read), poses(fresh));
    }
}

TEST(CoreObjects, ReflectionReadsAndWritesFieldsAsJson) {
    World world;
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    auto& link = a.AddComponent<Linker>();
    // The list is bound to this component: writes through it show in link at once, and later reads
    // see link's current values.
    FieldList f = FieldsOf(link);
    std::string err;
    Json v;

    ASSERT_TRUE(f.Set("partner", "b", world, err)) << err;
    EXPECT_EQ(link.partner.get(), &b);
    ASSERT_TRUE(f.Get("partner", v));
    EXPECT_EQ(v, "b");
    ASSERT_TRUE(f.Set("mood", "Angry", world, err));
    EXPECT_EQ(link.mood, Mood::Angry);
    ASSERT_TRUE(f.Get("label", v));
    EXPECT_EQ(v, "收银");

    struct Bad {
        const char* field;
        Json value;
    };
    // In order: text for a number, a name in the wrong case, an object that does not exist, an
    // unknown field, and a number for a list.
    for (const Bad& bad : {Bad{"speed", "fast"}, Bad{"mood", "angry"}, Bad{"partner", "nowhere"},
                           Bad{"nothing", 1}, Bad{"others", 3}}) {
        // Cleared each time so that a message left by the previous case cannot satisfy the check
        // below.
        err.clear();
        EXPECT_FALSE(f.Set(bad.field, bad.value, world, err)) << bad.field;
        EXPECT_FALSE(err.empty());
    }
    // Frees the object at once, so the handle can be read without running a frame.
    world.DestroyImmediate(&b);
    ASSERT_TRUE(f.Get("partner", v));
    EXPECT_TRUE(v.is_null()) << "a destroyed reference reads as none";
}

TEST(CoreObjects, DestroyedComponentIsNoLongerFoundOrUpdated) {
    struct Counter : Component {
        ENGINE_COMPONENT(Counter)
        int* updates = nullptr;
        void Update() override { ++*updates; }
    };
    World world;
    int updates = 0;
    GameObject& g = world.CreateObject("g");
    auto& c = g.AddComponent<Counter>();
    // The count lives in the test, so it can still be read after the component is gone.
    c.updates = &updates;
    world.Frames(2);
    EXPECT_EQ(updates, 2);
    world.Destroy(&c);
    world.Frames(3);
    // Two frames before the Destroy and one after it, at whose end the component is removed, make
    // 3; the last two frames add nothing.
    EXPECT_EQ(updates, 3) << "runs to the end of the frame it was destroyed in";
    EXPECT_EQ(g.GetComponent<Counter>(), nullptr);
}

}  // namespace
}  // namespace engine
