#pragma once
// "menu": the guessing game's menu scene, built in code. docs/scenes.md lists its objects.
//
//   logic  "MenuController" with menuControl and options, the sound players (tags "audioSourceSfx",
//          "music");
//   2D     one screen-space canvas "Canvas": the coin label and coins video, the gift icon, the option
//          buttons (music, effects, language, help), the games-service buttons, the player buttons, the
//          promotion box, and the panels (board and colour choice, video offer, coins reward, help, gifts
//          with the chest and the roulette, languages, rating, quit confirmation, loading), each wired to
//          its operations.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace guessing {
class giftsController;
class menuControl;
class selfAdsCarroussel;
}  // namespace guessing

namespace scenes {

void BuildMenuScene(engine::World& world);

namespace menu {
// The gifts panel below `canvas`, with `gifts` wired to it; the menu's toggle closes it.
void BuildGiftsPanel(engine::World& world, engine::GameObject& canvas, guessing::menuControl& menu);
// The promotion box below `canvas`, with its entries.
void BuildPromotionBox(engine::World& world, engine::GameObject& canvas);
}  // namespace menu

}  // namespace scenes
