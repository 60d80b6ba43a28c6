#pragma once
// Shared pieces of the board view tests: an interface graphic under a canvas, and stepping until a
// condition holds.

#include <functional>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace guessing::board_test {

constexpr float kFrame = 1.0f / 60.0f;

// A canvas with one child interface object named `name`; returns the child.
inline engine::GameObject& UiObject(engine::World& world, const char* name) {
    engine::GameObject& canvas = world.CreateObjectWith<engine::RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    return world.CreateObjectWith<engine::RectTransform>(name, &canvas.transform());
}

// Steps frames of the world's frame length until `done` holds or `maxFrames` ran; returns the frames
// stepped, or -1 if it never held.
inline int FramesUntil(engine::World& world, const std::function<bool()>& done, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
        world.Step(world.frameLength());
        if (done()) return i;
    }
    return -1;
}

}  // namespace guessing::board_test
