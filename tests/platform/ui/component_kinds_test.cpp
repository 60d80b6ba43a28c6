// Hit testing finds canvases, graphics, masks and canvas groups by family
// marks instead of casts; copies made by Instantiate and components added or
// removed later must be found exactly as before.

#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/mask.h"
#include "ui_test_support.h"

namespace engine {
namespace {

class UiComponentKinds : public test::UiWorld {
protected:
    GameObject* Hit(Vec2 p) {
        Graphic* g = events.Raycast(p);
        return g ? &g->gameObject() : nullptr;
    }
};

TEST_F(UiComponentKinds, CopiesAndLaterComponentsAreHitTestedLikeTheOriginals) {
    // A masked window whose child reaches half outside it, and a copy of both further right.
    GameObject& window = Panel("window", {100, 100, 200, 200});
    window.AddComponent<Mask>();
    GameObject& inside = Panel("inside", {150, 0, 100, 100}, &window);
    GameObject& copy = world.Instantiate(window, &root.transform());
    AsRect(copy)->SetAnchoredPosition({500, 100});
    GameObject& insideCopy = copy.transform().Find("inside")->gameObject();
    world.Frames(1);

    EXPECT_EQ(Hit({260, 150}), &inside);
    EXPECT_EQ(Hit({320, 150}), nullptr) << "the mask clips its child";
    EXPECT_EQ(Hit({660, 150}), &insideCopy);
    EXPECT_EQ(Hit({720, 150}), nullptr) << "the copy's mask clips the copied child";
    EXPECT_EQ(Hit({550, 150}), &copy);

    // A group added later lets taps through; once it is gone they are caught again.
    CanvasGroup& group = copy.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(Hit({660, 150}), nullptr);
    world.Destroy(&group);
    world.Frames(1);
    EXPECT_EQ(Hit({660, 150}), &insideCopy);

    // A graphic added later to a bare element is hit, a removed one no longer.
    GameObject& bare = Box("bare", {800, 800, 50, 50});
    EXPECT_EQ(Hit({820, 820}), nullptr);
    Image& image = bare.AddComponent<Image>();
    EXPECT_EQ(Hit({820, 820}), &bare);
    world.Destroy(&image);
    world.Frames(1);
    EXPECT_EQ(Hit({820, 820}), nullptr);
}

}  // namespace
}  // namespace engine
