// "SelectScene": the game chooser. One button per game (SelectSceneBtn with the game's first scene and
// its state code), the host's service buttons (ButtonMgr, one per kind, named after the kind), the music
// switch, and the shell's texts in the shell language.

#include <array>
#include <string>

#include "platform/ui/text.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/shell/shell_scenes.h"
#include "shell/button_mgr.h"
#include "shell/localization_text.h"
#include "shell/music_manager.h"
#include "shell/select_scene_btn.h"

namespace scenes {

using namespace scenes::blocks;

namespace {

constexpr Color kService{0.3f, 0.35f, 0.45f, 1};

void Localize(engine::Text* label, const char* key) {
    if (label) label->gameObject().AddComponent<shell::LocalizationText>().key = key;
}

engine::Button& GameButton(engine::World& w, const char* name, GameObject& parent, float y, const char* scene,
                           int code, const char* key) {
    engine::Button& button = MakeButton(w, name, parent, {0, y}, {640, 150}, kButton, "label", 56);
    Localize(LabelOf(button), key);
    auto& select = button.gameObject().AddComponent<shell::SelectSceneBtn>();
    select.m_SceneName = scene;
    select.m_ChangeState = code;
    return button;
}

struct ServiceButton {
    shell::BtnName kind;
    Vec2 position;
    const char* key;  // its label's text; none for the age picture
};

}  // namespace

void BuildSelectScene(engine::World& w) {
    GameObject& canvas = shell_ui::ShellCanvas(w, "Canvas", 0);
    Panel(w, "background", canvas, Color{0.1f, 0.12f, 0.18f, 1});
    Localize(&Label(w, "title", canvas, {0, 420}, {1000, 120}, 64), "selectTitle");
    GameObject& logo = Picture(w, "logo", canvas, {0, 290}, {400, 120});
    auto& logoText = logo.AddComponent<shell::LocalizationImage>();
    logoText.zh = "My/Textrues/logo_zh";
    logoText.en = "My/Textrues/logo_en";

    GameButton(w, "shopButton", canvas, 110, "Main", 0, "shopGame");
    GameButton(w, "guessButton", canvas, -70, "menu", 0, "guessGame");

    const std::array<ServiceButton, 9> services{{
        {shell::BtnName::REWARD, {-375, -250}, "reward"},
        {shell::BtnName::MOREGAME, {-125, -250}, "moreGame"},
        {shell::BtnName::YINSI, {125, -250}, "privacy"},
        {shell::BtnName::KEFU, {375, -250}, "service"},
        {shell::BtnName::EXIT, {-375, -380}, "exit"},
        {shell::BtnName::AGE, {-125, -380}, nullptr},
        {shell::BtnName::LANG, {125, -380}, "lang"},
        {shell::BtnName::INSTALL, {-125, -480}, "install"},
        {shell::BtnName::NATIVEICON, {125, -480}, "nativeIcon"},
    }};
    for (const ServiceButton& s : services) {
        const std::string name(shell::EnumNames(s.kind)[size_t(s.kind)]);
        const bool picture = s.kind == shell::BtnName::AGE;
        engine::Button& button = MakeButton(w, name, canvas, s.position, picture ? Vec2{110, 110} : Vec2{230, 100},
                                            picture ? kWhite : kService, picture ? "" : "label", 36);
        Localize(LabelOf(button), s.key);
        button.gameObject().AddComponent<shell::ButtonMgr>().btnName = s.kind;
    }

    // The music switch: `music_on` shows while sound is on and turns it off, `music_off` the other way.
    GameObject& music = Centered(w, "music", canvas, {375, -380}, {230, 100});
    auto& switcher = music.AddComponent<shell::MusicManager>();
    engine::Button& on = MakeButton(w, "music_on", music, {0, 0}, {230, 100}, kYes, "label", 36);
    engine::Button& off = MakeButton(w, "music_off", music, {0, 0}, {230, 100}, kNo, "label", 36);
    Localize(LabelOf(on), "musicOn");
    Localize(LabelOf(off), "musicOff");
    off.gameObject().SetActive(false);
    switcher.music_on = &on.gameObject();
    switcher.music_off = &off.gameObject();
    shell::MusicManager* m = &switcher;
    Wire(on, m, [m] { m->setMusic(0); });
    Wire(off, m, [m] { m->setMusic(1); });

    // The guessing game's language, written before its menu opens.
    w.CreateObject("InitLanuage").AddComponent<shell::InitLanuage>();
}

}  // namespace scenes
