#pragma once
// The world's animation facility: loads animator controllers by resource path
// (one shared copy per path, failures included, so a missing asset is
// reported once however many animators name it) and updates every active and
// enabled Animator once per frame in the OnUpdate phase, with the frame's
// game time. Animators register themselves while enabled.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/world_system.h"

namespace engine {

class Animator;

class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;
    static AnimationSystem& Of(World& world);

    // The controller at that resource path; null (reported once) when it is
    // missing or not a valid controller.
    std::shared_ptr<const AnimatorController> LoadController(std::string_view path);

    void OnUpdate() override;

private:
    friend class Animator;
    void Register(Animator& animator);
    void Unregister(Animator& animator);

    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    // Registration order; unregistering during an update leaves a hole that
    // is closed after it.
    std::vector<Animator*> animators_;
    bool holes_ = false;
};

}  // namespace engine
