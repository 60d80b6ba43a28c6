#pragma once
// The shell's operations as the scenes hand them to game components that must not know the shell: the
// host bridge's state codes and loads through the loading screen. Used only by the scene builders.

#include <functional>
#include <string>

#include "platform/core/world.h"
#include "shell/host/constant.h"
#include "shell/loading_manager.h"

namespace scenes::shell_calls {

// Constant.changeState on the run's bridge.
inline std::function<void(int)> ChangeState(engine::World& world) {
    engine::World* w = &world;
    return [w](int code) { shell::Constant::Instance(*w).changeState(code); };
}

// LoadingManager.Load on the run's loading screen; without one (a scene loaded on its own) the scene
// loads at the end of the frame.
inline std::function<void(const std::string&)> LoadThroughLoadingScreen(engine::World& world) {
    engine::World* w = &world;
    return [w](const std::string& scene) {
        if (shell::LoadingManager* loading = shell::LoadingManager::Instance(*w))
            loading->Load(scene);
        else
            w->LoadScene(scene);
    };
}

}  // namespace scenes::shell_calls
