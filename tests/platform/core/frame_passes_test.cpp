// The frame's component passes visit only the types that override a hook:
// which types take part is derived from the type, and the order, the joining
// of new components and the removal of destroyed ones are as if every
// component were visited.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

class Noter : public Component {
    ENGINE_COMPONENT(Noter)
public:
    Calls* calls = nullptr;

protected:
    void Note(const char* hook) {
        if (calls) calls->push_back(gameObject().name() + "." + hook);
    }
};

// Overrides only LateUpdate.
class LateOnly : public Noter {
    ENGINE_COMPONENT(LateOnly)
public:
    void LateUpdate() override { Note("LateUpdate"); }
};

// Overrides Update in a private section.
class PrivateUpdate : public Noter {
    ENGINE_COMPONENT(PrivateUpdate)
private:
    void Update() override { Note("Update"); }
};

// Inherits Update from a component type above it.
class UpdateBase : public Noter {
    ENGINE_COMPONENT(UpdateBase)
public:
    void Update() override { Note("Update"); }
};
class InheritsUpdate : public UpdateBase {
    ENGINE_COMPONENT(InheritsUpdate)
public:
    void FixedUpdate() override { Note("FixedUpdate"); }
};

// Adds a component during Update, or destroys a neighbour.
class Spawner : public Noter {
    ENGINE_COMPONENT(Spawner)
public:
    bool spawn = false;
    Component* victim = nullptr;
    void Update() override {
        Note("Update");
        if (spawn) {
            spawn = false;
            gameObject().AddComponent<UpdateBase>().calls = calls;
        }
        if (victim) {
            world().Destroy(victim);
            victim = nullptr;
        }
    }
};

TEST(CoreFramePasses, TypesTakePartInTheHooksTheyOverride) {
    EXPECT_EQ(Noter().ImplementedPhases(), 0);
    EXPECT_EQ(LateOnly().ImplementedPhases(), phase::kLateUpdate);
    EXPECT_EQ(PrivateUpdate().ImplementedPhases(), phase::kUpdate);
    EXPECT_EQ(InheritsUpdate().ImplementedPhases(), phase::kUpdate | phase::kFixedUpdate);
    // Transforms never act per frame.
    EXPECT_EQ(Transform().ImplementedPhases(), 0);
}

TEST(CoreFramePasses, OrderIsCreationOrderAcrossTypes) {
    Calls calls;
    World world;
    world.time().fixedDeltaTime = 1.0f / 60.0f;
    auto add = [&](const char* name, auto tag) -> Noter& {
        using T = decltype(tag);
        auto& c = world.CreateObject(name).AddComponent<T>();
        c.calls = &calls;
        return c;
    };
    add("a", InheritsUpdate{});
    add("b", LateOnly{});
    add("c", PrivateUpdate{});
    add("d", Noter{});
    add("e", UpdateBase{});
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, (Calls{"a.FixedUpdate", "a.Update", "c.Update", "e.Update", "b.LateUpdate"}));
}

TEST(CoreFramePasses, NewComponentsJoinNextFrameAndDestroyedOnesLeave) {
    Calls calls;
    World world;
    auto& first = world.CreateObject("first").AddComponent<Spawner>();
    first.calls = &calls;
    first.spawn = true;
    auto& second = world.CreateObject("second").AddComponent<UpdateBase>();
    second.calls = &calls;
    auto& third = world.CreateObject("third").AddComponent<UpdateBase>();
    third.calls = &calls;
    world.Frames(1);
    EXPECT_EQ(calls, (Calls{"first.Update", "second.Update", "third.Update"}));

    // The spawned component runs from the next frame, after the older ones.
    calls.clear();
    first.victim = &second;
    world.Frames(1);
    EXPECT_EQ(calls, (Calls{"first.Update", "second.Update", "third.Update", "first.Update"}));

    // Destroyed at the end of that frame; later removals still find their place after the list closed up.
    calls.clear();
    first.victim = &third;
    world.Frames(1);
    EXPECT_EQ(calls, (Calls{"first.Update", "third.Update", "first.Update"}));
    calls.clear();
    world.Frames(1);
    EXPECT_EQ(calls, (Calls{"first.Update", "first.Update"}));
}

TEST(CoreFramePasses, InactiveDisabledAndTemplateComponentsAreSkipped) {
    Calls calls;
    World world;
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.transform());
    child.AddComponent<UpdateBase>().calls = &calls;
    auto& off = world.CreateObject("off").AddComponent<UpdateBase>();
    off.calls = &calls;
    off.SetEnabled(false);
    GameObject& prefab = world.CreatePrefab("prefab");
    prefab.AddComponent<UpdateBase>().calls = &calls;
    world.Frames(1);
    EXPECT_EQ(calls, (Calls{"child.Update"}));

    calls.clear();
    parent.SetActive(false);
    off.SetEnabled(true);
    world.Instantiate(prefab);
    world.Frames(1);
    EXPECT_EQ(calls, (Calls{"off.Update", "prefab(Clone).Update"}));
}

}  // namespace
}  // namespace engine
