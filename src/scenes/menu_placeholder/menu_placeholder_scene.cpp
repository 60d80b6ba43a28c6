/*
 * Builds a canvas with a background and one button drawn over it because it is created later; the
 * scene that button opens is just the name stored in its component.
 */
#include "scenes/menu_placeholder/menu_placeholder_scene.h"

#include "scenes/common/interface_blocks.h"
#include "scenes/shell/shell_scenes.h"
#include "shell/select_scene_btn.h"

namespace scenes {

using namespace scenes::blocks;

void BuildMenuPlaceholderScene(engine::World& w) {
    GameObject& canvas = shell_ui::ShellCanvas(w, "Canvas", 0);
    Panel(w, "background", canvas, Color{0.15f, 0.1f, 0.2f, 1});
    engine::Button& play = MakeButton(w, "playButton", canvas, {0, 0}, {600, 150}, kYes, "label", 56);
    LabelOf(play)->SetText("开始");
    play.gameObject().AddComponent<shell::SelectSceneBtn>().m_SceneName = "room1";
}

}  // namespace scenes
