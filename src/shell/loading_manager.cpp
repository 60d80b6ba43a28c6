#include "shell/loading_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"

namespace shell {

LoadingManager* LoadingManager::Instance(engine::World& world) {
    LoadingManager* m = instance.get();
    return m && &m->world() == &world ? m : nullptr;
}

void LoadingManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("loadingPanel", loadingPanel);
    f.Add("loadingSlider", loadingSlider);
}

void LoadingManager::Awake() {
    // A manager left in a world that is going away does not count: a new world starts a new run.
    if (LoadingManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void LoadingManager::OnDisable() {
    if (engine::Slider* slider = loadingSlider.get()) slider->SetValue(0);
}

void LoadingManager::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void LoadingManager::Load(std::string sceneName) {
    if (loading()) {
        world().log().Infof("LoadingManager: already loading; {} is not loaded", sceneName);
        return;
    }
    if (engine::GameObject* panel = loadingPanel.get()) panel->SetActive(true);
    op_ = world().LoadSceneAsync(std::move(sceneName));
    StartRoutine(LoadRoutine(op_));
}

engine::Routine LoadingManager::LoadRoutine(std::shared_ptr<engine::AsyncOperation> op) {
    while (!op->isDone) {
        if (engine::Slider* slider = loadingSlider.get()) slider->SetValue(std::min(1.0f, op->progress / 0.9f));
        co_await engine::Wait::NextFrame();
    }
    if (engine::GameObject* panel = loadingPanel.get()) panel->SetActive(false);
}

}  // namespace shell
