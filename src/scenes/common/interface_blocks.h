#pragma once
// Building blocks of the scenes' interfaces: rectangles placed on a canvas in reference pixels, panels that
// cover the screen, labels, images and buttons. Used only by the scene builders.

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace scenes::blocks {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

inline constexpr Color kDim{0, 0, 0, 0.75f};
inline constexpr Color kWindow{0.16f, 0.2f, 0.3f, 0.96f};
inline constexpr Color kButton{0.2f, 0.5f, 0.9f, 1};
inline constexpr Color kYes{0.2f, 0.7f, 0.3f, 1};
inline constexpr Color kNo{0.8f, 0.25f, 0.2f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};

inline RectTransform& Rt(GameObject& go) {
    return static_cast<RectTransform&>(go.transform());
}

// An element whose pivot sits at `anchor` of its parent, offset by `position`, `size` large.
inline GameObject& Element(engine::World& w, std::string name, GameObject& parent, Vec2 anchor, Vec2 position,
                           Vec2 size) {
    GameObject& go = w.CreateObjectWith<RectTransform>(std::move(name), &parent.transform());
    RectTransform& rt = Rt(go);
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return go;
}

// An element centred in its parent.
inline GameObject& Centered(engine::World& w, std::string name, GameObject& parent, Vec2 position,
                            Vec2 size) {
    return Element(w, std::move(name), parent, {0.5f, 0.5f}, position, size);
}

// An element stretched over its whole parent.
inline GameObject& Stretched(engine::World& w, std::string name, GameObject& parent) {
    GameObject& go = w.CreateObjectWith<RectTransform>(std::move(name), &parent.transform());
    RectTransform& rt = Rt(go);
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    return go;
}

inline engine::Image& AddImage(GameObject& go, Color color, bool raycast = true) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

// A picture that takes no taps.
inline GameObject& Picture(engine::World& w, std::string name, GameObject& parent, Vec2 position, Vec2 size,
                           Color color = kWhite) {
    GameObject& go = Centered(w, std::move(name), parent, position, size);
    AddImage(go, color, false);
    return go;
}

// A full-screen panel that takes every tap that reaches it, so nothing below it can be pressed.
inline GameObject& Panel(engine::World& w, std::string name, GameObject& parent, Color color = kDim) {
    GameObject& go = Stretched(w, std::move(name), parent);
    AddImage(go, color);
    return go;
}

// A label on its own rectangle; labels never take taps.
inline engine::Text& Label(engine::World& w, std::string name, GameObject& parent, Vec2 position, Vec2 size,
                           int fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    GameObject& go = Centered(w, std::move(name), parent, position, size);
    auto& label = go.AddComponent<engine::Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

// A button with an optional caption label named `labelName` (a C_ field of the interface), filling it.
inline engine::Button& MakeButton(engine::World& w, std::string name, GameObject& parent, Vec2 position,
                                  Vec2 size, Color color = kButton, std::string labelName = {},
                                  int fontSize = 48) {
    GameObject& go = Centered(w, std::move(name), parent, position, size);
    AddImage(go, color);
    auto& button = go.AddComponent<engine::Button>();
    if (!labelName.empty()) {
        GameObject& labelObject = Stretched(w, std::move(labelName), go);
        auto& label = labelObject.AddComponent<engine::Text>();
        label.SetFontSize(fontSize);
        label.SetAlignment(engine::TextAnchor::MiddleCenter);
        label.SetRaycastTarget(false);
    }
    return button;
}

inline engine::Text* LabelOf(engine::Button& button) {
    for (engine::Transform* child : button.transform().children())
        if (auto* text = child->gameObject().GetComponent<engine::Text>()) return text;
    return nullptr;
}

// The scene's wiring: a persistent listener that does nothing once `owner` is gone.
inline void Wire(engine::Button& button, engine::Object* owner, std::function<void()> fn) {
    button.onClick().AddPersistentListener(std::move(fn), owner);
}

// The scene's wiring of a button to one operation of a component.
template <class C>
void Wire(engine::Button& button, C& component, void (C::*operation)()) {
    C* target = &component;
    Wire(button, target, [target, operation] { (target->*operation)(); });
}

}  // namespace scenes::blocks
