#include "shell/button_mgr.h"

#include <array>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/host/constant.h"
#include "shell/localization_manager.h"

namespace shell {

std::span<const std::string_view> EnumNames(BtnName) {
    static constexpr std::array<std::string_view, 9> kNames{"REWARD", "MOREGAME", "YINSI",   "KEFU",      "EXIT",
                                                            "AGE",    "LANG",     "INSTALL", "NATIVEICON"};
    return kNames;
}

void ButtonMgr::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("btnName", btnName);
    f.Add("btn", btn);
}

void ButtonMgr::Awake() {
    if (!btn) btn = gameObject().GetComponent<engine::Button>();
}

void ButtonMgr::Start() {
    if (engine::Button* button = btn.get())
        button->onClick().AddListener([this] { OnClick(); }, this);
    Constant& bridge = Constant::Instance(world());
    const std::string c = bridge.getChannel();
    bool shown = false;
    switch (btnName) {
        case BtnName::REWARD:
            shown = bridge.getReward();
            break;
        case BtnName::MOREGAME:
            shown = c == "oppo";
            break;
        case BtnName::YINSI:
        case BtnName::KEFU:
            shown = c != "none" && c != "overseas";
            break;
        case BtnName::EXIT:
            shown = true;
            break;
        case BtnName::AGE:
            shown = c != "overseas";
            if (shown)
                if (engine::Image* image = gameObject().GetComponent<engine::Image>())
                    image->SetSprite(std::string(kAgePictures) + std::to_string(bridge.getAge()));
            break;
        case BtnName::LANG:
            shown = c == "hw";
            break;
        case BtnName::INSTALL:
        case BtnName::NATIVEICON:
            shown = false;
            break;
    }
    gameObject().SetActive(shown);
}

void ButtonMgr::OnClick() {
    Constant& bridge = Constant::Instance(world());
    switch (btnName) {
        case BtnName::REWARD:
            clickReward();
            break;
        case BtnName::MOREGAME:
            bridge.moreGame();
            break;
        case BtnName::YINSI:
            bridge.clickYS();
            break;
        case BtnName::KEFU:
            bridge.clickKF();
            break;
        case BtnName::EXIT:
            bridge.exit();
            break;
        case BtnName::LANG:
            changeLang();
            break;
        case BtnName::AGE:
        case BtnName::INSTALL:
        case BtnName::NATIVEICON:
            break;
    }
}

void ButtonMgr::clickReward() {
    engine::World* w = &world();
    Constant::Instance(world()).openVideo([w] { w->log().Info(kRewardLine); }, this);
}

void ButtonMgr::changeLang() {
    engine::PrefStore& prefs = world().prefs();
    const std::string next = prefs.GetString(LocalizationManager::kLangKey) == "zh" ? "en" : "zh";
    prefs.SetString(LocalizationManager::kLangKey, next);
    LocalizationManager::GetInstance(world()).setLang(next);
}

}  // namespace shell
