// PopupTextManager: screen popups queue and play one after another at their backlog speed and never
// stick; customer bubbles ride on their customer and go by themselves; the persistent popup is replaced
// without animation and a destroyed one counts as none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {
namespace {

// Runs PopupTextManager inside a small world and checks its popups through what they show: scale,
// alpha, position, text and active state. The fixture builds a canvas, three templates and the
// manager, and routes the manager's pool hooks to a counting Pool. The tests call the Show
// methods, step frames so that the tweens advance, and read the objects back. Screen popups are
// looked up among the manager's children, customer bubbles among the customer's children, and the
// persistent popup through the manager's own reference. The manager fills the pool when it starts,
// in the first frame, so tests that depend on this step one frame before showing anything.
constexpr float kFrame = 1.0f / 60.0f;

// The shop's object pool as the manager sees it: active copies out, hidden copies back, oldest first.
struct Pool {
    engine::World* world = nullptr;
    // A Ref turns false once its object is destroyed, so an entry can die while it waits here. The
    // list is not split by prefab: whatever is pushed may answer the next Get.
    std::vector<engine::Ref<engine::GameObject>> idle;
    // Counts requests, whether they are met by an idle copy or by a new one.
    int gets = 0;
    int pushes = 0;

    // Takes idle copies from the front, dropping dead ones on the way, and instantiates the prefab
    // when none is left. The prefab does not matter while a usable idle copy exists.
    engine::GameObject* Get(engine::GameObject& prefab) {
        ++gets;
        while (!idle.empty()) {
            // Copied before the erase, which would leave a reference to the front element
            // dangling.
            engine::Ref<engine::GameObject> next = idle.front();
            idle.erase(idle.begin());
            // Both checks are needed: an object whose destruction was requested stays alive for
            // the rest of the frame, so its Ref is still true although it must not be handed out.
            if (next && !next->destroyRequested()) {
                next->SetActive(true);
                return next.get();
            }
        }
        return &world->Instantiate(prefab);
    }
    void Push(engine::GameObject& object) {
        ++pushes;
        // Visible() goes by the active flag, so a popup counts as gone from the moment it is
        // pushed.
        object.SetActive(false);
        idle.emplace_back(&object);
    }
};

// The three suites below are aliases of this fixture, and googletest builds a new one for every
// test, so no queue, pool or counter carries over between tests.
class PopupFixture : public ::testing::Test {
protected:
    PopupFixture() {
        pool.world = &world;
        engine::GameObject& canvas = world.CreateObjectWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        templates = &world.CreatePrefab("Templates");
        engine::GameObject& go =
            world.CreateObjectWith<engine::RectTransform>("PopupTextManager", &canvas.transform());
        manager = &go.AddComponent<PopupTextManager>();
        manager->popupTextPrefab = &Template("popupText");
        manager->popupTextContinuePrefab = &Template("popupTextContinue");
        manager->NPCTipsPrefab = &Template("NPCTips");
        // Both hooks must be in place before the first frame, because the manager's start already
        // fetches and returns five popups through them.
        manager->poolGet = [this](engine::GameObject& prefab) { return pool.Get(prefab); };
        manager->poolPush = [this](engine::GameObject& object) { pool.Push(object); };
    }

    // A popup template: a background image with a text label below it.
    engine::GameObject& Template(const char* name) {
        engine::GameObject& root =
            world.CreateObjectWith<engine::RectTransform>(name, &templates->transform());
        // Three different channels below 1 make it noticeable if an animation overwrites the
        // colour instead of just the alpha; the pop-in test checks the red 0.2.
        root.AddComponent<engine::Image>().SetColor({0.2f, 0.3f, 0.4f, 1});
        engine::GameObject& label = world.CreateObjectWith<engine::RectTransform>("Text", &root.transform());
        label.AddComponent<engine::Text>().SetFontSize(30);
        return root;
    }

    // The screen popups on screen: active children of the manager other than the persistent popup.
    std::vector<engine::GameObject*> Visible() const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : manager->transform().children()) {
            engine::GameObject& g = child->gameObject();
            if (g.activeSelf() && &g != manager->currentPopupTextObj.get()) out.push_back(&g);
        }
        return out;
    }

    static std::string TextOf(const engine::GameObject& popup) {
        return popup.GetComponentInChildren<engine::Text>(true)->text();
    }

    // Declared before the world, which its hooks outlive.
    Pool pool;
    engine::World world;
    engine::GameObject* templates = nullptr;
    PopupTextManager* manager = nullptr;
};

// --- screen popups ---------------------------------------------------------------------------------------

using PopupQueue = PopupFixture;

// Each popup takes its speed from the messages still waiting when it starts. The first finds none
// and lasts 1.25 s, the second leaves one behind and lasts 1.25 / 1.4 = 0.89 s, and the third is
// again alone at 1.25 s.
TEST_F(PopupQueue, ThreeInOneFrameShowInCallOrderAtSpeedsOneOnePointFourAndOne) {
    world.Frames(1);  // the manager starts
    const double t0 = world.time().time;
    manager->ShowPopup("金钱不足！购买失败！");
    manager->ShowPopup("箱中商品已满");
    manager->ShowPopup("开始营业");
    // The first message has already left the queue, since it is taken out as its popup starts.
    EXPECT_EQ(manager->messageQueue, (std::deque<std::string>{"箱中商品已满", "开始营业"}));

    struct Shown {
        std::string text;
        double from;
    };
    std::vector<Shown> shown;
    // Negative means the screen has not yet emptied after the first popup.
    double gone = -1;
    // Samples the screen once. A failed ASSERT in here leaves just the lambda, not the test, so
    // the loop goes on.
    auto look = [&] {
        std::vector<engine::GameObject*> visible = Visible();
        ASSERT_LE(visible.size(), 1u) << "one screen popup at a time";
        if (visible.empty()) {
            if (!shown.empty() && gone < 0) gone = world.time().time;
            return;
        }
        const std::string text = TextOf(*visible[0]);
        // A new popup is recognised by its changed text, which works because the three messages
        // differ; two equal ones in a row would merge into one entry.
        if (shown.empty() || shown.back().text != text) shown.push_back({text, world.time().time});
    };
    look();
    // The three popups need about 3.4 s, or 204 frames; the limit of 300 ends the loop if the
    // queue gets stuck.
    for (int i = 0; i < 300 && gone < 0; ++i) {
        world.Step(kFrame);
        look();
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "金钱不足！购买失败！");
    EXPECT_EQ(shown[1].text, "箱中商品已满");
    EXPECT_EQ(shown[2].text, "开始营业");
    EXPECT_NEAR(shown[0].from - t0, 0, 1e-9) << "the first starts at once";
    // Changes are seen once per frame, so a measured length may be off by one frame; the 1e-4
    // covers rounding in the summed times.
    EXPECT_NEAR(shown[1].from - shown[0].from, 1.25, kFrame + 1e-4) << "speed 1: nothing was waiting";
    EXPECT_NEAR(shown[2].from - shown[1].from, 1.25 / 1.4, kFrame + 1e-4) << "speed 1.4: one was waiting";
    EXPECT_NEAR(gone - shown[2].from, 1.25, kFrame + 1e-4) << "speed 1: the last";
    EXPECT_FALSE(manager->isPopupAnimating);
    EXPECT_TRUE(manager->messageQueue.empty());
}

TEST_F(PopupQueue, APopupPopsInHoldsAndSinksAway) {
    world.Frames(1);
    manager->ShowPopup("箱中商品已满");
    std::vector<engine::GameObject*> visible = Visible();
    ASSERT_EQ(visible.size(), 1u);
    engine::GameObject& popup = *visible[0];
    engine::RectTransform& rect = *engine::AsRect(popup);
    engine::Image& background = *popup.GetComponent<engine::Image>();
    engine::Text& label = *popup.GetComponentInChildren<engine::Text>(true);
    const engine::Color labelColor = label.color();

    struct Sample {
        int frames;  // after the request
        float scale, alpha, y;
        bool active;
    };
    // At 60 frames a second this is 0.5 s in, 0.25 s of hold and 0.5 s out, together the 1.25 s of
    // a popup at speed 1. On the way out it drops 30 units, from -106 to -136.
    const Sample samples[] = {
        {0, 0, 0, -106, true},    // as made
        {30, 1, 1, -106, true},   // popped in
        {45, 1, 1, -106, true},   // end of the hold
        {75, 0, 0, -136, false},  // popped out and back in the pool
    };
    int at = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.frames);
        // The samples count from the request, so the world advances by the difference: 0, 30, 15
        // and 30 frames.
        world.Frames(s.frames - at);
        at = s.frames;
        EXPECT_NEAR(popup.transform().localScale().x, s.scale, 1e-5);
        EXPECT_NEAR(background.color().a, s.alpha, 1e-5);
        EXPECT_NEAR(rect.anchoredPosition().y, s.y, 1e-4);
        EXPECT_EQ(rect.anchoredPosition().x, 0);
        EXPECT_EQ(popup.activeSelf(), s.active);
        EXPECT_EQ(label.color(), labelColor) << "the label's colour is not animated";
        EXPECT_EQ(background.color().r, 0.2f) << "the background keeps its colour";
    }
}

TEST_F(PopupQueue, StartFillsThePoolWithFiveReadyPopups) {
    world.Frames(1);
    EXPECT_EQ(pool.gets, 5);
    EXPECT_EQ(pool.pushes, 5);
    ASSERT_EQ(manager->tipsList.size(), 5u);
    for (const auto& tip : manager->tipsList) {
        ASSERT_TRUE(tip);
        EXPECT_FALSE(tip->activeSelf());
    }
    manager->ShowPopup("开始营业");
    ASSERT_EQ(Visible().size(), 1u);
    // The pool returns the oldest push first, so the first popup prepared is the first one used.
    EXPECT_EQ(Visible()[0], manager->tipsList[0].get()) << "taken from the pool, not made anew";
}

// Losing the object or its tweens means the normal end of the animation cannot be relied on to
// start the next message. Both cases run in one world, so the second also shows that the manager
// recovered from the first.
TEST_F(PopupQueue, NeverSticksWhenAPopupIsLost) {
    struct Case {
        const char* name;
        bool destroy;  // the popup object is destroyed; otherwise only its tweens are killed
    };
    for (const Case& c : {Case{"object destroyed", true}, Case{"tweens killed", false}}) {
        SCOPED_TRACE(c.name);
        // In the second case the pool starts empty, since the manager has already started and does
        // not fill it again; its popups are then made anew.
        pool.idle.clear();
        world.Frames(1);
        manager->ShowPopup("第一条");
        manager->ShowPopup("第二条");
        world.Frames(10);
        ASSERT_EQ(Visible().size(), 1u);
        engine::Ref<engine::GameObject> lost = Visible()[0];
        // Read after the popup is on screen, so the five pushes of the manager's start are not
        // counted.
        const int pushes = pool.pushes;
        if (c.destroy)
            world.Destroy(lost.get());
        else
            engine::Tweens(world).KillTweensOf(lost.get());
        world.Frames(2);
        ASSERT_EQ(Visible().size(), 1u) << "the next popup plays";
        EXPECT_EQ(TextOf(*Visible()[0]), "第二条");
        EXPECT_EQ(pool.pushes - pushes, c.destroy ? 0 : 1) << "only a usable object goes back";
        // Longer than the 1.25 s a lone popup takes, so the second message has finished.
        world.RunFor(1.5f);
        EXPECT_FALSE(manager->isPopupAnimating);
        manager->ShowPopup("第三条");
        ASSERT_EQ(Visible().size(), 1u);
        EXPECT_EQ(TextOf(*Visible()[0]), "第三条");
        world.RunFor(1.5f);
        for (const auto& idle : pool.idle) EXPECT_TRUE(idle) << "no dead object in the pool";
    }
}

TEST_F(PopupQueue, SpeedGrowsWithTheBacklogUpToTheMaximum) {
    struct Case {
        size_t waiting;
        float speed;
    };
    // The speed is the minimum plus 0.4 for each waiting message, capped at the maximum: 1 + 4 *
    // 0.4 = 2.6, while 12 waiting would give 5.8 and is cut to 3.
    for (const Case& c : {Case{0, 1}, Case{1, 1.4f}, Case{4, 2.6f}, Case{5, 3}, Case{12, 3}}) {
        EXPECT_NEAR(manager->SpeedMultiplier(c.waiting), c.speed, 1e-6) << c.waiting << " waiting";
    }
    manager->minSpeedMultiplier = 2;
    manager->maxSpeedMultiplier = 4;
    EXPECT_NEAR(manager->SpeedMultiplier(1), 2.4f, 1e-6);
}

TEST_F(PopupQueue, WithoutATemplateTheMessageIsSkipped) {
    // Done before any frame has run, so the pool holds no prepared popup that could stand in for
    // the template.
    manager->popupTextPrefab.Reset();
    manager->ShowPopup("箱中商品已满");
    EXPECT_FALSE(manager->isPopupAnimating);
    EXPECT_TRUE(manager->messageQueue.empty());
    EXPECT_TRUE(world.log().Contains("箱中商品已满"));
}

// --- customer popups -------------------------------------------------------------------------------------

using PopupBubble = PopupFixture;

TEST_F(PopupBubble, RidesOnItsCustomerFacesTheCameraAndGoesByItself) {
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition({0, 10, -6});
    engine::GameObject& walker = world.CreateObject("walker");
    walker.transform().SetPosition({3, 0, 4});
    engine::GameObject& pooled = world.CreateObject("pooled");  // sent back to the pool mid-bubble
    world.Frames(1);

    manager->ShowNPCPopup(&walker.transform(), "挑选商品中");
    manager->ShowNPCPopup(&walker.transform(), "没有可选的商品!");
    manager->ShowNPCPopup(&pooled.transform(), "挑选商品中");
    ASSERT_EQ(walker.transform().childCount(), 2u) << "not queued";
    engine::GameObject& bubble = walker.transform().GetChild(0)->gameObject();
    engine::Image& background = *bubble.GetComponent<engine::Image>();
    engine::Text& label = *bubble.GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(label.text(), "挑选商品中");
    // The bubble starts 2 units above its customer, at (3, 2, 4).
    EXPECT_LT(engine::Vec3::Distance(bubble.transform().position(), {3, 2, 4}), 1e-5f);
    EXPECT_EQ(bubble.transform().localScale(), engine::Vec3::Zero());
    EXPECT_EQ(background.color().a, 0);
    EXPECT_EQ(label.color().a, 0);
    const engine::Vec3 forward = bubble.transform().forward();
    EXPECT_NEAR(forward.y, 0, 1e-5) << "turned in the horizontal plane";
    // The camera stands at x 0, z -6 and the bubble at x 3, z 4, so the horizontal direction from
    // one to the other is (3, 10).
    EXPECT_NEAR(forward.x / forward.z, 3.0f / 10.0f, 1e-4) << "away from the camera";
    EXPECT_GT(forward.z, 0);

    world.RunFor(0.5f);
    EXPECT_NEAR(bubble.transform().localScale().x, 1, 1e-5);
    EXPECT_NEAR(background.color().a, 1, 1e-5);
    EXPECT_NEAR(label.color().a, 1, 1e-5);
    // Hides this customer halfway through its bubble; the check at the end shows that the bubble's
    // removal does not depend on an active parent.
    pooled.SetActive(false);
    walker.transform().SetPosition({5, 0, 4});
    world.Frames(1);
    EXPECT_NEAR(bubble.transform().position().x, 5, 1e-5) << "walks along";
    // About 2.7 s have passed by now; the next 0.4 s carry the bubble beyond its 3 s.
    world.RunFor(2.2f);  // into the pop-out
    EXPECT_GT(bubble.transform().position().y, 2.5f) << "rises as it vanishes";
    world.RunFor(0.4f);
    EXPECT_EQ(walker.transform().childCount(), 0u) << "gone after 3 s";
    EXPECT_EQ(pooled.transform().childCount(), 0u) << "gone also while its customer is hidden";
}

// --- the persistent popup --------------------------------------------------------------------------------

using PopupPersistent = PopupFixture;

TEST_F(PopupPersistent, ShowingAnotherReplacesItWithoutAnimation) {
    manager->ShowPersistentPopup("请走到货架前");
    world.Frames(6);  // fading in
    // A Ref of its own, because the manager's one moves to the next popup; it later tells whether
    // the first object was destroyed.
    engine::Ref<engine::GameObject> first = manager->currentPopupTextObj;
    ASSERT_TRUE(first);
    EXPECT_GT(first->GetComponent<engine::Image>()->color().a, 0);

    manager->ShowPersistentPopup("点击货架放入商品");
    EXPECT_FALSE(first->activeSelf()) << "gone from view at once";
    engine::GameObject* second = manager->currentPopupTextObj.get();
    ASSERT_NE(second, nullptr);
    // The first object still exists until the next frame, so a different address proves a second
    // object.
    ASSERT_NE(second, first.get());
    engine::Text& label = *second->GetComponentInChildren<engine::Text>(true);
    engine::Image& background = *second->GetComponent<engine::Image>();
    EXPECT_EQ(label.text(), "点击货架放入商品");
    EXPECT_EQ(label.color().a, 1) << "the text shows at once";
    EXPECT_EQ(second->transform().localScale(), engine::Vec3::One());
    EXPECT_EQ(background.color().a, 0);
    // The background is sized to the text, with 100 units added to the width and 30 to the height.
    EXPECT_NEAR(background.rectTransform()->rect().width, label.preferredWidth() + 100, 1e-3);
    EXPECT_NEAR(background.rectTransform()->rect().height, label.preferredHeight() + 30, 1e-3);

    world.Frames(1);
    EXPECT_FALSE(first) << "destroyed, not animated away";
    world.RunFor(0.5f);
    EXPECT_NEAR(background.color().a, 1, 1e-5);
    // Counts hidden children too, so a replaced popup that was merely deactivated would show up
    // here.
    int persistent = 0;
    for (engine::Transform* child : manager->transform().children())
        persistent += child->gameObject().name() == "popupTextContinue(Clone)" ? 1 : 0;
    EXPECT_EQ(persistent, 1);
}

TEST_F(PopupPersistent, HidingAnimatesItAwayAndADestroyedOneCountsAsNone) {
    manager->SetTextPosition({10, 200});  // none yet: nothing happens
    manager->HidePersistentPopup();
    manager->ShowPersistentPopup("第一步");
    manager->SetTextPosition({10, 200});
    // Held here because hiding clears the manager's reference while the object is still animating.
    engine::Ref<engine::GameObject> shown = manager->currentPopupTextObj;
    EXPECT_EQ(engine::AsRect(*shown)->anchoredPosition(), (engine::Vec2{10, 200}));
    world.RunFor(0.5f);

    manager->HidePersistentPopup();
    EXPECT_FALSE(manager->currentPopupTextObj) << "forgotten at once";
    world.RunFor(0.25f);
    ASSERT_TRUE(shown) << "still animating away";
    EXPECT_LT(shown->GetComponent<engine::Image>()->color().a, 1);
    world.RunFor(0.3f);
    EXPECT_FALSE(shown) << "destroyed when the animation ends";

    // The tutorial ends and destroys the popup itself.
    manager->ShowPersistentPopup("第二步");
    engine::Ref<engine::GameObject> destroyed = manager->currentPopupTextObj;
    world.Destroy(destroyed.get());
    manager->SetTextPosition({50, 50});
    // Destroy takes effect at the end of the frame, so the object can still be read here, and its
    // unchanged position shows that the manager already treats it as gone.
    EXPECT_NE(engine::AsRect(*destroyed)->anchoredPosition(), (engine::Vec2{50, 50}));
    world.Frames(1);
    EXPECT_FALSE(manager->currentPopupTextObj);
    // Now the reference itself is empty, the other way of having no popup; the call must pass
    // without effect and leave the manager able to show a new one.
    manager->SetTextPosition({50, 50});
    manager->ShowPersistentPopup("第三步");
    ASSERT_TRUE(manager->currentPopupTextObj);
    EXPECT_EQ(manager->currentPopupTextObj->GetComponentInChildren<engine::Text>(true)->text(), "第三步");
}

}  // namespace
}  // namespace shop
