// Which element a tap reaches: draw order, overlays that block, raycast
// filters with a hole, canvas groups, masks, inactive elements and canvases.

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

namespace engine {
namespace {

// A full-screen darkening overlay that lets taps through a rectangular hole.
class HoleOverlay : public Image {
    ENGINE_COMPONENT(HoleOverlay)
public:
    // False means the point is not on this graphic, so a tap inside the hole goes on to whatever
    // lies below.
    bool IsRaycastLocationValid(Vec2 p) override { return !hole.Contains(p); }
    Rect hole{};
};

// The button covers x 100 to 300 and y 100 to 200, so a click at its centre lands at (200, 150).
// The tests place their covers and holes around that spot, and clicks counts how often the button
// really fired, as opposed to merely being hit.
class UiHitTesting : public test::UiWorld {
protected:
    UiHitTesting() : button(Panel("button", {100, 100, 200, 100})) {
        button.AddComponent<Button>().onClick().AddListener([this] { ++clicks; });
    }
    GameObject& button;
    int clicks = 0;
};

TEST_F(UiHitTesting, LaterSiblingsAndChildrenAreOnTop) {
    GameObject& first = Panel("first", {0, 0, 100, 100});
    GameObject& second = Panel("second", {50, 50, 100, 100});
    GameObject& child = Panel("child", {0, 0, 10, 10}, &first);
    EXPECT_EQ(events.Raycast({60, 60})->gameObject().name(), "second");
    EXPECT_EQ(events.Raycast({5, 5})->gameObject().name(), "child") << "a child draws over its parent";
    // (55, 55) lies in both panels but outside the 10 by 10 child, so exactly two graphics are
    // expected, topmost first.
    auto all = events.RaycastAll({55, 55});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0]->gameObject(), &second);
    EXPECT_EQ(&all[1]->gameObject(), &first);
    // Moving the second panel to the front of the sibling list puts it at the bottom of the draw
    // order, which reverses the answer at (60, 60).
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(events.Raycast({60, 60})->gameObject().name(), "first");
    (void)child;
}

TEST_F(UiHitTesting, AnOverlayThatBlocksReceivesTheClickMeantForTheButton) {
    EXPECT_EQ(events.Click(button), &button);
    EXPECT_EQ(clicks, 1);

    // Created after the button under the same parent, so it draws above it. It has no click
    // handler, yet it still stops the tap, and Click returns it.
    GameObject& overlay = Panel("overlay", {0, 0, 1080, 1920});
    EXPECT_EQ(events.Click(button), &overlay) << "the response says who got the tap";
    EXPECT_EQ(clicks, 1);
    // (10, 10) is outside the button, so the overlay alone accounts for this answer.
    EXPECT_TRUE(events.IsPointerOverUi({10, 10}));

    overlay.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(events.Click(button), &button) << "a graphic that is no raycast target lets taps through";
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiHitTesting, AnOverlayWithAFilterHoleLetsTheClickThroughTheHole) {
    // The element starts without a graphic, so the HoleOverlay added next is the one image whose
    // filter decides the hits.
    GameObject& overlay = Box("guide", {0, 0, 1080, 1920});
    HoleOverlay& mask = overlay.AddComponent<HoleOverlay>();
    mask.hole = ScreenRect(*AsRect(button));
    EXPECT_EQ(events.Click(button), &button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.Raycast({900, 900})->gameObject().name(), "guide")
        << "outside the hole the overlay blocks";

    // The button's centre is now outside the hole, so the same click is caught and the count stays
    // at 1.
    mask.hole = {800, 800, 10, 10};
    EXPECT_EQ(events.Click(button), &overlay);
    EXPECT_EQ(clicks, 1);

    // The filter of an ancestor counts too: the hole applies to the overlay's children.
    GameObject& hint = Panel("hint", {850, 850, 100, 100}, &overlay);
    // The hole spans 800 to 900 and the hint 850 to 950 on both axes. (860, 860) is in both, so
    // the ancestor's filter rejects the hint there; (940, 940) is past the hole and hits it.
    mask.hole = {800, 800, 100, 100};
    EXPECT_EQ(events.Raycast({860, 860}), nullptr) << "nothing of the overlay tree is hit inside the hole";
    EXPECT_EQ(&events.Raycast({940, 940})->gameObject(), &hint);
}

TEST_F(UiHitTesting, CanvasGroupsBlockAndDisableWhatIsBelowThem) {
    GameObject& panel = Box("panel", {0, 0, 1080, 1920});
    // The button must move under the panel before the cover is made: the cover is then the later
    // sibling and draws above it, and the panel's group added below governs both.
    button.transform().SetParent(&panel.transform(), true);
    GameObject& cover = Panel("cover", {0, 0, 1080, 1920}, &panel);
    CanvasGroup& coverGroup = cover.AddComponent<CanvasGroup>();
    coverGroup.SetBlocksRaycasts(false);
    EXPECT_EQ(events.Click(button), &button) << "a group that does not block lets taps through";
    EXPECT_EQ(clicks, 1);

    // Blocking raycasts and being interactable are separate: this group still lets its children be
    // hit, but the button does not react. Alphas multiply down the tree, so the cover ends at 0.5
    // * 0.5 = 0.25.
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    group.SetAlpha(0.5f);
    coverGroup.SetAlpha(0.5f);
    EXPECT_EQ(events.Click(button), &button) << "the tap still lands on the button";
    EXPECT_EQ(clicks, 1) << "but a non-interactable group keeps it from clicking";
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(cover), 0.25f);

    // Cuts the cover off from the panel's group, leaving its own 0.5. The button is a sibling of
    // the cover, so it still answers to the panel's group until that is disabled.
    coverGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(cover), 0.5f);
    group.SetEnabled(false);
    EXPECT_EQ(events.Click(button), &button);
    EXPECT_EQ(clicks, 2) << "a disabled group counts as absent";

    button.GetComponent<Button>()->SetInteractable(false);
    EXPECT_EQ(events.Click(button), &button) << "a disabled button swallows the tap";
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiHitTesting, InactiveAndDisabledElementsAreNotHit) {
    // Has the button's exact rectangle and draws above it, so each click reaches the button just
    // because this panel is inactive or its image is disabled.
    GameObject& top = Panel("top", {100, 100, 200, 100});
    top.SetActive(false);
    EXPECT_EQ(events.Click(button), &button);
    top.SetActive(true);
    top.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(events.Click(button), &button);
    EXPECT_EQ(clicks, 2);
    // The panel above is active again but its image is still disabled, so with the button gone
    // nothing at (150, 150) can be hit.
    button.SetActive(false);
    EXPECT_EQ(events.Click(button), nullptr) << "an inactive target cannot be clicked";
    EXPECT_EQ(events.Raycast({150, 150}), nullptr);
}

TEST_F(UiHitTesting, MasksClipHitsToTheirRectangle) {
    GameObject& viewport = Panel("viewport", {0, 0, 300, 300});
    Mask& mask = viewport.AddComponent<Mask>();
    // The row spans x 250 to 450 in a viewport that ends at 300. Both probes are inside the row,
    // but x = 350 is beyond the mask, so it hits once the mask is disabled.
    GameObject& row = Panel("row", {250, 0, 200, 50}, &viewport);  // sticks out to the right
    EXPECT_EQ(events.Raycast({260, 10})->gameObject().name(), "row");
    EXPECT_EQ(events.Raycast({350, 10}), nullptr) << "clipped outside the mask";
    mask.SetEnabled(false);
    EXPECT_EQ(events.Raycast({350, 10})->gameObject().name(), "row");
    (void)row;
}

TEST_F(UiHitTesting, CanvasesAreSearchedBySortingOrderThenHierarchy) {
    auto makeCanvas = [&](const char* name, int order) -> GameObject& {
        GameObject& c = world.CreateObjectWith<RectTransform>(name);
        c.AddComponent<Canvas>().SetSortingOrder(order);
        Panel(std::string(name) + "/panel", {0, 0, 1080, 1920}, &c);
        return c;
    };
    GameObject& high = makeCanvas("high", 5);
    GameObject& late = makeCanvas("late", 0);
    // Names the winning canvas by the topmost object above the hit graphic. It needs a hit at
    // (150, 150), which the fixture's button provides even when the other canvases are out of the
    // way.
    auto top = [&] { return &events.Raycast({150, 150})->gameObject().transform().root().gameObject(); };
    EXPECT_EQ(top(), &high);
    // An order of -1 puts this canvas below the fixture's root as well, so once the late one is
    // inactive the root wins.
    high.GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(top(), &late) << "equal orders: the later canvas is on top";
    late.SetActive(false);
    EXPECT_EQ(top(), &root);

    // A nested canvas with its own order leaves its parent's draw order.
    GameObject& popup = Box("popup", {0, 0, 1080, 1920});
    Canvas& nested = popup.AddComponent<Canvas>();
    Panel("popup/panel", {0, 0, 1080, 1920}, &popup);
    // Without override the nested canvas draws at its place in the hierarchy, so a later sibling
    // covers it. With override and order 10 it comes out on top, although the button is still the
    // last sibling.
    button.transform().SetAsLastSibling();
    EXPECT_EQ(events.Raycast({150, 150})->gameObject().name(), "button");
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(10);
    EXPECT_EQ(events.Raycast({150, 150})->gameObject().name(), "popup/panel");
}

TEST_F(UiHitTesting, ACanvasIsARootExactlyWhileNoCanvasIsAboveIt) {
    // Whether a canvas is a root is kept between frames; each change of the hierarchy above it must
    // show, in the answer and in the next frame's layout (a root covers the screen, scaled to the
    // reference width; a nested canvas keeps the rectangle it was given).
    GameObject& side = world.CreateObjectWith<RectTransform>("side");
    Canvas& own = side.AddComponent<Canvas>();
    GameObject& holder = world.CreateObjectWith<RectTransform>("holder");
    // Changes the screen width and runs a frame before reading, because layout happens during the
    // frame. For a root at 540 pixels the rectangle is still 1080 units wide, a scale of one half.
    auto drivenWidth = [&](float screenWidth) {
        world.SetScreenSize({screenWidth, 1920});
        world.Frames(1);
        return AsRect(side)->rect().width;
    };
    EXPECT_TRUE(own.isRootCanvas());
    EXPECT_EQ(drivenWidth(540), 1080) << "a root: scaled to the reference width";

    side.transform().SetParent(&root.transform());
    EXPECT_FALSE(own.isRootCanvas()) << "moved under a canvas";
    EXPECT_EQ(own.rootCanvas(), &canvas);
    const float nested = drivenWidth(720);
    EXPECT_EQ(drivenWidth(900), nested) << "a nested canvas is not laid out as a root";

    side.transform().SetParent(&holder.transform());
    EXPECT_TRUE(own.isRootCanvas()) << "under an object without a canvas";
    EXPECT_EQ(drivenWidth(1080), 1080);
    // Adding a canvas above counts at once, while destroying it counts from the end of the frame,
    // so the two halves are checked at different moments.
    Canvas& above = holder.AddComponent<Canvas>();
    EXPECT_FALSE(own.isRootCanvas()) << "a canvas added above";
    EXPECT_EQ(own.rootCanvas(), &above);
    world.Destroy(&above);
    EXPECT_FALSE(own.isRootCanvas()) << "until the end of the frame";
    world.Frames(1);
    EXPECT_TRUE(own.isRootCanvas()) << "the canvas above destroyed";
    // The screen width changes from 1080 to 540 after the canvas spent a frame inactive, so coming
    // back must lead to a fresh layout.
    side.SetActive(false);
    world.Frames(1);
    side.SetActive(true);
    EXPECT_EQ(drivenWidth(540), 1080) << "laid out again once enabled again";
}

TEST_F(UiHitTesting, LabelsOnAButtonPassTheTapToIt) {
    // The label fills the button and, being its child, is hit first. Raycast reports that graphic,
    // whereas Click reports the ancestor that handles the tap.
    GameObject& label = Box("label", {0, 0, 200, 100}, &button);
    label.AddComponent<Text>().SetText("OK");
    EXPECT_EQ(events.Raycast(ScreenCenter(button))->gameObject().name(), "label");
    EXPECT_EQ(events.Click(button), &button) << "the handler up the parents receives it";
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
