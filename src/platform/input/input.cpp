/*
 * Turns queued touch and key events into the state that game code reads for one frame. The Queue
 * calls only append to waiting lists; OnEarlyUpdate is the one place that moves events from there
 * into the visible state. It first ages the touches of the previous frame, then hands the oldest
 * event of each finger to Apply, then rebuilds the key bits. The getters therefore give the same
 * answers until it runs again.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>

#include "platform/core/world.h"

namespace engine {

namespace {
// Each table is indexed by the enum's numeric value, so its order must follow the enum declaration
// in the header.
constexpr std::array<std::string_view, 5> kPhaseNames{"Began", "Moved", "Stationary", "Ended", "Canceled"};
constexpr std::array<std::string_view, 5> kPhaseWords{"began", "moved", "stationary", "ended", "canceled"};
constexpr std::array<std::string_view, 2> kKeyNames{"Back", "Delete"};
constexpr std::array<std::string_view, 2> kKeyWords{"back", "delete"};

bool IsDown(TouchPhase p) {
    return p != TouchPhase::Ended && p != TouchPhase::Canceled;
}
}  // namespace

std::span<const std::string_view> EnumNames(TouchPhase) {
    return kPhaseNames;
}
std::span<const std::string_view> EnumNames(Key) {
    return kKeyNames;
}

std::string_view TouchPhaseWord(TouchPhase phase) {
    return kPhaseWords[size_t(phase)];
}
std::string_view KeyWord(Key key) {
    return kKeyWords[size_t(key)];
}

std::optional<TouchPhase> ParseTouchPhase(std::string_view text) {
    // The match is exact and case-sensitive, and its index becomes the enum value: "ended" is
    // found at 3, which is Ended.
    for (size_t i = 0; i < kPhaseWords.size(); ++i)
        if (kPhaseWords[i] == text) return TouchPhase(i);
    return std::nullopt;
}

std::optional<Key> ParseKey(std::string_view text) {
    for (size_t i = 0; i < kKeyWords.size(); ++i)
        if (kKeyWords[i] == text) return Key(i);
    return std::nullopt;
}

Input::Input(World& world) : WorldSystem(world, system_order::kInput) {
    touches_.reserve(10);
    pending_.reserve(16);
    servedFingers_.reserve(10);
}

void Input::QueueTouch(int finger, TouchPhase phase, Vec2 screenPos) {
    pending_.push_back({finger, phase, screenPos});
}

void Input::QueueKey(Key key) {
    pendingKeys_.push_back(key);
}

void Input::QueueDrag(Vec2 from, Vec2 to, int frames, int finger, bool hold) {
    frames = std::max(frames, 1);
    QueueTouch(finger, TouchPhase::Began, from);
    // With from (0,0), to (10,0) and 4 frames, the moves land at x = 2.5, 5, 7.5 and 10.
    for (int k = 1; k <= frames; ++k) {
        // The last step lands exactly on `to`, free of accumulated rounding.
        Vec2 p = k == frames ? to : from + (to - from) * (float(k) / float(frames));
        QueueTouch(finger, TouchPhase::Moved, p);
    }
    if (!hold) QueueTouch(finger, TouchPhase::Ended, to);
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        world().log().Errorf("Input.GetTouch: index {} is out of range (touch count {})", index,
                             touchCount());
        return Touch{};
    }
    return touches_[size_t(index)];
}

// The pointer refers into touches_, which OnEarlyUpdate erases from and appends to, so don't keep
// it past the current frame.
const Touch* Input::FindTouch(int finger) const {
    for (const Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool Input::GetKeyDown(Key key) const {
    return (keysDown_ >> unsigned(key)) & 1u;
}

bool Input::primaryPointerPressed() const {
    // The front entry is the finger that has been down longest, so a second finger landing while
    // the first is held does not count as a press.
    return !touches_.empty() && touches_.front().phase == TouchPhase::Began;
}

void Input::OnEarlyUpdate() {
    // Ended touches stay listed for the whole frame that delivered them and go only now. This must
    // precede the new events, or a fresh Began for the same finger would be taken for a repeat.
    std::erase_if(touches_, [](const Touch& t) { return !IsDown(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // The oldest waiting event of each finger; the rest keep their order.
    servedFingers_.clear();
    size_t kept = 0;
    // Waiting events are compacted in place; kept never exceeds i, so no unread event is
    // overwritten. With finger 0 began, finger 0 moved and finger 1 began queued, both begans are
    // applied and the move stays.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending e = pending_[i];
        if (std::find(servedFingers_.begin(), servedFingers_.end(), e.finger) != servedFingers_.end()) {
            pending_[kept++] = e;
            continue;
        }
        // Marked before Apply, so an event that Apply drops still uses up its finger's turn for
        // this frame.
        servedFingers_.push_back(e.finger);
        Apply(e);
    }
    pending_.resize(kept);

    keysDown_ = 0;
    // Unlike touches, all waiting keys are delivered together, and the same key queued twice sets
    // one bit.
    for (Key k : pendingKeys_) keysDown_ |= 1u << unsigned(k);
    pendingKeys_.clear();
}

void Input::Apply(const Pending& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.finger; });
    if (it == touches_.end()) {
        if (!IsDown(e.phase)) {
            world().log().Warningf("Input: finger {} is not down; its {} event was dropped", e.finger,
                                   kPhaseWords[size_t(e.phase)]);
            return;
        }
        if (e.phase != TouchPhase::Began)
            world().log().Warningf("Input: finger {} was not down; its {} event begins a touch", e.finger,
                                   kPhaseWords[size_t(e.phase)]);
        touches_.push_back({e.finger, TouchPhase::Began, e.position, {}});
        return;
    }
    TouchPhase phase = e.phase;
    if (phase == TouchPhase::Began) {
        world().log().Warningf("Input: finger {} is already down; its began event counts as a move",
                               e.finger);
        phase = TouchPhase::Moved;
    }
    // The movement needs the old position, so it is taken before that is overwritten.
    it->deltaPosition = e.position - it->position;
    it->position = e.position;
    it->phase = phase;
}

}  // namespace engine
