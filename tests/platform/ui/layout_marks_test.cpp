// The frame's layout pass and the geometry queries only lay out marked
// elements; every way an element's derived position can go out of date must
// mark it, or the element keeps a stale position.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "ui_test_support.h"

namespace engine {
namespace {

class UiLayoutMarks : public test::UiWorld {
protected:
    // A 20 x 20 element pinned to the top-right corner of `parent`.
    RectTransform& Corner(const char* name, GameObject& parent) {
        GameObject& go = world.CreateObjectWith<RectTransform>(name, &parent.transform());
        RectTransform& rt = *AsRect(go);
        rt.SetAnchorMin({1, 1});
        rt.SetAnchorMax({1, 1});
        rt.SetPivot({1, 1});
        rt.SetAnchoredPosition({0, 0});
        rt.SetSizeDelta({20, 20});
        return rt;
    }
    // An element stretched over `parent` with a 10-unit inset.
    RectTransform& Inset(const char* name, GameObject& parent) {
        GameObject& go = world.CreateObjectWith<RectTransform>(name, &parent.transform());
        RectTransform& rt = *AsRect(go);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetAnchoredPosition({0, 0});
        rt.SetSizeDelta({-20, -20});
        return rt;
    }
};

TEST_F(UiLayoutMarks, PositionsWrittenFromOutsideAreTakenOverByTheNextFrame) {
    // The parent's lower-left is at screen (100, 100); its corner child starts
    // at local (400, 400). Each way of writing puts the child at local (150, 120).
    struct Case {
        const char* name;
        std::function<void(RectTransform& child, GameObject& other)> write;
    } cases[] = {
        {"local position",
         [](RectTransform& c, GameObject&) {
             c.SetLocalPosition({150, 120, 0});
         }},
        {"world position",
         [](RectTransform& c, GameObject&) {
             c.SetPosition({250, 220, 0});
         }},
        {"translation",
         [](RectTransform& c, GameObject&) {
             c.Translate({-250, -280, 0}, Space::World);
         }},
        {"field write",
         [](RectTransform& c, GameObject&) {
             std::string error;
             FieldList f = FieldsOf(c);
             EXPECT_TRUE(f.Set("localPosition", Json::array({150, 120, 0}), c.world(), error)) << error;
         }},
        {"reparenting with the world pose kept",
         [](RectTransform& c, GameObject& other) {
             Transform& parent = *c.parent();
             c.SetParent(&other.transform(), false);
             c.SetPosition({250, 220, 0});
             c.world().Frames(1);
             c.SetParent(&parent, true);
         }},
    };
    for (const Case& k : cases) {
        GameObject& parent = Box(std::string("parent ") + k.name, {100, 100, 400, 400});
        GameObject& other = Box(std::string("other ") + k.name, {600, 600, 100, 100});
        RectTransform& child = Corner("child", parent);
        ASSERT_EQ(child.localPosition(), (Vec3{400, 400, 0}));
        k.write(child, other);
        ASSERT_EQ(child.localPosition(), (Vec3{150, 120, 0})) << k.name;
        world.Frames(1);
        // The written place is now the child's anchored place: it follows its
        // corner when the parent grows by (200, 100).
        AsRect(parent)->SetSizeDelta({600, 500});
        EXPECT_EQ(child.localPosition(), (Vec3{350, 220, 0})) << k.name;
        EXPECT_EQ(child.anchoredPosition(), (Vec2{-250, -280})) << k.name;
    }
}

TEST_F(UiLayoutMarks, ReparentedElementsAndTheirSubtreesFollowTheirNewParent) {
    GameObject& from = Box("from", {0, 0, 200, 200});
    GameObject& to = Box("to", {500, 500, 300, 300});
    RectTransform& moved = Inset("moved", from);
    RectTransform& corner = Corner("corner", moved.gameObject());
    // The same pair built under the new parent directly.
    RectTransform& movedRef = Inset("movedRef", to);
    RectTransform& cornerRef = Corner("cornerRef", movedRef.gameObject());
    world.Frames(1);

    moved.SetParent(&to.transform(), false);
    // A query between frames sees the new place already.
    EXPECT_EQ(ScreenRect(corner), ScreenRect(cornerRef));
    world.Frames(1);
    EXPECT_EQ(moved.localPosition(), movedRef.localPosition());
    EXPECT_EQ(corner.localPosition(), cornerRef.localPosition());

    // The frame's pass alone (no query) brings a moved subtree up to date too.
    moved.SetParent(&from.transform(), false);
    movedRef.SetParent(&from.transform(), false);
    world.Frames(1);
    EXPECT_EQ(moved.localPosition(), movedRef.localPosition());
    EXPECT_EQ(corner.localPosition(), cornerRef.localPosition());
    EXPECT_EQ(corner.localPosition(), (Vec3{90, 90, 0}));
}

TEST_F(UiLayoutMarks, NewAndCopiedElementsAreLaidOutEvenWhileInactive) {
    GameObject& parent = Box("parent", {100, 100, 400, 400});
    GameObject& other = Box("other", {0, 0, 100, 60});
    // Default anchors: the parent's centre.
    GameObject& plain = world.CreateObjectWith<RectTransform>("plain", &parent.transform());
    plain.SetActive(false);
    world.Frames(1);
    EXPECT_EQ(plain.transform().localPosition(), (Vec3{200, 200, 0}));

    GameObject& copy = world.Instantiate(plain, &other.transform());
    EXPECT_FALSE(copy.activeSelf());
    world.Frames(1);
    EXPECT_EQ(copy.transform().localPosition(), (Vec3{50, 30, 0}));
}

TEST_F(UiLayoutMarks, AFrameWithNothingChangedLeavesEveryElementUnmarked) {
    GameObject& parent = Box("parent", {100, 100, 400, 400});
    RectTransform& child = Corner("child", parent);
    child.SetLocalPosition({1, 2, 3});
    world.Frames(1);
    // Taking over the written position leaves one more derivation for the next frame.
    EXPECT_TRUE(child.layoutDirty());
    world.Frames(1);
    EXPECT_FALSE(child.layoutDirty());
    EXPECT_FALSE(AsRect(parent)->layoutDirty());
    EXPECT_EQ(child.localPosition(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace engine
