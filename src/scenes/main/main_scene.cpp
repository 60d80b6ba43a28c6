/*
 * Builds the title screen together with the loading screen and the service objects created beside
 * it. BuildMainScene lays out the title canvas, gives MainUIManager its two callbacks and wires
 * the start button to it. The loading screen is a separate canvas at order 100 against the title's
 * 0, with its panel hidden until needed. ShopCanvas gives both canvases the same scaling.
 */
#include "scenes/main/main_scene.h"

#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/common/shell_calls.h"
#include "shell/loading_manager.h"
#include "shell/performance_set.h"
#include "shop/progression/data_embedding_point_manager.h"
#include "shop/progression/main_ui_manager.h"

namespace scenes {

using namespace scenes::blocks;

namespace {

constexpr Vec2 kLandscape{1920, 1080};

// A match of 0.5 weighs width and height equally when the canvas scales from the 1920 by 1080
// reference.
GameObject& ShopCanvas(engine::World& w, const char* name, int order) {
    GameObject& go = w.CreateObjectWith<RectTransform>(name);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(kLandscape);
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(order);
    return go;
}

void BuildLoadingScreen(engine::World& w) {
    // Drawn over every scene's canvases while it shows.
    GameObject& root = ShopCanvas(w, "LoadingManager", 100);
    GameObject& panel = Panel(w, "loadingPanel", root, Color{0.05f, 0.05f, 0.08f, 1});
    Label(w, "loadingText", panel, {0, 80}, {800, 100}, 56).SetText("加载中…");
    GameObject& sliderObject = Centered(w, "loadingSlider", panel, {0, -60}, {1200, 40});
    AddImage(sliderObject, Color{0.25f, 0.25f, 0.3f, 1}, false);
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    // The bar only displays progress from 0 to 1; players cannot drag it.
    slider.SetInteractable(false);
    // Only the panel is switched off. The root stays active, so the LoadingManager added to it
    // below is not disabled along with the picture it controls.
    panel.SetActive(false);
    auto& loading = root.AddComponent<shell::LoadingManager>();
    loading.loadingPanel = &panel;
    loading.loadingSlider = &slider;
}

}  // namespace

void BuildMainScene(engine::World& w) {
    GameObject& canvas = ShopCanvas(w, "Canvas", 0);
    Panel(w, "background", canvas, Color{0.12f, 0.2f, 0.3f, 1});
    Label(w, "title", canvas, {0, 250}, {1200, 160}, 96).SetText("卡牌小店");
    engine::Button& start = MakeButton(w, "startButton", canvas, {0, -120}, {520, 150}, kYes, "label", 60);
    LabelOf(start)->SetText("开始游戏");
    engine::Button& optimize =
        MakeButton(w, "optimizeButton", canvas, {760, -440}, {300, 90}, kButton, "label", 36);
    LabelOf(optimize)->SetText("省电画质");

    auto& title = canvas.AddComponent<shop::MainUIManager>();
    // Set before the start button is wired, so no click can reach GameStart without them.
    title.changeState = shell_calls::ChangeState(w);
    title.loadScene = shell_calls::LoadThroughLoadingScreen(w);
    Wire(start, title, &shop::MainUIManager::GameStart);

    BuildLoadingScreen(w);
    w.CreateObject("DataEmbeddingPointManager").AddComponent<shop::DataEmbeddingPointManager>();
    GameObject& performance = w.CreateObject("PerformanceSet");
    performance.AddComponent<shell::PerformanceSet>();
    Wire(optimize, performance.AddComponent<shell::OptimizeSet>(), &shell::OptimizeSet::Change);
}

}  // namespace scenes
