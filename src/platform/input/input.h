#pragma once
// Touches and keys as the game reads them: injected by the front end or the
// scripted driver, delivered at the start of the next frame.
//
// Frame rule: events queued at any time (between frames, or by game code
// during a frame) are delivered in the next World::Step, in OnEarlyUpdate,
// before interface events are routed and before any Update. A finger carries
// at most one event per frame; further events queued for the same finger wait
// for the following frames in the order they were queued, so "began, moved,
// ended" queued at once plays over three frames, as a real finger would.
//
// A finger that is down and got no event this frame reports Stationary with
// zero movement at its last position. A finger that ended or was cancelled is
// gone from the next frame. `deltaPosition` is the movement since that
// finger's previous event (zero for Began).
//
// Touches are listed in the order their fingers went down. Positions are
// screen pixels, origin bottom-left (see World::screenSize()).
//
// Inconsistent input is repaired, with a warning line: Moved/Stationary for a
// finger that is not down is delivered as Began, Began for a finger already
// down as Moved, Ended/Canceled for a finger that is not down is dropped.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/world_system.h"
#include "platform/math/vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
std::span<const std::string_view> EnumNames(TouchPhase);
// "began", "moved", "stationary", "ended", "canceled" (as the driver spells them).
std::optional<TouchPhase> ParseTouchPhase(std::string_view text);
// The driver's spelling of a phase (the inverse of ParseTouchPhase).
std::string_view TouchPhaseWord(TouchPhase phase);

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    Vec2 position;       // screen pixels
    Vec2 deltaPosition;  // screen pixels since the finger's previous event
    bool operator==(const Touch&) const = default;
};

// The device keys the games read: the phone's back key (escape on a desktop)
// and the delete key.
enum class Key { Back, Delete };
std::span<const std::string_view> EnumNames(Key);
// "back", "delete".
std::optional<Key> ParseKey(std::string_view text);
// The driver's spelling of a key (the inverse of ParseKey).
std::string_view KeyWord(Key key);

class Input : public WorldSystem {
public:
    explicit Input(World& world);

    // --- injection (front end, driver, tests) ------------------------------
    void QueueTouch(int finger, TouchPhase phase, Vec2 screenPos);
    void QueueKey(Key key);
    // A finger drag: Began at `from` in the next frame (after any events
    // already waiting for that finger), then `frames` Moved events stepping
    // evenly to `to` (one per frame), then Ended at `to` in the frame after,
    // unless `hold` leaves the finger down at `to`. `frames` below 1 counts
    // as 1. The last move lands exactly on `to`.
    void QueueDrag(Vec2 from, Vec2 to, int frames, int finger = 0, bool hold = false);
    // True while events are waiting for later frames.
    bool hasPendingEvents() const { return !pending_.empty() || !pendingKeys_.empty(); }

    // --- this frame's state (game code) -------------------------------------
    int touchCount() const { return int(touches_.size()); }
    // Touch `index` of this frame; out of range logs an error and answers a
    // cancelled touch of finger -1.
    Touch GetTouch(int index) const;
    std::span<const Touch> touches() const { return touches_; }
    // The touch of `finger` this frame, or null if that finger is not down.
    const Touch* FindTouch(int finger) const;
    // True only in the frame the key press is delivered.
    bool GetKeyDown(Key key) const;
    // The first touch began this frame (the mouse-button-down of a phone):
    // edge-triggered, never buffered, not filtered by the interface.
    bool primaryPointerPressed() const;

    void OnEarlyUpdate() override;

private:
    struct Pending {
        int finger;
        TouchPhase phase;
        Vec2 position;
    };
    void Apply(const Pending& e);

    std::vector<Touch> touches_;
    std::vector<Pending> pending_;
    std::vector<Key> pendingKeys_;
    std::vector<int> servedFingers_;  // scratch: fingers that got an event this frame
    unsigned keysDown_ = 0;           // bit per Key
};

}  // namespace engine
