// The driver's input commands: click, tap, touch, drag, key.

#include "app/driver/driver.h"
#include "app/driver/driver_args.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/text/number_format.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"

namespace app {

namespace {

// A screen coordinate; `within` names the argument it is part of.
float Coordinate(const OrderedJson& r, const char* key, const char* within = nullptr) {
    // NumberArg can only name the key it read, "x" or "y". For a point taken from an array the
    // request has no such key, so the catch below rewrites the message around the outer argument:
    // "from": [2000000, 5] is reported as a fault in "from", not in "x".
    try {
        // The range is checked on the double, so the narrowing to float only ever sees values
        // within a million pixels of zero.
        return float(NumberArg(r, key, {}, -limits::kMaxCoordinate, limits::kMaxCoordinate));
    } catch (const DriverError&) {
        if (!within) throw;
        Fail(std::string("argument \"") + within + "\" must hold coordinates between -" +
             FormatBound(limits::kMaxCoordinate) + " and " + FormatBound(limits::kMaxCoordinate));
    }
}

engine::Vec2 PointArg(const OrderedJson& r, const char* key) {
    const OrderedJson* v = Member(r, key);
    if (!v) Fail(std::string("missing argument \"") + key + "\"");
    // Once the shape is settled here, a failure in Coordinate can only be about the value of a
    // number, which is what its reworded message describes.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        Fail(std::string("argument \"") + key + "\" must be [x, y]");
    // The pair is given the keys "x" and "y" so that Coordinate can read it just as it reads a
    // touch.
    OrderedJson xy = {{"x", (*v)[0]}, {"y", (*v)[1]}};
    return {Coordinate(xy, "x", key), Coordinate(xy, "y", key)};
}

}  // namespace

OrderedJson Driver::CmdClick(const OrderedJson& r) {
    engine::GameObject& target = Address(r);
    if (!target.activeInHierarchy()) Fail("\"" + target.Path() + "\" is not active");
    // A finger cannot reach what lies beyond the screen's edges.
    if (engine::RectTransform* rt = engine::AsRect(target); rt && engine::IsOnScreen(*rt)) {
        // The far edges are exclusive: on a screen 1080 wide, a centre at x 1079.5 passes and one
        // at 1080 is refused. The condition is written as a negated "inside" test, so a NaN centre
        // is refused too.
        const engine::Vec2 at = engine::ScreenCenter(target), size = world_->screenSize();
        if (!(at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y))
            Fail("\"" + target.Path() + "\" is not on screen (its centre is at " + engine::FormatShortest(at.x) +
                 ", " + engine::FormatShortest(at.y) + " on a screen of " + engine::FormatShortest(size.x) + " x " +
                 engine::FormatShortest(size.y) + ")");
    }
    // The receiver need not be the addressed object, so its own path is reported, or null when
    // nothing took the click.
    engine::GameObject* received = world_->GetSystem<engine::EventSystem>().Click(target);
    return {{"received", received ? OrderedJson(received->Path()) : OrderedJson(nullptr)}};
}

OrderedJson Driver::CmdTap(const OrderedJson& r) {
    engine::GameObject& target = Address(r);
    // Unlike click, no active or on-screen test is made here; the event system's result decides,
    // and its error text becomes the response's.
    engine::TapResult result = world_->GetSystem<engine::EventSystem>().TapObject(target);
    if (!result.ok) Fail(result.error);
    return {{"received", target.Path()}};
}

OrderedJson Driver::CmdTouch(const OrderedJson& r) {
    int64_t finger = IntArg(r, "finger", 0, 0, 9);
    std::string phase = StringArg(r, "phase");
    engine::TouchPhase p;
    if (phase == "began")
        p = engine::TouchPhase::Began;
    else if (phase == "moved")
        p = engine::TouchPhase::Moved;
    else if (phase == "stationary")
        p = engine::TouchPhase::Stationary;
    else if (phase == "ended")
        p = engine::TouchPhase::Ended;
    else
        Fail("\"phase\" must be \"began\", \"moved\", \"stationary\" or \"ended\"");
    engine::Vec2 at{Coordinate(r, "x"), Coordinate(r, "y")};
    // The touch is only queued and no frame runs here, so the caller has to step the world before
    // it takes effect.
    world_->GetSystem<engine::Input>().QueueTouch(int(finger), p, at);
    return OrderedJson::object();
}

OrderedJson Driver::CmdDrag(const OrderedJson& r) {
    engine::Vec2 from = PointArg(r, "from"), to = PointArg(r, "to");
    int64_t frames = IntArg(r, "frames", 10, 1, 100000);
    int64_t finger = IntArg(r, "finger", 0, 0, 9);
    bool hold = BoolArg(r, "hold", false);
    auto& input = world_->GetSystem<engine::Input>();
    input.QueueDrag(from, to, int(frames), int(finger), hold);
    // Play the whole gesture: every queued event is delivered on its frame.
    while (input.hasPendingEvents() && !quit_) world_->Frames(1);
    // Frames have passed by now, so drag answers as a step does, where touch and key return an
    // empty object.
    return StepResult();
}

OrderedJson Driver::CmdKey(const OrderedJson& r) {
    std::string key = StringArg(r, "key");
    if (key == "back")
        world_->GetSystem<engine::Input>().QueueKey(engine::Key::Back);
    else if (key == "delete")
        world_->GetSystem<engine::Input>().QueueKey(engine::Key::Delete);
    else
        Fail("\"key\" must be \"back\" or \"delete\"");
    return OrderedJson::object();
}

}  // namespace app
