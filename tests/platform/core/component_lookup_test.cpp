// Finding components by type without a dynamic_cast on every call: the
// remembered answers must be the dynamic_cast's, for every dynamic type and
// base, including bases that sit at an offset and types that do not match.

#include <gtest/gtest.h>

#include <memory>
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
    // More dynamic types than the table has places, so that answers are evicted and asked again.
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

}  // namespace
}  // namespace engine
