#pragma once
// How a desktop mouse and keyboard stand in for a phone's fingers and keys.
//
//   left button      finger 0: press, move, release become Began, Moved, Ended
//   right button     finger 1, held while it is down (look around while walking)
//   Escape           the back key
//   Delete           the delete key
//
// Window positions (pixels from the top-left corner of the window's client
// area) become screen pixels of the world (origin bottom-left), scaled when
// the window is not the size of the world's screen, and rounded to whole
// pixels so that a recording reads cleanly.
//
// Events are gathered between frames and handed over once per frame
// (TakeFrame). A finger carries at most one move per frame: later moves in the
// same frame replace the earlier one, since the engine delivers one event per
// finger and frame anyway, and a 60 Hz stream of moves is what a phone gives.
// A press and release within one frame both stay, in order (a quick tap).
// Moves while no button is down are not touches and are dropped; a move to
// where the finger already is is dropped too.

#include <optional>
#include <vector>

#include "platform/input/input.h"
#include "platform/math/vec.h"

namespace app::play {

enum class MouseButton { Left, Right };

// One input event for the engine, as the driver's "touch" and "key" commands carry it.
struct MappedEvent {
    enum class Kind { Touch, Key };
    Kind kind = Kind::Touch;
    int finger = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 position;  // screen pixels, origin bottom-left
    engine::Key key = engine::Key::Back;
    bool operator==(const MappedEvent&) const = default;
};

class PointerMapping {
public:
    // `window`: the client area in window pixels; `screen`: the world's screen in pixels.
    PointerMapping(engine::Vec2 window, engine::Vec2 screen);
    void Resize(engine::Vec2 window) { window_ = window; }
    // The game changed the screen's resolution.
    void SetScreen(engine::Vec2 screen) { screen_ = screen; }
    engine::Vec2 screen() const { return screen_; }

    void Button(MouseButton button, bool down, double x, double y);
    void Move(double x, double y);
    void Key(engine::Key key);
    // A lost window focus lifts every finger where it is, so none stays down forever.
    void ReleaseAll();

    // The events of this frame, oldest first; the list starts empty again.
    std::vector<MappedEvent> TakeFrame();

    // Screen pixels of a window position.
    engine::Vec2 ToScreen(double x, double y) const;
    bool fingerDown(int finger) const { return down_[finger]; }

private:
    static int FingerOf(MouseButton b) { return b == MouseButton::Left ? 0 : 1; }
    void Push(int finger, engine::TouchPhase phase, engine::Vec2 at);

    engine::Vec2 window_, screen_;
    bool down_[2] = {false, false};
    engine::Vec2 last_[2];  // last position sent per finger
    std::vector<MappedEvent> frame_;
};

}  // namespace app::play
