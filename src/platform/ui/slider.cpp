/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Value
 * changes go through Set, which clamps, redraws and then notifies, so listeners see the visuals
 * already in place. Pointer input takes the opposite path: a place along the track becomes a
 * fraction, then a value, and enters Set like any other.
 */
#include "platform/ui/slider.h"

#include <array>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/ui_fields.h"

namespace engine {

namespace {
// Same order as the SliderDirection enumerators.
constexpr std::array<std::string_view, 4> kDirectionNames{"LeftToRight", "RightToLeft", "BottomToTop",
                                                          "TopToBottom"};
}

std::span<const std::string_view> EnumNames(SliderDirection) {
    return kDirectionNames;
}

// Does not place the fill or handle; Awake does that for the copy.
Slider::Slider(const Slider& other)
    : Selectable(other),
      DragHandler(other),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      value_(other.value_),
      direction_(other.direction_),
      fillRect_(other.fillRect_),
      handleRect_(other.handleRect_),
      onValueChanged_(other.onValueChanged_) {
    onValueChanged_.RemoveAllListeners();
}

void Slider::Fields(FieldList& f) {
    Selectable::Fields(f);
    // The setters clamp value to the limits held at that moment, so new limits must be written
    // before a value that lies outside the old ones.
    AddAccessor(f, "minValue", *this, &Slider::minValue, &Slider::SetMinValue);
    AddAccessor(f, "maxValue", *this, &Slider::maxValue, &Slider::SetMaxValue);
    AddAccessor(f, "wholeNumbers", *this, &Slider::wholeNumbers, &Slider::SetWholeNumbers);
    AddAccessor(f, "value", *this, &Slider::value, &Slider::SetValue);
    AddAccessor(f, "direction", *this, &Slider::direction, &Slider::SetDirection);
    f.Add("fillRect", fillRect_);
    f.Add("handleRect", handleRect_);
}

float Slider::ClampValue(float v) const {
    float c = Clamp(v, minValue_, maxValue_);
    // Rounds after clamping, in the current rounding mode; by default 2.5 becomes 2 and 3.5
    // becomes 4.
    return wholeNumbers_ ? std::nearbyint(c) : c;
}

void Slider::Set(float v, bool notify) {
    float c = ClampValue(v);
    // Compares the clamped value, so pushing further past a limit neither redraws nor notifies.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value survives the new limit, yet its fraction has changed: 5 in
    // 0 to 10 sits at 0.5, but in 0 to 20 at 0.25. The same holds for SetMaxValue.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    float span = maxValue_ - minValue_;
    // An empty range would divide by zero.
    return span == 0 ? 0 : Clamp01((value_ - minValue_) / span);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(minValue_, maxValue_, t));
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    float t = normalizedValue();
    // Works on a copy of the anchor and replaces only the component along the slider, so the
    // anchors across it keep their values.
    auto along = [&](Vec2 v, float x) {
        (vertical ? v.y : v.x) = x;
        return v;
    };
    if (RectTransform* fill = fillRect_.get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // A reversed fill grows from the far end: at t 0.25 it spans 0.75 to 1 and the handle sits
        // at 0.75.
        if (reversed) {
            fill->SetAnchorMin(along(lo, 1 - t));
            fill->SetAnchorMax(along(hi, 1));
        } else {
            fill->SetAnchorMin(along(lo, 0));
            fill->SetAnchorMax(along(hi, t));
        }
    }
    if (RectTransform* handle = handleRect_.get()) {
        float at = reversed ? 1 - t : t;
        handle->SetAnchorMin(along(handle->anchorMin(), at));
        handle->SetAnchorMax(along(handle->anchorMax(), at));
    }
}

// The track is the handle's parent, or the fill's when that gives none; with neither, the pointer
// is ignored.
void Slider::FollowPointer(Vec2 screenPoint) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect_.get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect_.get()) track = f->parentRect();
    if (!track) return;
    auto local = ScreenPointToLocalPoint(*track, screenPoint);
    if (!local) return;
    Rect r = track->rect();
    bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // Local points are relative to the pivot, so the rectangle's low edge is subtracted first. On
    // a track 200 wide with a centred pivot that edge is -100, and local x -50 gives 0.25. Past
    // either end the fraction stays at 0 or 1.
    float t = Clamp01(vertical ? (local->y - r.y) / size : (local->x - r.x) / size);
    bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    // Asked anew for each drag event, so a slider that stops being interactable during a drag
    // stops following the finger.
    if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine
