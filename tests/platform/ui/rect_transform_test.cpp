// Layout of rect transforms on a screen-space canvas: anchors, pivots,
// nesting and canvas scaling, to exact screen rectangles.

#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/screen_space.h"
#include "ui_test_support.h"

namespace engine {
namespace {

// The five inputs of one layout. The cases below fill it by position, and all members are Vec2, so
// reordering them would still compile and silently swap values.
struct Layout {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// Overwrites all five inputs, so nothing that CreateObjectWith or Box set up earlier shows through
// in the expected numbers.
void Apply(RectTransform& rt, const Layout& l) {
    rt.SetAnchorMin(l.anchorMin);
    rt.SetAnchorMax(l.anchorMax);
    rt.SetPivot(l.pivot);
    rt.SetAnchoredPosition(l.anchoredPosition);
    rt.SetSizeDelta(l.sizeDelta);
}

// Compares each component to within a thousandth of a pixel, since anchors and scales are
// multiplied in float. A failure is reported at a line in this helper, so `what` is the only thing
// that tells which case broke.
void ExpectRect(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class UiRectTransform : public test::UiWorld {};

// In each case the size is the anchored part of the parent plus sizeDelta, and the pivot sits at
// its fraction of that anchored part plus anchoredPosition. For the insets case the width is 1080
// - 40 = 1040 and the pivot x is 540 - 10 = 530, so the left edge is 530 - 1040 / 2 = 10.
TEST_F(UiRectTransform, AnchorsAndPivotsGiveExactScreenRects) {
    // Screen 1080 x 1920 at the reference resolution: one unit is one pixel.
    // Nested cases sit in a 400 x 400 parent whose lower-left is at the
    // screen centre (540, 960).
    struct Case {
        const char* name;
        bool nested;
        Layout layout;
        // Expected lower-left corner and size in pixels, with y growing upwards: the top bar
        // starts at 1920 - 150 = 1770.
        Rect screen;
    } cases[] = {
        {"stretch over the whole canvas",
         false,
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {0, 0, 1080, 1920}},
        {"stretch with insets",
         false,
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}},
         {10, 20, 1040, 1860}},
        {"centre point, centre pivot",
         false,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {440, 910, 200, 100}},
        {"top-right corner, top-right pivot",
         false,
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {970, 1860, 100, 50}},
        {"bottom-left corner, pivot at lower-left",
         false,
         {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}},
         {5, 5, 10, 10}},
        {"top stretch bar, pivot on the top edge",
         false,
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}},
         {0, 1770, 1080, 150}},
        {"lower-right pivot at the centre point",
         false,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {20, 30}, {100, 60}},
         {460, 990, 100, 60}},
        {"nested: right half, shrunk",
         true,
         {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0}},
         {750, 960, 180, 400}},
        {"nested: point at the parent's top-left",
         true,
         {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}},
         {550, 1300, 50, 50}},
        {"nested: stretch with the pivot in a corner",
         true,
         {{0, 0}, {1, 1}, {1, 1}, {-5, -5}, {-10, -10}},
         {545, 965, 390, 390}},
    };
    GameObject& parent = Box("parent", {0, 0, 400, 400});
    // Replaces the placement Box gave: anchored to the canvas centre with the pivot at its own
    // lower-left, the parent spans (540, 960) to (940, 1360). The nested right half is then 400 /
    // 2 - 20 = 180 wide around x = 840, which starts it at 750.
    Apply(*AsRect(parent), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 400}});
    for (const Case& c : cases) {
        GameObject& go =
            world.CreateObjectWith<RectTransform>(c.name, c.nested ? &parent.transform() : &root.transform());
        Apply(*AsRect(go), c.layout);
        // No frame runs between the setters and this query, so the query itself has to bring the
        // new element's layout up to date.
        ExpectRect(ScreenRect(*AsRect(go)), c.screen, c.name);
    }
}

// The scale mixes the width ratio to 1080 and the height ratio to 1920 in log space, weighted by
// match. For 2160 x 1920 at 0.5 that is the square root of 2 times 1, about 1.414, where a plain
// average would give 1.5.
TEST_F(UiRectTransform, CanvasScalesToTheScreenByWidthOrHeight) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0, 1},
        {{540, 960}, 0, 0.5f},
        {{1080, 1080}, 0, 1},                   // by width: a squat screen keeps the width
        {{1080, 1080}, 1, 0.5625f},             // by height: 1080 / 1920
        {{2160, 1920}, 0.5f, std::sqrt(2.0f)},  // halfway in log space between 2 and 1
    };
    // Both elements are made once and kept through all cases, so every later case also shows that
    // a new screen size or match value reaches elements that were already laid out.
    GameObject& centred = world.CreateObjectWith<RectTransform>("centred", &root.transform());
    Apply(*AsRect(centred), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160}});
    GameObject& full = world.CreateObjectWith<RectTransform>("full", &root.transform());
    Apply(*AsRect(full), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    for (const Case& c : cases) {
        world.SetScreenSize(c.screen);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        // The element keeps 160 canvas units and only its pixels change: at scale 0.5 it is 80
        // pixels wide, centred on (270, 480), so its lower-left is at (230, 440).
        float side = 160 * c.scale;
        ExpectRect(ScreenRect(*AsRect(centred)),
                   {c.screen.x / 2 - side / 2, c.screen.y / 2 - side / 2, side, side}, "fixed-size element");
        // The scale cancels out for a stretched element: at 540 pixels and scale 0.5 the canvas is
        // 1080 units wide, which is 540 pixels again.
        ExpectRect(ScreenRect(*AsRect(full)), {0, 0, c.screen.x, c.screen.y}, "stretched element");
    }
}

TEST_F(UiRectTransform, ChildrenFollowTheirParentsSizeAndTheScreen) {
    GameObject& panel = Box("panel", {100, 100, 200, 200});
    GameObject& child = world.CreateObjectWith<RectTransform>("child", &panel.transform());
    Apply(*AsRect(child), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});  // pinned to the top-right
    AsRect(panel)->SetSizeDelta({300, 250});
    // The panel now spans (100, 100) to (400, 350). The child's pivot is its own top-right corner,
    // so its position is exactly the panel's corner and its rectangle starts 20 lower and further
    // left, at (380, 330).
    EXPECT_EQ(child.transform().position(), (Vec3{400, 350, 0})) << "the pivot is a world position in pixels";
    ExpectRect(ScreenRect(*AsRect(child)), {380, 330, 20, 20}, "after the parent grew");

    // A screen change reaches elements through the canvas before any query.
    world.SetScreenSize({540, 960});
    // The canvas scale drops to 0.5, which halves the place as well as the size: 380 becomes 190,
    // 330 becomes 165 and 20 becomes 10.
    ExpectRect(ScreenRect(*AsRect(child)), {190, 165, 10, 10}, "after the screen halved");
}

TEST_F(UiRectTransform, WrittenPositionsAndReparentingKeepTheAnchorsConsistent) {
    GameObject& a = Box("a", {100, 100, 200, 200});
    GameObject& b = Box("b", {500, 500, 100, 100});
    GameObject& item = Box("item", {10, 10, 50, 50}, &a);
    RectTransform& rt = *AsRect(item);

    // A written local position is kept exactly and becomes the anchored position.
    item.transform().SetLocalPosition({30, 40, 0});
    // Read before any frame, so the write must already show in the anchored position. The two
    // values are equal because the item's anchor point coincides with the parent's pivot; with
    // other anchors they would differ by that distance.
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{30, 40}));
    // The layout pass must not put the item back at the (10, 10) it was created with.
    world.Frames(1);
    EXPECT_EQ(item.transform().localPosition(), (Vec3{30, 40, 0}));

    // Moving under another parent without keeping the world pose keeps the
    // anchored position; keeping the world pose keeps the screen rectangle.
    item.transform().SetParent(&b.transform(), false);
    // The anchored (30, 40) now counts from b's lower-left: 500 + 30 and 500 + 40.
    ExpectRect(ScreenRect(rt), {530, 540, 50, 50}, "reparented, anchored position kept");
    item.transform().SetParent(&a.transform(), true);
    ExpectRect(ScreenRect(rt), {530, 540, 50, 50}, "reparented, world pose kept");
    // Keeping the rectangle means rewriting the anchored position against a's corner at (100,
    // 100): 530 - 100 = 430 and 540 - 100 = 440.
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{430, 440}));
}

TEST_F(UiRectTransform, SizeWithCurrentAnchorsAndOffsets) {
    GameObject& bar = world.CreateObjectWith<RectTransform>("bar", &root.transform());
    RectTransform& rt = *AsRect(bar);
    Apply(rt, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}});
    // The anchors already span 1080 units, so a width of 500 has to be stored as a sizeDelta of
    // 500 - 1080 = -580. The height entry stays at 100.
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    EXPECT_EQ(rt.sizeDelta(), (Vec2{-580, 100}));
    ExpectRect(ScreenRect(rt), {290, 0, 500, 100}, "centred 500 wide");
    // Offsets count from the anchor corners, here (0, 0) and (1080, 0). The left edge becomes 10
    // and the right one 1080 - 30 = 1050, hence 1040 wide; the height is 120 - 20 = 100.
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, 120});
    ExpectRect(ScreenRect(rt), {10, 20, 1040, 100}, "offsets from the anchors");
}

TEST_F(UiRectTransform, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    GameObject& box = Box("box", {400, 400, 200, 100});
    // The position counts to the pivot, so moving the pivot to the centre needs the new position
    // on the next line; otherwise the centre would land on (400, 400).
    AsRect(box)->SetPivot({0.5f, 0.5f});
    AsRect(box)->SetAnchoredPosition({500, 450});  // centre stays at (500, 450)
    box.transform().SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter: 100 wide and 200 tall around the same centre.
    ExpectRect(ScreenRect(*AsRect(box)), {450, 350, 100, 200}, "rotated bounds");
    // This point is 90 above the centre: inside the turned box, which reaches 100 up, but outside
    // the unturned one, which reaches only 50. The next point is 90 to the right and is the
    // reverse case.
    EXPECT_TRUE(ContainsScreenPoint(*AsRect(box), {500, 540}));
    EXPECT_FALSE(ContainsScreenPoint(*AsRect(box), {590, 450})) << "inside the unrotated rectangle only";
    // With zero scale a screen point can't be mapped back into the element. The centre is tested
    // because it is the one spot the collapsed element still occupies.
    box.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(ContainsScreenPoint(*AsRect(box), {500, 450})) << "a collapsed element contains nothing";
}

TEST_F(UiRectTransform, RelativeBoundsOfAnElementInsideAnother) {
    GameObject& overlay = world.CreateObjectWith<RectTransform>("overlay", &root.transform());
    Apply(*AsRect(overlay), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject& target = Box("target", {100, 200, 50, 60});
    Rect r = RelativeBounds(overlay.transform(), *AsRect(target));
    // The overlay's origin is its pivot at the screen centre (540, 960), so the target's corner
    // has negative coordinates, (-440, -760), and its size is unchanged.
    ExpectRect(r, {100 - 540, 200 - 960, 50, 60}, "in the overlay's pivot-centred space");
}

TEST_F(UiRectTransform, WorldSpaceCanvasHasNoScreenRect) {
    // Created without a parent, so the bubble is the root of its own canvas and not part of the
    // screen-space one under `root`.
    GameObject& label = world.CreateObjectWith<RectTransform>("bubble");
    label.AddComponent<Canvas>().SetRenderMode(CanvasRenderMode::WorldSpace);
    AsRect(label)->SetSizeDelta({200, 100});
    GameObject& inner = world.CreateObjectWith<RectTransform>("inner", &label.transform());
    world.SetScreenSize({540, 960});
    world.Frames(1);
    EXPECT_EQ(ScreenRect(*AsRect(inner)), Rect{});
    // The rect is relative to the centre pivot, hence -100 and -50. The screen change and the
    // frame above would have resized a canvas that follows the screen.
    EXPECT_EQ(AsRect(label)->rect(), (Rect{-100, -50, 200, 100})) << "not driven by the screen";
}

}  // namespace
}  // namespace engine
