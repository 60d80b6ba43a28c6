// Slider value rules: clamping, change-only notification, range changes,
// whole numbers, and following the finger.

#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/reflect.h"
#include "ui_test_support.h"

namespace engine {
namespace {

class UiSlider : public test::UiWorld {
protected:
    // Members are initialised in declaration order, so `go` must stay declared ahead of `slider`,
    // which is added to it. The listener is attached here, so it also records changes made while a
    // test sets up its range; tests clear `notified` before they count.
    UiSlider() : go(Panel("priceSlider", {100, 100, 400, 40})), slider(go.AddComponent<Slider>()) {
        slider.onValueChanged().AddListener([this](float v) { notified.push_back(v); });
    }
    GameObject& go;
    Slider& slider;
    std::vector<float> notified;
};

TEST_F(UiSlider, ProgrammaticSetsClampAndNotifyOnlyOnChange) {
    slider.SetMinValue(4);  // the value 0 comes up to 4: a change
    slider.SetMaxValue(20);
    notified.clear();
    struct Case {
        float set;
        float value;
        bool notifies;
    } cases[] = {
        {10, 10, true},       {10, 10, false},  // same value: silent
        {25, 20, true},       {30, 20, false},  // clamped to the same maximum: silent
        {-1, 4, true},        {4, 4, false},    //
        {12.5f, 12.5f, true},
    };
    // Each case starts from the value the previous one left, so their order matters: 25 moves 10
    // to 20 and notifies, while 30 clamps to the same 20 and stays silent.
    for (const Case& c : cases) {
        size_t before = notified.size();
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.value) << "set " << c.set;
        // Fatal on purpose: back() below must not run on an empty vector.
        ASSERT_EQ(notified.size(), before + (c.notifies ? 1 : 0)) << "set " << c.set;
        if (c.notifies) {
            EXPECT_EQ(notified.back(), c.value);
        }
    }
    slider.SetValueWithoutNotify(7);
    EXPECT_EQ(slider.value(), 7);
    // The four changes above were 10, 20, 4 and 12.5; the silent 7 adds none.
    EXPECT_EQ(notified.size(), 4u);
}

TEST_F(UiSlider, RangeChangesReclampTheValue) {
    slider.SetValue(0.8f);
    notified.clear();
    slider.SetMaxValue(0.5f);
    EXPECT_EQ(slider.value(), 0.5f);
    slider.SetMaxValue(2);
    EXPECT_EQ(slider.value(), 0.5f) << "widening never moves the value";
    slider.SetMinValue(1);
    EXPECT_EQ(slider.value(), 1);
    slider.SetMinValue(1);
    // Only the two range changes that moved the value are recorded. Widening to 2 and repeating
    // the minimum of 1 leave no entry.
    EXPECT_EQ(notified, (std::vector<float>{0.5f, 1}));

    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    // 2.5 is the telling input: rounding half up would give 3, whereas 3.5 gives 4 under both
    // rules.
    slider.SetValue(2.5f);
    EXPECT_EQ(slider.value(), 2) << "whole numbers round half to even";
    slider.SetValue(3.5f);
    EXPECT_EQ(slider.value(), 4);

    // The driver's field writes go through the same rule.
    std::string err;
    FieldList f;
    slider.Fields(f);
    // 99 is clamped to the maximum of 10 and reported to listeners, as SetValue would do.
    ASSERT_TRUE(f.Set("value", 99, world, err)) << err;
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(notified.back(), 10);
}

TEST_F(UiSlider, PressingAndDraggingFollowTheFinger) {
    GameObject& area = Box("handleArea", {0, 0, 400, 40}, &go);
    GameObject& handle = Panel("handle", {0, 0, 20, 40}, &area);
    slider.SetHandleRect(AsRect(handle));
    slider.SetMaxValue(100);

    // The track starts at x = 100 and is 400 wide, so x = 200 is 100 / 400 of the range, which
    // gives 25.
    input.QueueTouch(0, TouchPhase::Began, {200, 120});  // a quarter along the track
    world.Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 25);
    EXPECT_FLOAT_EQ(AsRect(handle)->anchorMin().x, 0.25f) << "the handle sits at the value";

    // Three pixels are 3 / 400 of the range, or 0.75.
    input.QueueTouch(0, TouchPhase::Moved, {203, 120});  // below the drag threshold: sliders follow at once
    world.Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 25.75f);
    // Far beyond the track's right end at 500, so the value stops at the maximum.
    input.QueueTouch(0, TouchPhase::Moved, {900, 120});
    input.QueueTouch(0, TouchPhase::Ended, {900, 120});
    world.Frames(2);
    EXPECT_EQ(slider.value(), 100);

    slider.SetInteractable(false);
    // This spot would mean (120 - 100) / 400 * 100 = 5, so a value still at 100 shows the press
    // had no effect.
    input.QueueTouch(0, TouchPhase::Began, {120, 120});
    input.QueueTouch(0, TouchPhase::Ended, {120, 120});
    world.Frames(2);
    EXPECT_EQ(slider.value(), 100) << "a non-interactable slider ignores the finger";
}

}  // namespace
}  // namespace engine
