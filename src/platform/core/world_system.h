#pragma once
// An engine facility that takes part in the frame (tweens, interface events,
// physics, navigation, animation). Systems are created on first use through
// World::GetSystem<T>() and run, within each phase, in ascending `order`.

#include <cstdint>

namespace engine {

class GameObject;
class Scene;
class World;

class WorldSystem {
public:
    explicit WorldSystem(World& world, int order) : world_(world), order_(order) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;

    int order() const { return order_; }
    World& world() const { return world_; }

    // After every component's FixedUpdate in each fixed step (physics).
    virtual void OnFixedStep() {}
    // Start of the frame, before Start and Update (input delivery).
    virtual void OnEarlyUpdate() {}
    // After Update, deferred calls and routines (tweens, agents, animation).
    virtual void OnUpdate() {}
    // After LateUpdate.
    virtual void OnLateUpdate() {}
    // A scene's content was built and is about to be activated (navigation
    // bakes here).
    virtual void OnSceneBuilt(Scene&) {}
    // A scene is about to be torn down; all its objects are still alive.
    virtual void OnSceneUnloading(Scene&) {}
    // An object is about to be freed (its components' OnDestroy has run).
    virtual void OnObjectFreed(GameObject&) {}

private:
    World& world_;
    int order_;
};

// Conventional orders of the built-in systems.
namespace system_order {
constexpr int kInput = 100;
constexpr int kInterface = 200;
constexpr int kPhysics = 300;
constexpr int kNavigation = 400;
constexpr int kAnimation = 500;
constexpr int kTweens = 600;
constexpr int kAudio = 700;
}  // namespace system_order

}  // namespace engine
