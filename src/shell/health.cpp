#include "shell/health.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "shell/host/constant.h"
#include "shell/localization_manager.h"

namespace shell {

void Health::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("health", health);
    f.Add("NextScene", NextScene);
    f.Add("AgencyText", AgencyText);
}

void Health::Awake() {
    if (AgencyText || !health) return;
    for (engine::Transform* child : health->transform().children())
        if (child->gameObject().name() == "Agency") {
            AgencyText = child->gameObject().GetComponent<engine::Text>();
            break;
        }
}

void Health::Start() {
    Constant& bridge = Constant::Instance(world());
    const std::string channel = bridge.getChannel();
    if (channel == "none" || channel == "overseas" || channel == "hwedu") {
        if (health) health->SetActive(false);
        DownHealth();
    } else {
        if (health) health->SetActive(true);
        if (engine::Text* label = AgencyText.get()) label->SetText(std::string(kAgencyPrefix) + bridge.getRuanZhu());
        Invoke("DownHealth", kNoticeSeconds, [this] { DownHealth(); });
    }
    world().prefs().SetString(LocalizationManager::kLangKey, channel == "overseas" ? "en" : "zh");
}

void Health::DownHealth() {
    world().log().Infof("Health: loading {}", NextScene);
    world().LoadScene(NextScene);
}

void Health::Initialize(engine::World& world) {
    engine::Scene* active = world.activeScene();
    if (active && active->name() == kSceneName) return;
    world.LoadScene(std::string(kSceneName));
}

void Health::InstallStartHook(engine::World& world) {
    engine::World* w = &world;
    world.AfterFirstSceneLoad([w] { Initialize(*w); });
}

}  // namespace shell
