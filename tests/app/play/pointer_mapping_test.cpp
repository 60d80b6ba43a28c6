// The mouse as fingers: what a window's mouse and key events become, and that they reach the engine
// as the driver's "touch" and "key" commands deliver them.

#include "app/play/pointer_mapping.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "app/play/play_session.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "scenes/scene_catalogue.h"

namespace app::play {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using Kind = MappedEvent::Kind;

// Builds an expected touch. The key is only filler, because MappedEvent has one layout for touches
// and keys; the key event in the table fills its finger, phase and position in the same way.
MappedEvent TouchEvent(int finger, TouchPhase phase, Vec2 at) {
    return {Kind::Touch, finger, phase, at, engine::Key::Back};
}

// One row of the table: act plays window events into a fresh mapping, and expected lists what one
// TakeFrame must return, in order.
struct MappingCase {
    const char* name;
    std::function<void(PointerMapping&)> act;  // one frame's window events
    std::vector<MappedEvent> expected;
};

// The window is half the world's screen: window pixels double, and y turns upwards.
TEST(PointerMapping, WindowEventsBecomeFingerEvents) {
    // With a 270x480 window on a 540x960 screen the scale is 2. Window point (10, 20) becomes x =
    // 10 * 2 = 20 and y = (480 - 20) * 2 = 920.
    const MappingCase cases[] = {
        {"left press is finger 0 began, scaled and flipped",
         [](PointerMapping& m) { m.Button(MouseButton::Left, true, 10, 20); },
         {TouchEvent(0, TouchPhase::Began, {20, 920})}},
        {"moves within a frame join into the last",
         [](PointerMapping& m) {
             // Only the last position survives: (30, 40) becomes (60, 880), and (11, 20) leaves no
             // event. The press keeps its own position, so the drag still starts where the button
             // went down.
             m.Button(MouseButton::Left, true, 10, 20);
             m.Move(11, 20);
             m.Move(30, 40);
         },
         {TouchEvent(0, TouchPhase::Began, {20, 920}), TouchEvent(0, TouchPhase::Moved, {60, 880})}},
        {"a click within one frame keeps both phases",
         [](PointerMapping& m) {
             // Press and release are not joined even at the same point, otherwise a quick click
             // would vanish between two frames.
             m.Button(MouseButton::Left, true, 100, 100);
             m.Button(MouseButton::Left, false, 100, 100);
         },
         {TouchEvent(0, TouchPhase::Began, {200, 760}), TouchEvent(0, TouchPhase::Ended, {200, 760})}},
        {"moves without a button are no touch", [](PointerMapping& m) { m.Move(50, 50); }, {}},
        {"right button is finger 1, both fingers follow the mouse",
         [](PointerMapping& m) {
             // The bottom left window corner (0, 480) maps to (0, 0) and the top right (270, 0) to
             // (540, 960). One mouse move gives one event for each held finger, finger 0 first.
             m.Button(MouseButton::Left, true, 0, 480);
             m.Button(MouseButton::Right, true, 0, 480);
             m.Move(270, 0);
         },
         {TouchEvent(0, TouchPhase::Began, {0, 0}), TouchEvent(1, TouchPhase::Began, {0, 0}),
          TouchEvent(0, TouchPhase::Moved, {540, 960}), TouchEvent(1, TouchPhase::Moved, {540, 960})}},
        {"outside the window is clamped to the screen's edge",
         [](PointerMapping& m) { m.Button(MouseButton::Left, true, -40, 900); },
         {TouchEvent(0, TouchPhase::Began, {0, 0})}},
        {"a release never pressed is dropped",
         [](PointerMapping& m) { m.Button(MouseButton::Right, false, 5, 5); }, {}},
        {"lost focus lifts the fingers where they are",
         [](PointerMapping& m) {
             // ReleaseAll is given no position, so the lift has to use the last one known, here
             // that of the press.
             m.Button(MouseButton::Left, true, 10, 20);
             m.ReleaseAll();
         },
         {TouchEvent(0, TouchPhase::Began, {20, 920}), TouchEvent(0, TouchPhase::Ended, {20, 920})}},
        {"escape is the back key", [](PointerMapping& m) { m.Key(engine::Key::Back); },
         {{Kind::Key, 0, TouchPhase::Began, {}, engine::Key::Back}}},
    };
    for (const MappingCase& c : cases) {
        // A new mapping for each case keeps a button held in one row from leaking into the next.
        PointerMapping m({270, 480}, {540, 960});
        c.act(m);
        EXPECT_EQ(m.TakeFrame(), c.expected) << c.name;
        // The first TakeFrame must empty the queue; a finger still held down adds nothing by
        // itself.
        EXPECT_TRUE(m.TakeFrame().empty()) << c.name;
    }
}

// What the engine's input shows, frame by frame.
std::vector<std::string> Frames(engine::World& w, const std::function<void()>& stepOne, int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
        // The step comes before the reading, so each line describes the frame that just ran. A
        // frame without input gives an empty string.
        stepOne();
        std::string line;
        for (const engine::Touch& t : w.GetSystem<engine::Input>().touches())
            line += std::to_string(t.fingerId) + ":" + std::string(engine::TouchPhaseWord(t.phase)) + "@" +
                    std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y)) + " ";
        if (w.GetSystem<engine::Input>().GetKeyDown(engine::Key::Back)) line += "back";
        out.push_back(line);
    }
    return out;
}

TEST(PointerMapping, ReachesTheEngineAsTheDriversTouchesDo) {
    // Through the window's layer: press, drag over two frames, release, then Escape.
    PlayOptions options = PlayOptions::Direct("counter");
    // Screen and window have the same size, so only y changes: window y 860, 800 and 760 become
    // 100, 160 and 200, the values in the driver's lines below.
    options.width = 540, options.height = 960;
    PlaySession session(options);
    ASSERT_FALSE(session.Start());
    PointerMapping m({540, 960}, {540, 960});
    // One entry is played per frame. The empty last one checks that neither the touch nor the key
    // lingers.
    std::vector<std::function<void()>> gestures = {
        [&] { m.Button(MouseButton::Left, true, 100, 860); },
        [&] { m.Move(150, 800); },
        [&] { m.Move(200, 760); },
        [&] { m.Button(MouseButton::Left, false, 200, 760); },
        [&] { m.Key(engine::Key::Back); },
        [] {},
    };
    size_t next = 0;
    auto windowFrames = Frames(
        session.world(),
        [&] {
            // The gesture must run before TakeFrame in the same frame, or its events would arrive
            // one frame later than the driver's.
            if (next < gestures.size()) gestures[next++]();
            session.Frame(m.TakeFrame());
        },
        6);

    // The same through the driver's own commands.
    Driver driver(DriverOptions{scenes::RegisterAll});
    // The screen must match the session's 540x960, since both sides are compared in screen
    // coordinates.
    driver.HandleLine(R"({"cmd":"boot","screen":[540,960]})");
    driver.HandleLine(R"({"cmd":"load","scene":"counter"})");
    const char* lines[] = {
        R"({"cmd":"touch","finger":0,"phase":"began","x":100,"y":100})",
        R"({"cmd":"touch","finger":0,"phase":"moved","x":150,"y":160})",
        R"({"cmd":"touch","finger":0,"phase":"moved","x":200,"y":200})",
        R"({"cmd":"touch","finger":0,"phase":"ended","x":200,"y":200})",
        R"({"cmd":"key","key":"back"})",
        nullptr,
    };
    size_t line = 0;
    auto driverFrames = Frames(
        driver.world(),
        [&] {
            // A null entry is a frame without a command. The index is not checked against the
            // array's length, so the frame count must not exceed the six entries.
            if (lines[line]) driver.HandleLine(lines[line]);
            ++line;
            driver.HandleLine(R"({"cmd":"step","frames":1})");
        },
        6);
    EXPECT_EQ(windowFrames, driverFrames);
    // Two transcripts that are both empty would also be equal, so fixed frames are checked too.
    // The trailing space is the separator written after each touch.
    EXPECT_EQ(windowFrames[0], "0:began@100,100 ");
    EXPECT_EQ(windowFrames[4], "back");
}

}  // namespace
}  // namespace app::play
