#pragma once
// LoadingManager: the loading screen between the shop's scenes "Main" and "Game". Load(sceneName) shows
// `loadingPanel` and starts the loading routine, which loads the scene in the background (the current
// scene is replaced when it is ready) and, every frame until the load has finished, sets
// `loadingSlider` to min(1, progress / 0.9) of the engine's load progress (0.9 once the data is loaded,
// 1 when the scene is active); once the new scene is active the panel hides. A Load while a load is in
// progress is ignored (a second tap on a start button must not load the scene twice). When the manager
// becomes inactive, the slider is reset to 0.
//
// One per run: the first to wake registers as `instance` and survives scene loads with its object (put
// it on a root object that also carries the panel's canvas); a later one (the scene that holds it,
// entered again) destroys its own object and the first stays. Instance(world) is the run's manager, or
// none when no scene brought one.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class GameObject;
class Slider;
class World;
}  // namespace engine

namespace shell {

class LoadingManager : public engine::Component {
    ENGINE_COMPONENT(LoadingManager)
public:
    inline static engine::Ref<LoadingManager> instance;
    static LoadingManager* Instance(engine::World& world);

    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Slider> loadingSlider;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Load(std::string sceneName);
    // A background load asked for by Load has not finished yet.
    bool loading() const { return op_ && !op_->isDone; }

private:
    engine::Routine LoadRoutine(std::shared_ptr<engine::AsyncOperation> op);
    std::shared_ptr<engine::AsyncOperation> op_;
};

}  // namespace shell
