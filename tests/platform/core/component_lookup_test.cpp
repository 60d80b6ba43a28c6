// Finding components by type without a dynamic_cast on every call: the
// remembered answers must be the dynamic_cast's, for every dynamic type and
// base, including bases that sit at an offset and types that do not match.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/world.h"

namespace engine {
namespace {

// Interfaces that sit after Component in the objects that carry them.
class Clicks {
public:
    virtual ~Clicks() = default;
    virtual int Click() = 0;
};
class Drags {
public:
    virtual ~Drags() = default;
    int dragged = 0;
};

template <int N>
class Plain : public Component {
    ENGINE_COMPONENT(Plain)
};

class Clicker : public Component, public Clicks {
    ENGINE_COMPONENT(Clicker)
public:
    int Click() override { return 1; }
};

class ClickDragger : public Component, public Drags, public Clicks {
    ENGINE_COMPONENT(ClickDragger)
public:
    int Click() override { return 2; }
};

class SpecialClicker : public Clicker {
    ENGINE_COMPONENT(SpecialClicker)
public:
    int Click() override { return 3; }
};

template <class T>
void ExpectSameAsDynamicCast(const std::vector<Component*>& all) {
    // Twice: the first look is asked, the second remembered.
    for (int pass = 0; pass < 2; ++pass)
        for (Component* c : all) EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << c->TypeName();
}

TEST(CoreComponentLookup, RememberedCastsAnswerAsDynamicCast) {
    std::vector<std::unique_ptr<Component>> owned;
    owned.push_back(std::make_unique<Clicker>());
    owned.push_back(std::make_unique<ClickDragger>());
    owned.push_back(std::make_unique<SpecialClicker>());
    // More dynamic types than the table's first places, so that it grows with answers in it.
    owned.push_back(std::make_unique<Plain<0>>());
    owned.push_back(std::make_unique<Plain<1>>());
    owned.push_back(std::make_unique<Plain<2>>());
    owned.push_back(std::make_unique<Plain<3>>());
    owned.push_back(std::make_unique<Plain<4>>());
    owned.push_back(std::make_unique<Plain<5>>());
    owned.push_back(std::make_unique<Plain<6>>());
    owned.push_back(std::make_unique<Plain<7>>());
    owned.push_back(std::make_unique<Plain<8>>());
    owned.push_back(std::make_unique<Plain<9>>());
    owned.push_back(std::make_unique<Plain<10>>());
    owned.push_back(std::make_unique<Plain<11>>());
    owned.push_back(std::make_unique<Plain<12>>());
    owned.push_back(std::make_unique<Plain<13>>());
    owned.push_back(std::make_unique<Plain<14>>());
    owned.push_back(std::make_unique<Plain<15>>());
    owned.push_back(std::make_unique<Plain<16>>());
    owned.push_back(std::make_unique<Clicker>());
    std::vector<Component*> all;
    for (auto& c : owned) all.push_back(c.get());

    ExpectSameAsDynamicCast<Clicks>(all);
    ExpectSameAsDynamicCast<Drags>(all);
    ExpectSameAsDynamicCast<Clicker>(all);
    ExpectSameAsDynamicCast<SpecialClicker>(all);
    ExpectSameAsDynamicCast<Plain<3>>(all);
    ExpectSameAsDynamicCast<Component>(all);
    // The interface at an offset is the one the object's own calls reach.
    EXPECT_EQ(ComponentCast<Clicks>(all[1])->Click(), 2);
    EXPECT_EQ(ComponentCast<Clicks>(all[2])->Click(), 3);
    EXPECT_EQ(ComponentCast<Clicks>(nullptr), nullptr);
}

TEST(CoreComponentLookup, LookupsSkipDestroyedComponentsAndFindInterfaces) {
    World world;
    GameObject& go = world.CreateObject("go");
    go.AddComponent<Plain<0>>();
    auto& first = go.AddComponent<Clicker>();
    auto& second = go.AddComponent<ClickDragger>();
    EXPECT_EQ(go.GetComponent<Clicks>(), static_cast<Clicks*>(&first));
    EXPECT_EQ(go.GetComponents<Clicks>().size(), 2u);
    EXPECT_EQ(go.GetComponent<Drags>(), static_cast<Drags*>(&second));
    EXPECT_EQ(world.FindObjectOfType<Drags>(), static_cast<Drags*>(&second));
    world.Destroy(&first);
    EXPECT_EQ(go.GetComponent<Clicks>(), static_cast<Clicks*>(&first)) << "until the end of the frame";
    world.Frames(1);
    EXPECT_EQ(go.GetComponent<Clicks>(), static_cast<Clicks*>(&second));
    EXPECT_EQ(world.FindObjectsOfType<Clicker>().size(), 0u);
}

TEST(CoreComponentLookup, TheFirstOfATypeIsRememberedUntilItGoes) {
    // FindObjectOfType with inactive objects included remembers its answer; each case changes the world
    // after a first look and says which component the next look finds (as a search of every component).
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& a, GameObject& b)> change;
        int expected;  // 0: a's Clicker, 1: b's ClickDragger, 2: the new SpecialClicker, -1: none
    } cases[] = {
        {"a later one is added", [](World& w, GameObject&, GameObject&) { w.CreateObject("c").AddComponent<Clicker>(); }, 0},
        {"the first is deactivated", [](World&, GameObject& a, GameObject&) { a.SetActive(false); }, 0},
        {"the first is destroyed with its object",
         [](World& w, GameObject& a, GameObject&) {
             w.Destroy(&a);
             w.Frames(1);
         },
         1},
        {"the first is freed at once", [](World& w, GameObject& a, GameObject&) { w.DestroyImmediate(&a); }, 1},
        {"the first component alone is destroyed",
         [](World& w, GameObject& a, GameObject&) {
             w.Destroy(a.GetComponent<Clicker>());
             w.Frames(1);
         },
         1},
        {"both go and a new one comes",
         [](World& w, GameObject& a, GameObject& b) {
             w.DestroyImmediate(&a);
             w.DestroyImmediate(&b);
             w.CreateObject("c").AddComponent<SpecialClicker>();
         },
         2},
        {"both go",
         [](World& w, GameObject& a, GameObject& b) {
             w.DestroyImmediate(&a);
             w.DestroyImmediate(&b);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& a = world.CreateObject("a");
        a.AddComponent<Plain<0>>();
        a.AddComponent<Clicker>();
        GameObject& b = world.CreateObject("b");
        b.AddComponent<ClickDragger>();
        // Remembered under two types: the interface and the class.
        ASSERT_EQ(world.FindObjectOfType<Clicks>(true), static_cast<Clicks*>(a.GetComponent<Clicker>()));
        ASSERT_EQ(world.FindObjectOfType<Clicker>(true), a.GetComponent<Clicker>());
        c.change(world, a, b);
        // What a search of every component finds.
        Clicks* expected = nullptr;
        for (Clicks* k : world.FindObjectsOfType<Clicks>(true)) {
            expected = k;
            break;
        }
        EXPECT_EQ(world.FindObjectOfType<Clicks>(true), expected);
        EXPECT_EQ(world.FindObjectOfType<Clicks>(true), expected) << "asked again";
        // Which one that is: a plain Clicker (0), the ClickDragger (1), the SpecialClicker (2), none (-1).
        const int kind = !expected                               ? -1
                         : dynamic_cast<SpecialClicker*>(expected) ? 2
                         : dynamic_cast<ClickDragger*>(expected)   ? 1
                                                                   : 0;
        EXPECT_EQ(kind, c.expected);
        Clicker* firstClicker = nullptr;
        for (Clicker* k : world.FindObjectsOfType<Clicker>(true)) {
            firstClicker = k;
            break;
        }
        EXPECT_EQ(world.FindObjectOfType<Clicker>(true), firstClicker);
    }
}

TEST(CoreComponentLookup, SearchesByTypeFollowEveryChangeOfTheWorld) {
    // The lists by type are kept between looks; after each change a look must answer as a search of
    // every component in creation order would (which the test keeps itself).
    World world;
    struct Made {
        Component* component;
        bool gone = false;
    };
    std::vector<Made> made;
    auto add = [&](GameObject& go, auto kind) {
        using T = typename decltype(kind)::type;
        made.push_back({&go.AddComponent<T>()});
    };
    auto expected = [&](auto kind, bool includeInactive) {
        using T = typename decltype(kind)::type;
        std::vector<T*> out;
        for (const Made& m : made)
            if (!m.gone && (includeInactive || m.component->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(m.component)) out.push_back(t);
        return out;
    };
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        for (bool inactive : {false, true}) {
            EXPECT_EQ(world.FindObjectsOfType<Clicks>(inactive), expected(std::type_identity<Clicks>{}, inactive));
            EXPECT_EQ(world.FindObjectsOfType<Clicker>(inactive), expected(std::type_identity<Clicker>{}, inactive));
            const auto drags = expected(std::type_identity<Drags>{}, inactive);
            EXPECT_EQ(world.FindObjectOfType<Drags>(inactive), drags.empty() ? nullptr : drags.front());
        }
    };
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    add(a, std::type_identity<Clicker>{});
    add(b, std::type_identity<ClickDragger>{});
    check("first look");
    check("asked again");
    add(a, std::type_identity<SpecialClicker>{});
    add(b, std::type_identity<Plain<1>>{});
    check("components added to objects already there");
    a.SetActive(false);
    check("an object deactivated");
    GameObject& c = world.CreateObject("c");
    add(c, std::type_identity<ClickDragger>{});
    check("a new object");
    world.Destroy(b.GetComponent<ClickDragger>());
    world.Frames(1);
    made[1].gone = true;
    check("a component destroyed");
    a.SetActive(true);
    world.DestroyImmediate(&c);
    made.back().gone = true;
    check("an object reactivated, another freed at once");
    add(b, std::type_identity<ClickDragger>{});
    check("the same kind added again");
}

}  // namespace
}  // namespace engine
