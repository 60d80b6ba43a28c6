// Interface shortcuts: what each changes and leaves alone, and the slider's
// listeners hearing a tweened value.

#include "platform/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tween_test_support.h"

namespace engine {
namespace {

TEST(TweenUi, ShortcutsReachTheirEndAndLeaveTheRestAlone) {
    // The listener and the tween callback hold references to heard and completions, so both are
    // declared before the World: locals are destroyed in reverse order, and these must still exist
    // while it is torn down.
    std::vector<float> heard;
    int completions = 0;
    World world;
    GameObject& root = world.CreateObjectWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>();
    GameObject& panel = world.CreateObjectWith<RectTransform>("panel", &root.transform());
    auto& image = panel.AddComponent<Image>();
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& rt = static_cast<RectTransform&>(panel.transform());
    GameObject& label = world.CreateObjectWith<RectTransform>("label", &root.transform());
    auto& text = label.AddComponent<Text>();
    auto& slider = world.CreateObjectWith<RectTransform>("slider", &root.transform()).AddComponent<Slider>();
    slider.SetMaxValue(10);
    slider.onValueChanged().AddListener([&heard](float v) { heard.push_back(v); });

    // Three different colour channels and a nonzero x make an accidental overwrite visible: Fade
    // may change only the alpha, and AnchorPosY only the y.
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    rt.SetAnchoredPosition({30, 40});
    tween::Fade(image, 0, 0.5f);
    tween::Color(text, {1, 0, 0, 0.5f}, 0.5f);
    tween::Fade(group, 0.25f, 0.5f);
    tween::AnchorPosY(rt, -100, 0.5f);
    tween::Value(slider, 7.5f, 0.5f);
    // Fifteen frames are half of the 0.5 s tweens at 60 frames per second, so the fade must be
    // strictly between its ends here; the next fifteen finish it.
    world.Frames(15);
    EXPECT_GT(image.color().a, 0.0f);
    EXPECT_LT(image.color().a, 1.0f);
    world.Frames(15);

    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0})) << "a fade keeps the colour";
    EXPECT_EQ(text.color(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(group.alpha(), 0.25f);
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{30, -100}));
    EXPECT_EQ(slider.value(), 7.5f);
    // The maximum was set before the listener was added, so these 30 entries come from the value
    // tween alone.
    ASSERT_EQ(heard.size(), 30u) << "one notification per frame of change";
    EXPECT_EQ(heard.back(), 7.5f);

    // A widget destroyed mid-tween takes its tweens with it.
    tween::AnchorPos(rt, {0, 0}, 0.5f).OnComplete([&completions] { ++completions; });
    // Five of the 30 frames run before the panel goes. The 40 frames after it exceed the 25 left,
    // so a surviving tween would have completed and raised the counter.
    world.Frames(5);
    world.Destroy(&panel);
    world.Frames(40);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine
