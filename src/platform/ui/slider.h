#pragma once
// A value in a range, set by code or by dragging the handle.
//
// Value rule: every set (SetValue, a drag, a range change) clamps to
// [minValue, maxValue] (rounded to the nearest whole number, ties to even,
// with wholeNumbers) and fires onValueChanged(value) only when the clamped
// value differs from the current one. Programmatic sets notify like drags
// do; SetValueWithoutNotify does not. Changing minValue or maxValue
// re-clamps the current value the same way.
//
// Visuals: fillRect's anchors span from the start to the value and
// handleRect's anchors sit at the value, along `direction`.
//
// Pointer: a press on the slider (when interactable) sets the value from the
// pointer's place along the handle's parent rectangle (or the fill's parent
// if there is no handle), and dragging keeps following the finger without a
// drag threshold.

#include <span>
#include <string_view>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::span<const std::string_view> EnumNames(SliderDirection);

class Slider : public Selectable, public DragHandler {
    ENGINE_COMPONENT(Slider)
public:
    Slider() = default;
    // A copy keeps the persistent wiring, not the runtime listeners.
    Slider(const Slider& other);
    void Fields(FieldList& f) override;
    void Awake() override { UpdateVisuals(); }

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at minValue, 1 at maxValue (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* r);

    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool UsesDragThreshold() const override { return false; }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vec2 screenPoint);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Event<float> onValueChanged_;
};

}  // namespace engine
