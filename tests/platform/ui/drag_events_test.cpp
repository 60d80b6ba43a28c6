// The drag event sequence a joystick-like component sees, the drag
// threshold, and drags taking a press away from a button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/scroll_rect.h"
#include "ui_test_support.h"

namespace engine {
namespace {

// Records every pointer event it gets, as a virtual joystick would use them.
class DragProbe : public Component,
                  public PointerDownHandler,
                  public PointerUpHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
    ENGINE_COMPONENT(DragProbe)
public:
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const PointerEvent& e) override {
        Note("drag", e);
        // Summed so that a test can compare all the deltas with the distance the finger travelled;
        // a lost or repeated delta would show.
        dragSum += e.delta;
    }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e); }

    // Note appends to calls and frames together, so entry i of both describes the same event.
    std::vector<std::string> calls;
    std::vector<int64_t> frames;
    Vec2 dragSum;
    // Both positions are overwritten by each event, so after a drag they hold what the last event,
    // the end, reported.
    Vec2 lastPosition;
    Vec2 pressPosition;

private:
    void Note(const char* what, const PointerEvent& e) {
        calls.push_back(what);
        frames.push_back(world().time().frameCount);
        lastPosition = e.position;
        pressPosition = e.pressPosition;
    }
};

class UiDragEvents : public test::UiWorld {
protected:
    // The probe is added to stick, so stick has to be declared first for its reference to be bound
    // by then.
    UiDragEvents() : stick(Panel("joystick", {100, 100, 300, 300})), probe(stick.AddComponent<DragProbe>()) {}
    GameObject& stick;
    DragProbe& probe;
};

TEST_F(UiDragEvents, ADragOverTenFramesBeginsDragsAndEnds) {
    // Each of the ten steps moves (20, 10), about 22 px, so the first one already exceeds the 10
    // px threshold. Twelve frames cover the press, ten moves and the release.
    input.QueueDrag({150, 150}, {350, 250}, 10);
    world.Frames(12);
    std::vector<std::string> expected{"down", "begin"};
    for (int i = 0; i < 10; ++i) expected.push_back("drag");
    // The release is reported before the end of the drag, so a handler for up still runs while the
    // drag has not been ended.
    expected.insert(expected.end(), {"up", "end"});
    EXPECT_EQ(probe.calls, expected);
    // Down on the first frame, begin and the first drag together on the next.
    EXPECT_EQ(probe.frames.front(), 1);
    EXPECT_EQ(probe.frames[1], 2);
    EXPECT_EQ(probe.frames[2], 2);
    EXPECT_EQ(probe.frames.back(), 12);
    EXPECT_NEAR(probe.dragSum.x, 200, 1e-3f) << "the drags' deltas add up to the movement";
    EXPECT_NEAR(probe.dragSum.y, 100, 1e-3f);
    EXPECT_EQ(probe.lastPosition, (Vec2{350, 250}));
    EXPECT_EQ(probe.pressPosition, (Vec2{150, 150}));
}

TEST_F(UiDragEvents, SmallMovementsStayBelowTheDragThreshold) {
    input.QueueDrag({150, 150}, {156, 150}, 3);  // 6 px in all, under the 10 px threshold
    world.Frames(5);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"down", "up"}));

    // Moving out of the element while dragging keeps the drag on it.
    probe.calls.clear();
    // The first of the two steps already reaches (525, 825), outside the element, which ends at
    // 400 on both axes. Both drags and the release must still go to the element that was pressed.
    input.QueueDrag({150, 150}, {900, 1500}, 2);
    world.Frames(4);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(UiDragEvents, ADragInsideAScrollViewTakesThePressFromItsButton) {
    GameObject& view = Panel("view", {500, 100, 400, 400});
    // The content is 800 high in a view of 400, so it can scroll by 400. Its offset of -200 is
    // half of that, hence the normalized position of 0.5 below.
    GameObject& content = Box("content", {0, -200, 400, 800}, &view);  // twice the view's height, centred
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(AsRect(content));
    scroll.SetHorizontal(false);
    GameObject& item = Panel("item", {0, 300, 400, 100}, &content);  // on screen from y 200 to 300
    int clicks = 0;
    item.AddComponent<Button>().onClick().AddListener([&] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.5f);

    FingerTap({700, 250});
    EXPECT_EQ(clicks, 1) << "a tap on the item clicks it";

    // Moving the finger up by 100 takes the content from -200 to -300, and 300 of the 400
    // scrollable pixels give 0.75.
    input.QueueDrag({700, 250}, {700, 150}, 5);
    world.Frames(7);
    EXPECT_EQ(clicks, 1) << "a drag does not click";
    EXPECT_EQ(AsRect(content)->anchoredPosition(), (Vec2{0, -300}));
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.75f);

    // Unclamped, this drag of -1050 would put the content at -1350. It stops at -400, where the
    // content's end meets the view's.
    input.QueueDrag({700, 150}, {700, -900}, 5);
    world.Frames(7);
    EXPECT_EQ(AsRect(content)->anchoredPosition(), (Vec2{0, -400})) << "clamped at the content's top edge";
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1);

    scroll.SetEnabled(false);
    // An enabled view would follow this drag by 100, to -300. The start is inside the view, so
    // only the disabled state can explain an unchanged offset.
    input.QueueDrag({700, 300}, {700, 400}, 5);
    world.Frames(7);
    EXPECT_EQ(AsRect(content)->anchoredPosition(), (Vec2{0, -400}))
        << "a disabled scroll view takes no drags";

    scroll.SetEnabled(true);
    // Setting the normalized position moves the content at once, with no frame in between; 0 is
    // the opposite end from the 1 reached by dragging.
    scroll.SetNormalizedPosition({0, 0});
    EXPECT_EQ(AsRect(content)->anchoredPosition(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine
