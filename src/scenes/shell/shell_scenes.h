#pragma once
// The start-up shell's scenes, built in code; docs/scenes.md lists their objects.
//
//   "health"       the start-up notice (Health), which every run passes once;
//   "SelectScene"  the game chooser: a button per game, the host's service buttons (ButtonMgr), the
//                  language button, the music switch.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

void BuildHealthScene(engine::World& world);
void BuildSelectScene(engine::World& world);

namespace shell_ui {
// A screen-space canvas root of the shell, laid out so that it fits a portrait or a landscape screen.
engine::GameObject& ShellCanvas(engine::World& world, const char* name, int order);
}  // namespace shell_ui

}  // namespace scenes
