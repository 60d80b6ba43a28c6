/*
 * Turns mouse and key callbacks into a queue of finger and key events that is drained once per
 * frame. Button and Move convert the position first and hand it to Push, where every touch enters
 * the queue and the finger's last position is recorded. The down_ flags decide what gets through:
 * moves count for held buttons, and ReleaseAll ends held touches at their last position.
 */
#include "app/play/pointer_mapping.h"

#include <algorithm>
#include <cmath>

namespace app::play {

using engine::TouchPhase;
using engine::Vec2;

PointerMapping::PointerMapping(Vec2 window, Vec2 screen) : window_(window), screen_(screen) {}

// In a window 400 high over a screen 800 high, y = 100 from the top becomes (400 - 100) * 2 = 600
// from the bottom. A side of zero scales by 1 rather than dividing by zero. Clamping pins a drag
// beyond the window to the screen's edge.
Vec2 PointerMapping::ToScreen(double x, double y) const {
    double sx = window_.x > 0 ? screen_.x / window_.x : 1;
    double sy = window_.y > 0 ? screen_.y / window_.y : 1;
    double px = std::clamp(x * sx, 0.0, double(screen_.x));
    double py = std::clamp((double(window_.y) - y) * sy, 0.0, double(screen_.y));
    return {float(std::round(px)), float(std::round(py))};
}

void PointerMapping::Push(int finger, TouchPhase phase, Vec2 at) {
    if (phase == TouchPhase::Moved) {
        if (at == last_[finger]) return;
        // One move per finger and frame: a later move replaces this frame's earlier one,
        // unless the finger went down or up in between.
        for (auto it = frame_.rbegin(); it != frame_.rend(); ++it) {
            if (it->kind != MappedEvent::Kind::Touch || it->finger != finger) continue;
            if (it->phase == TouchPhase::Moved) {
                it->position = at;
                last_[finger] = at;
                return;
            }
            // The finger's newest event is a press or release, and merging past it would reorder
            // the gesture.
            break;
        }
    }
    frame_.push_back({MappedEvent::Kind::Touch, finger, phase, at, engine::Key::Back});
    last_[finger] = at;
}

void PointerMapping::Button(MouseButton button, bool down, double x, double y) {
    int f = FingerOf(button);
    Vec2 at = ToScreen(x, y);
    if (down == down_[f]) return;  // a repeated press or a release we never saw pressed
    down_[f] = down;
    Push(f, down ? TouchPhase::Began : TouchPhase::Ended, at);
}

void PointerMapping::Move(double x, double y) {
    Vec2 at = ToScreen(x, y);
    for (int f = 0; f < 2; ++f)
        if (down_[f]) Push(f, TouchPhase::Moved, at);
}

void PointerMapping::Key(engine::Key key) {
    MappedEvent e;
    e.kind = MappedEvent::Kind::Key;
    e.key = key;
    frame_.push_back(e);
}

void PointerMapping::ReleaseAll() {
    for (int f = 0; f < 2; ++f)
        if (down_[f]) {
            down_[f] = false;
            Push(f, TouchPhase::Ended, last_[f]);
        }
}

std::vector<MappedEvent> PointerMapping::TakeFrame() {
    std::vector<MappedEvent> out;
    out.swap(frame_);
    return out;
}

}  // namespace app::play
