#pragma once
// "Main": the card shop's title screen, built in code; docs/scenes.md lists its objects.
//   "Canvas"                 the title, the start button (MainUIManager.GameStart) and the low-power button
//                            (OptimizeSet.Change), with MainUIManager on the canvas;
//   "LoadingManager"         the loading screen (LoadingManager with its canvas, `loadingPanel` and
//                            `loadingSlider`), which survives into the shop;
//   "DataEmbeddingPointManager"  the shop's analytics service;
//   "PerformanceSet"         PerformanceSet and OptimizeSet.

namespace engine {
class World;
}

namespace scenes {

void BuildMainScene(engine::World& world);

}  // namespace scenes
