/*
 * Steps a list of raw, non-owning Animator pointers each update and caches parsed controllers by
 * path. Register and Unregister keep the list and each animator's back pointer in step; OnUpdate
 * then calls Advance on each live entry, and event handlers run from there may re-enter both.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/world.h"
#include "platform/resources/resources.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : WorldSystem(world, system_order::kAnimation) {}

AnimationSystem::~AnimationSystem() {
    // Normally empty: the world frees its objects before its systems.
    for (Animator* a : animators_)
        if (a) a->system_ = nullptr;
}

AnimationSystem& AnimationSystem::Of(World& world) {
    return world.GetSystem<AnimationSystem>();
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(std::string_view path) {
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    // The entry is created before loading, so a failure leaves a null behind and the lookup above
    // returns it without loading or logging again.
    auto& slot = controllers_[std::string(path)];
    const nlohmann::json* doc = world().resources().LoadJson(path);
    if (!doc) {
        world().log().Errorf("animation: no animator controller \"{}\"", path);
        return nullptr;
    }
    std::string error;
    slot = AnimatorController::FromJson(*doc, std::string(path), error);
    if (!slot) world().log().Errorf("animation: animator controller \"{}\" is invalid: {}", path, error);
    return slot;
}

void AnimationSystem::Register(Animator& animator) {
    animator.system_ = this;
    animators_.push_back(&animator);
}

// Erasing during OnUpdate would shift later animators into slots already passed, and one of them
// would miss a frame. The slot is blanked instead.
void AnimationSystem::Unregister(Animator& animator) {
    animator.system_ = nullptr;
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    *it = nullptr;
    holes_ = true;
}

void AnimationSystem::OnUpdate() {
    const float dt = world().time().deltaTime;
    // Animators enabled by an event handler join from the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
}

}  // namespace engine
