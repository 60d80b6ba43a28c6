#pragma once
// A world with one screen-space canvas at the reference resolution, so that
// one interface unit is one screen pixel, and helpers that place boxes by
// their screen rectangle.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine::test {

class UiWorld : public ::testing::Test {
protected:
    UiWorld()
        : root(world.CreateObjectWith<RectTransform>("Canvas")),
          canvas(root.AddComponent<Canvas>()),
          events(world.GetSystem<EventSystem>()),
          input(world.GetSystem<Input>()) {}

    // An element placed at `r`, measured from its parent's lower-left corner
    // (for children of the canvas: screen pixels).
    GameObject& Box(std::string name, Rect r, GameObject* parent = nullptr) {
        GameObject& go =
            world.CreateObjectWith<RectTransform>(std::move(name), &(parent ? *parent : root).transform());
        RectTransform& rt = *AsRect(go);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        rt.SetSizeDelta({r.width, r.height});
        return go;
    }
    // A box with an Image, the usual raycast target.
    GameObject& Panel(std::string name, Rect r, GameObject* parent = nullptr) {
        GameObject& go = Box(std::move(name), r, parent);
        go.AddComponent<Image>();
        return go;
    }
    // One finger tap delivered through the input queue: down, then up.
    void FingerTap(Vec2 p, int finger = 0) {
        input.QueueTouch(finger, TouchPhase::Began, p);
        input.QueueTouch(finger, TouchPhase::Ended, p);
        world.Frames(2);
    }

    World world;
    GameObject& root;
    Canvas& canvas;
    EventSystem& events;
    Input& input;
};

}  // namespace engine::test
