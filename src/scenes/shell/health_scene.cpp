// "health": the start-up notice. A full-screen panel `health` with the health notice and the rights
// holder's label "Agency"; the object "Health" decides whether it shows and loads the chooser.

#include "platform/ui/text.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/shell/shell_scenes.h"
#include "shell/health.h"
#include "shell/localization_text.h"

namespace scenes {

using namespace scenes::blocks;

void BuildHealthScene(engine::World& w) {
    GameObject& canvas = shell_ui::ShellCanvas(w, "Canvas", 0);
    GameObject& panel = Panel(w, "health", canvas, Color{0.05f, 0.07f, 0.1f, 1});
    Label(w, "title", panel, {0, 300}, {1000, 120}, 64).gameObject().AddComponent<shell::LocalizationText>().key =
        "healthTitle";
    engine::Text& notice = Label(w, "notice", panel, {0, 80}, {1000, 300}, 44);
    notice.gameObject().AddComponent<shell::LocalizationText>().key = "healthNotice";
    Label(w, "Agency", panel, {0, -350}, {1000, 80}, 36);
    // Shown only on channels that need the notice (Health decides before the first frame).
    panel.SetActive(false);

    auto& health = w.CreateObject("Health").AddComponent<shell::Health>();
    health.health = &panel;
    health.NextScene = "SelectScene";
}

}  // namespace scenes
