#pragma once
// Health: the start-up notice of the scene "health", which every run passes once before the game chooser.
//
// Before its first frame it asks the host bridge for the channel c:
//   - "none" (test mode), "overseas" or "hwedu": the notice panel `health` is hidden and `NextScene` is
//     loaded at once (the load takes effect at the end of the frame);
//   - any other channel: the panel shows, `AgencyText` reads "著作权人：" + the rights holder, and
//     DownHealth() loads `NextScene` by a deferred call kNoticeSeconds of game time later.
// Then, in both cases, it stores the shell language "lang": "en" on "overseas", else "zh" (the language
// is reset from the channel at every start).
//
// `AgencyText` is the label of the panel's child "Agency", found when the component is created.
//
// Initialize(world) is the run's start-up hook: installed with InstallStartHook before the first scene
// loads, it runs once after that scene has loaded and, unless it is "health" itself, loads "health".

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace shell {

class Health : public engine::Component {
    ENGINE_COMPONENT(Health)
public:
    static constexpr std::string_view kSceneName = "health";
    static constexpr std::string_view kAgencyPrefix = "著作权人：";
    static constexpr float kNoticeSeconds = 3;

    engine::Ref<engine::GameObject> health;
    std::string NextScene = "SelectScene";
    engine::Ref<engine::Text> AgencyText;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Start() override;

    void DownHealth();

    // Loads "health" unless it is the active scene.
    static void Initialize(engine::World& world);
    // Makes Initialize run once, after the first scene of `world` has loaded.
    static void InstallStartHook(engine::World& world);
};

}  // namespace shell
