/*
 * Builds the counter scene in code: a canvas with a title, the count label, two buttons and a
 * hidden full-screen notice, then a CounterDemo that drives them. The helpers create and size the
 * elements; BuildCounterScene keeps references to the parts that change or take taps and hands
 * them to CounterDemo at the end. Captions are fixed here, while the count label gets its text
 * from CounterDemo.
 */
#include "scenes/example/counter_scene.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/example/counter_demo.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

// An element anchored at a point of its parent, `size` units large.
GameObject& Element(engine::World& w, const char* name, engine::Transform& parent, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    GameObject& go = w.CreateObjectWith<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.transform());
    // Equal anchors pin the element to one point, so the size delta is its full size.
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return go;
}

// Stretches an element over its whole parent.
void Fill(GameObject& go) {
    auto& rt = static_cast<RectTransform&>(go.transform());
    // Anchors at opposite corners make the size delta relative to the parent, so zero means
    // exactly the parent's size.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
}

engine::Text& Label(engine::World& w, const char* name, engine::Transform& parent, const char* text,
                    int size) {
    GameObject& go = w.CreateObjectWith<RectTransform>(name, &parent);
    Fill(go);
    auto& label = go.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    // Lets taps on the text reach the button it lies on.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& MakeButton(engine::World& w, const char* name, engine::Transform& parent, Vec2 position,
                           const char* caption) {
    GameObject& go = Element(w, name, parent, {0.5f, 0.5f}, position, {360, 140});
    go.AddComponent<engine::Image>().SetColor(Color{0.2f, 0.5f, 0.9f, 1});
    auto& button = go.AddComponent<engine::Button>();
    Label(w, "label", go.transform(), caption, 56);
    return button;
}

}  // namespace

void BuildCounterScene(engine::World& w) {
    GameObject& canvasObj = w.CreateObjectWith<RectTransform>("Canvas");
    canvasObj.AddComponent<engine::Canvas>();

    engine::Transform& root = canvasObj.transform();
    Element(w, "titleArea", root, {0.5f, 1}, {0, -200}, {900, 160});
    // The name must match the element created just above, since the result of Find is dereferenced
    // directly.
    Label(w, "title", *root.Find("titleArea"), "计数器", 72);

    GameObject& labelArea = Element(w, "countLabel", root, {0.5f, 0.5f}, {0, 300}, {600, 200});
    auto& countText = labelArea.AddComponent<engine::Text>();
    countText.SetFontSize(120);
    countText.SetRaycastTarget(false);

    auto& add = MakeButton(w, "addButton", root, {0, 0}, "+1");
    // At 140 units high and 200 apart, the two buttons leave a gap of 60.
    auto& reset = MakeButton(w, "resetButton", root, {0, -200}, "重置");

    // The notice covers the whole screen and takes every tap until dismissed.
    GameObject& notice = w.CreateObjectWith<RectTransform>("noticePanel", &root);
    Fill(notice);
    notice.AddComponent<engine::Image>().SetColor(Color{0, 0, 0, 0.6f});
    // ShowNoticeLater fades the notice in through this group's alpha.
    notice.AddComponent<engine::CanvasGroup>();
    auto& dismiss = notice.AddComponent<engine::Button>();
    Label(w, "message", notice.transform(), "点击任意处继续", 64);
    notice.SetActive(false);

    auto& demo = canvasObj.AddComponent<CounterDemo>();
    // CounterDemo::Awake adds listeners only for references already set, so these must be assigned
    // before it runs.
    demo.countLabel = &countText;
    demo.addButton = &add;
    demo.resetButton = &reset;
    demo.noticePanel = &dismiss;
}

}  // namespace scenes
