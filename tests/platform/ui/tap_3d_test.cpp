// Taps that miss the interface reach 3D objects through the pointer picker;
// taps on the interface, drags and cancelled touches do not.

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/pointer_picker.h"
#include "ui_test_support.h"

namespace engine {
namespace {

// Everything left of x = 540 is the product; it is tappable while enabled.
class FakePicker : public PointerPicker {
public:
    // Records every query, including those that hit nothing, so a test can tell "asked and missed"
    // from "never asked".
    GameObject* Pick(Vec2 p) override {
        picks.push_back(p);
        return p.x < 540 ? target : nullptr;
    }
    bool IsTappable(const GameObject& o) override { return &o == target && colliderEnabled; }
    GameObject* target = nullptr;
    bool colliderEnabled = true;
    std::vector<Vec2> picks;
};

// Stands in for game code on a 3D object: the count shows how often the tap handler really ran,
// apart from what the event system reports.
class TapCounter : public Component {
    ENGINE_COMPONENT(TapCounter)
public:
    void OnTap() override { ++taps; }
    int taps = 0;
};

class UiTap3d : public test::UiWorld {
protected:
    // The picker's target is set in the body because `product` is only bound after `picker` has
    // been constructed.
    UiTap3d() : product(world.CreateObject("product")), counter(product.AddComponent<TapCounter>()) {
        picker.target = &product;
        events.SetPicker(&picker);
    }
    // The event system was given the address of `picker`, a member that is destroyed before the
    // base fixture. Clearing it here keeps that pointer from dangling during the base's teardown.
    ~UiTap3d() override { events.SetPicker(nullptr); }
    FakePicker picker;
    GameObject& product;
    TapCounter& counter;
};

TEST_F(UiTap3d, ATapThatMissesTheInterfaceReachesTheObject) {
    FingerTap({100, 900});
    EXPECT_EQ(counter.taps, 1);
    EXPECT_EQ(picker.picks, (std::vector<Vec2>{{100, 900}}));
    FingerTap({800, 900});
    EXPECT_EQ(counter.taps, 1) << "nothing under the finger";
    // TapAt delivers a tap as well as returning what was hit, so the count rises to 2.
    EXPECT_EQ(events.TapAt({100, 900}), &product) << "the driver's tap reports the object";
    EXPECT_EQ(counter.taps, 2);
}

TEST_F(UiTap3d, TheInterfaceDragsAndCancelsKeepTapsFromTheScene) {
    // Covers y from 800 to 1100, and so the very point (100, 900) that reached the product in the
    // previous test.
    GameObject& hud = Panel("hud", {0, 800, 300, 300});
    FingerTap({100, 900});
    EXPECT_EQ(counter.taps, 0) << "the interface took the tap";
    EXPECT_TRUE(picker.picks.empty()) << "the scene is not even asked";
    EXPECT_EQ(events.TapAt({100, 900}), &hud);

    // None of the next three gestures may count. They share one check at the end, so a stray tap
    // from one of them shows up there.
    input.QueueDrag({100, 500}, {300, 500}, 4);  // a swipe, not a tap
    world.Frames(6);
    input.QueueTouch(0, TouchPhase::Began, {100, 500});
    input.QueueTouch(0, TouchPhase::Canceled, {100, 500});
    world.Frames(2);
    input.QueueTouch(0, TouchPhase::Began, {100, 500});  // down in the scene, up on the interface
    input.QueueTouch(0, TouchPhase::Ended, {100, 900});
    world.Frames(2);
    EXPECT_EQ(counter.taps, 0);

    // The finger moves 4 across and 3 up, 5 pixels in all, which is still within the drag
    // threshold.
    input.QueueDrag({100, 500}, {104, 503}, 2);  // a trembling finger still taps
    world.Frames(4);
    EXPECT_EQ(counter.taps, 1);
}

TEST_F(UiTap3d, TapObjectRunsTheHandlersOfActiveTappableObjects) {
    TapResult r = events.TapObject(product);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(counter.taps, 1);

    counter.SetEnabled(false);
    // The result says whether the object could be tapped, not whether a handler ran: it is ok
    // although the only component is disabled.
    EXPECT_TRUE(events.TapObject(product).ok);
    EXPECT_EQ(counter.taps, 1) << "disabled components get no tap";
    counter.SetEnabled(true);

    picker.colliderEnabled = false;
    r = events.TapObject(product);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("collider"), std::string::npos) << r.error;

    picker.colliderEnabled = true;
    product.SetActive(false);
    r = events.TapObject(product);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("not active"), std::string::npos) << r.error;

    // Reactivated first, so that the missing picker is the only reason left for the refusal.
    product.SetActive(true);
    events.SetPicker(nullptr);
    EXPECT_FALSE(events.TapObject(product).ok) << "without a picker nothing can be tapped";
    EXPECT_EQ(counter.taps, 1);
}

}  // namespace
}  // namespace engine
