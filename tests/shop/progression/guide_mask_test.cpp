// GuideMask: the tutorial moves one step per NextStep and only after it started, runs each step's event
// when the step becomes current (the scripted events of steps 2 to 10 included), ends once after the last
// step with the guided flag stored, and lets taps through only inside the current step's target.
// Whether a caller advances only at its own step is tested with each caller.

#include "shop/progression/guide_mask.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/popup_text_manager.h"
#include "shop/stock/virtual_joystick.h"

namespace shop {
namespace {

// Number of targets and of steps. It must stay above 10, the last step with a scripted event, so
// that the steps after it can be checked for doing nothing.
constexpr int kSteps = 15;

// Builds the screen the tutorial works on and replaces the guide's host callbacks with recorders:
// hostCodes, calls and clicked hold what happened, in order, for the tests to compare.
class Tutorial : public ::testing::Test {
protected:
    Tutorial() {
        canvas = &world.CreateObjectWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();

        engine::GameObject& templates = world.CreatePrefab("Templates");
        engine::GameObject& popup = Element("popupText", {0, 0}, {400, 80}, &templates);
        popup.AddComponent<engine::Image>();
        Element("Text", {0, 0}, {400, 80}, &popup).AddComponent<engine::Text>();
        engine::GameObject& hint = Element("popupTextContinue", {0, 0}, {400, 80}, &templates);
        hint.AddComponent<engine::Image>();
        Element("Text", {0, 0}, {400, 80}, &hint).AddComponent<engine::Text>();

        engine::GameObject& joystickLayer = Element("virtualJoystickCanvas", {540, 960}, {1080, 1920});
        engine::GameObject& stick = Element("joystick", {250, 250}, {300, 300}, &joystickLayer);
        stick.AddComponent<engine::Image>();
        joystick = &stick.AddComponent<VirtualJoystick>();
        engine::GameObject& pcCanvas = Element("pcCanvas", {540, 960}, {800, 800});
        Element("pcScrollRect", {400, 400}, {700, 700}, &pcCanvas).AddComponent<engine::ScrollRect>();
        // Left inactive on purpose: GameUIManager's look-up by name also finds inactive objects,
        // so ui->pcScrollRect is still filled. These named objects have to exist before
        // GameUIManager is added below.
        pcCanvas.SetActive(false);
        // Targets stand 50 apart and are 40 wide, so they never overlap: target3 spans x 230 to
        // 270 and target4 280 to 320. A tap on one cannot count for its neighbour.
        for (int i = 0; i < kSteps; ++i) {
            engine::GameObject& button =
                Element("target" + std::to_string(i), {100.0f + 50 * i, 1500}, {40, 40});
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>().onClick().AddPersistentListener(
                [this, i] { clicked.push_back(i); });
        }

        popups = &Element("PopupTextManager", {540, 960}, {1080, 1920}).AddComponent<PopupTextManager>();
        popups->popupTextPrefab = &popup;
        popups->popupTextContinuePrefab = &hint;
        ui = &world.CreateObject("GameUIManager").AddComponent<GameUIManager>();
        save = &world.CreateObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();

        // The overlay covers the screen, in front of everything.
        engine::GameObject& overlay = Element("GuideMask", {540, 960}, {1080, 1920});
        guide = &overlay.AddComponent<GuideMask>();
        for (int i = 0; i < kSteps; ++i) {
            GuideStep step;
            step.target = engine::AsRect(*world.Find("target" + std::to_string(i)));
            step.textContent = "步骤" + std::to_string(i);
            // A different height for each step (step 7 gives 107), so a hint left at another
            // step's position is noticed.
            step.textPosition = {0, 100.0f + i};
            guide->_steps.push_back(std::move(step));
        }
        guide->changeState = [this](int code) { hostCodes.push_back(code); };
        guide->pcStock = [this](ObjectType kind, int count) {
            calls.push_back("stock " + std::string(IdentifierOf(kind)) + " " + std::to_string(count));
        };
        guide->spawnGuideCustomer = [this] { calls.push_back("customer"); };
        // Makes a walk that records its start and keeps the arrival callback instead of calling
        // it, so a test decides when the walk ends. Each new walk replaces the callback of the one
        // before.
        auto walk = [this](const char* where) {
            return [this, where](std::function<void()> arrived) {
                calls.push_back(std::string("walk ") + where);
                onArrived = std::move(arrived);
            };
        };
        guide->moveToBoxPoint = walk("box");
        guide->moveToShelfPoint = walk("shelf");
        guide->moveToBoardPoint = walk("board");
        guide->moveToPC = walk("pc");
        guide->moveToCounter = walk("counter");
        // One frame lets the components start before a test touches them.
        world.Frames(1);
    }

    // Both anchors sit on the parent's (0, 0) corner, so centre is measured from that corner and
    // size is the element's full size, whatever the parent's size. Without a parent the element
    // goes on the canvas.
    engine::GameObject& Element(std::string name, engine::Vec2 centre, engine::Vec2 size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& go = world.CreateObjectWith<engine::RectTransform>(
            std::move(name), &(parent ? *parent : *canvas).transform());
        engine::RectTransform& rect = *engine::AsRect(go);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        return go;
    }

    // Text of the current step's hint, or empty when there is none. A hint already marked for
    // destruction counts as gone, because the object can outlast the request until the frame is
    // processed.
    std::string Hint() const {
        engine::GameObject* hint = popups->currentPopupTextObj.get();
        return hint && !hint->destroyRequested() ? hint->GetComponentInChildren<engine::Text>(true)->text()
                                                 : "";
    }
    // Screen popups on screen or waiting, in order.
    std::vector<std::string> Popups() const {
        std::vector<std::string> out;
        // The step hint is a child of the same manager, so it is left out here; Hint() reads it.
        for (engine::Transform* child : popups->transform().children())
            if (child->gameObject().activeSelf() && &child->gameObject() != popups->currentPopupTextObj.get())
                out.push_back(child->gameObject().GetComponentInChildren<engine::Text>(true)->text());
        // Messages still waiting follow the visible ones, so back() is the newest popup even while
        // earlier ones are showing.
        out.insert(out.end(), popups->messageQueue.begin(), popups->messageQueue.end());
        return out;
    }
    // Call only after StartGuide: before the start NextStep leaves _currentStep at 0 and this loop
    // would not end. Each step passed on the way runs its event too. Passing kSteps ends the
    // tutorial.
    void AdvanceTo(int step) {
        while (guide->_currentStep < step) guide->NextStep();
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
    VirtualJoystick* joystick = nullptr;
    PopupTextManager* popups = nullptr;
    GameUIManager* ui = nullptr;
    PlayerPrefsManager* save = nullptr;
    GuideMask* guide = nullptr;
    std::vector<int> hostCodes;
    std::vector<std::string> calls;
    std::vector<int> clicked;
    std::function<void()> onArrived;
};

TEST_F(Tutorial, NothingMovesBeforeTheStart) {
    guide->NextStep();
    EXPECT_EQ(guide->_currentStep, 0);
    EXPECT_FALSE(guide->guideing);
    // _currentStep is already 0 here, so IsAtStep must also depend on the tutorial running.
    EXPECT_FALSE(guide->IsAtStep(0));

    // With no steps StartGuide refuses to start. This is a second GuideMask beside the fixture's,
    // so it is checked at once, without running a frame that would remove its object.
    GuideMask& empty = Element("empty", {0, 0}, {10, 10}).AddComponent<GuideMask>();
    empty.StartGuide();
    empty.NextStep();
    EXPECT_FALSE(empty._isInitialized);
    EXPECT_EQ(empty._currentStep, 0);
}

TEST_F(Tutorial, StartShowsTheFirstStepAndTellsTheHost) {
    guide->StartGuide();
    EXPECT_TRUE(guide->_isInitialized);
    EXPECT_TRUE(guide->guideing);
    EXPECT_TRUE(guide->IsAtStep(0));
    EXPECT_TRUE(guide->gameObject().activeSelf());
    EXPECT_EQ(Popups(), (std::vector<std::string>{"开始游戏引导"}));
    EXPECT_EQ(Hint(), "步骤0");
    EXPECT_EQ(engine::AsRect(*popups->currentPopupTextObj)->anchoredPosition(), (engine::Vec2{0, 100}));
    EXPECT_EQ(hostCodes, (std::vector<int>{5}));

    // A second start changes nothing.
    guide->NextStep();
    // Started again from step 1, so a restart would show up as step 0 and a second host code.
    guide->StartGuide();
    EXPECT_EQ(guide->_currentStep, 1);
    EXPECT_EQ(hostCodes.size(), 1u);
}

TEST_F(Tutorial, EachNextStepMovesOneStepAndShowsItsHint) {
    guide->StartGuide();
    // Stops at step 14; one more NextStep would end the tutorial, which the next test covers.
    for (int k = 1; k < kSteps; ++k) {
        guide->NextStep();
        ASSERT_EQ(guide->_currentStep, k);
        EXPECT_TRUE(guide->IsAtStep(k));
        EXPECT_FALSE(guide->IsAtStep(k - 1));
        EXPECT_EQ(Hint(), "步骤" + std::to_string(k));
        EXPECT_EQ(engine::AsRect(*popups->currentPopupTextObj)->anchoredPosition().y, 100.0f + k);
        EXPECT_TRUE(guide->guideing);
    }
}

TEST_F(Tutorial, TheLastStepEndsTheTutorialOnceAndStoresGuided) {
    guide->StartGuide();
    AdvanceTo(kSteps - 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    ASSERT_EQ(world.prefs().GetInt("Guided", -1), 0);
    // Switched off by hand, so the check below proves that the ending switches it on, whatever the
    // earlier steps left behind.
    ui->pcScrollRect->SetEnabled(false);

    guide->NextStep();
    EXPECT_FALSE(guide->guideing);
    EXPECT_EQ(Hint(), "");
    EXPECT_EQ(popups->currentPopupTextObj.get(), nullptr);
    EXPECT_EQ(Popups().back(), "恭喜你通过了教程！开始经营你的超市吧！");
    EXPECT_TRUE(save->guided());
    EXPECT_EQ(world.prefs().GetInt("Guided", -1), 1);
    EXPECT_TRUE(ui->pcScrollRect->enabled());
    EXPECT_FALSE(guide->gameObject().activeSelf());
    EXPECT_EQ(GuideMask::instance.get(), guide);  // still reachable while hidden

    const size_t shown = Popups().size();
    guide->NextStep();
    guide->NextStep();
    // The index rests one past the last step and further calls do not raise it. IsAtStep(kSteps)
    // is still false because the tutorial is over.
    EXPECT_EQ(guide->_currentStep, kSteps);
    EXPECT_FALSE(guide->IsAtStep(kSteps));
    EXPECT_EQ(Popups().size(), shown);
    world.Frames(2);  // nothing runs past the end of the list
}

TEST_F(Tutorial, ScriptedEventsRunWhenTheirStepsBecomeCurrent) {
    int sceneEvent = 0;
    // The scene's own event on step 2 has to run in addition to the scripted one, and only once.
    guide->_steps[2].stepEvent = [&] { ++sceneEvent; };
    // Any non-zero input will do: step 2 must clear it, otherwise the player would keep moving by
    // a stick that has just been hidden.
    joystick->inputVector = {0.3f, 0.4f};
    guide->StartGuide();
    EXPECT_TRUE(calls.empty());

    guide->NextStep();  // 1: no event
    EXPECT_TRUE(calls.empty());
    guide->NextStep();  // 2
    EXPECT_EQ(sceneEvent, 1);
    // The order matters to the comparison: the stock is requested before the walk to the box
    // begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"stock CommonCardPack 16", "walk box"}));
    EXPECT_EQ(joystick->inputVector, engine::Vec2{});
    EXPECT_FALSE(ui->virtualJoystickCanvas->activeSelf());

    calls.clear();
    guide->NextStep();  // 3
    EXPECT_EQ(calls, (std::vector<std::string>{"walk shelf"}));
    AdvanceTo(5);
    EXPECT_EQ(guide->color(), (engine::Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(guide->_backgroundColor, (engine::Color{0, 0, 0, 0.5f}));

    // Step 2 hid the joystick; showing it again makes the next check depend on steps 6 and 7. The
    // same is done before steps 9 and 10.
    ui->virtualJoystickCanvas->SetActive(true);
    calls.clear();
    // Runs steps 6 and 7 together, so the expected walk and lighter overlay are their joint
    // result.
    AdvanceTo(7);
    EXPECT_EQ(guide->color(), (engine::Color{0, 0, 0, 0.3f}));
    EXPECT_EQ(calls, (std::vector<std::string>{"walk board"}));
    EXPECT_FALSE(ui->virtualJoystickCanvas->activeSelf());

    calls.clear();
    guide->NextStep();  // 8
    EXPECT_EQ(calls, (std::vector<std::string>{"customer", "walk pc"}));
    EXPECT_FALSE(ui->pcScrollRect->enabled());

    ui->virtualJoystickCanvas->SetActive(true);
    guide->NextStep();  // 9
    EXPECT_FALSE(ui->virtualJoystickCanvas->activeSelf());

    ui->virtualJoystickCanvas->SetActive(true);
    calls.clear();
    guide->NextStep();  // 10: the joystick goes only when the walk ends
    EXPECT_EQ(calls, (std::vector<std::string>{"walk counter"}));
    EXPECT_TRUE(ui->virtualJoystickCanvas->activeSelf());
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over. The one held now belongs to the walk to the counter.
    ASSERT_TRUE(onArrived);
    onArrived();
    EXPECT_FALSE(ui->virtualJoystickCanvas->activeSelf());

    calls.clear();
    // Steps 11 to 14 have no scripted calls to the host.
    AdvanceTo(kSteps - 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sceneEvent, 1);
}

TEST_F(Tutorial, OnlyTapsInsideTheCurrentTargetGetThrough) {
    guide->StartGuide();
    AdvanceTo(3);
    auto& events = world.GetSystem<engine::EventSystem>();
    // The current step is 3, so this tap must be swallowed and only the next one recorded.
    events.Click(*world.Find("target4"));
    events.Click(*world.Find("target3"));
    EXPECT_EQ(clicked, (std::vector<int>{3}));
    // Far from every target, which all lie at height 1500, so the overlay itself takes the tap.
    EXPECT_EQ(events.TapAt({1000, 200}), &guide->gameObject());

    // The hole glides onto the target, in the overlay's units, and settles there within its second.
    const engine::Rect target = engine::RelativeBounds(guide->transform(), *guide->_steps[3].target);
    const engine::Vec3 min{target.Min().x, target.Min().y, 0}, max{target.Max().x, target.Max().y, 0};
    world.Step(0.25f);
    // A quarter of a second in, the hole is still moving. The 60 frames that follow bring the
    // total to 1.25 s, past the one-second glide.
    EXPECT_NE(guide->_targetMin, min);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(guide->_targetMin, min);
    EXPECT_EQ(guide->_targetMax, max);

    // Goes past the last step, which hides the overlay, so the same button that was blocked
    // earlier now gets its tap.
    AdvanceTo(kSteps);
    clicked.clear();
    events.Click(*world.Find("target4"));
    EXPECT_EQ(clicked, (std::vector<int>{4}));
}

// The overlay's drawing: the frame between its outer edge and the hole, in eight triangles, the outer
// corners in the edge colour and the hole's corners in the overlay's own colour; nothing without a hole.
TEST_F(Tutorial, TheOverlayDrawsAFrameAroundTheHole) {
    guide->StartGuide();
    // 80 frames are about 1.33 s, enough for the hole to settle before the mesh is read.
    for (int i = 0; i < 80; ++i) world.Step(1.0f / 60);
    const engine::UiMesh& mesh = guide->mesh();
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // Vertices 0 to 3 are the outer corners and 4 to 7 the matching hole corners. Each side of the
    // frame is two triangles: 4, 0, 1 and 4, 1, 5 fill the strip between outer edge 0-1 and hole
    // edge 4-5.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6,
                                                    6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}));
    // The overlay covers 1080 x 1920 about its centre.
    EXPECT_EQ(mesh.vertices[0].position, (engine::Vec2{-540, 960}));
    EXPECT_EQ(mesh.vertices[2].position, (engine::Vec2{540, -960}));
    EXPECT_EQ(mesh.vertices[0].color, guide->_backgroundColor);
    EXPECT_EQ(mesh.vertices[4].position, (engine::Vec2{guide->_targetMin.x, guide->_targetMax.y}));
    EXPECT_EQ(mesh.vertices[6].position, (engine::Vec2{guide->_targetMax.x, guide->_targetMin.y}));
    EXPECT_EQ(mesh.vertices[4].color, guide->color());

    // A step without a target: no hole, an error line once, and no tap gets through.
    guide->_steps[1].target.Reset();
    // Empties the log so that the count below covers only this step.
    world.log().Drain();
    guide->NextStep();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(guide->mesh().vertices.size(), 4u);
    EXPECT_EQ(world.log().Drain().size(), 1u);
    // (150, 1500) is the centre of target1, the button this step would otherwise have let through.
    EXPECT_EQ(world.GetSystem<engine::EventSystem>().TapAt({150, 1500}), &guide->gameObject());
}

// Uses its own world, since the fixture already holds a GuideMask that would be the first. The
// frame gives the later copy's removal time to take effect.
TEST(GuideMaskInstance, TheFirstStaysALaterOneRemovesItsObject) {
    engine::World world;
    GuideMask& first = world.CreateObjectWith<engine::RectTransform>("first").AddComponent<GuideMask>();
    world.CreateObjectWith<engine::RectTransform>("second").AddComponent<GuideMask>();
    world.Frames(1);
    EXPECT_EQ(GuideMask::instance.get(), &first);
    EXPECT_EQ(world.Find("second"), nullptr);
}

}  // namespace
}  // namespace shop
