// Touches and keys: delivery per frame, phases, movement, held fingers,
// repaired input and the drag schedule.

#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"

namespace engine {

// Readable failures; TU-local, found by argument-dependent lookup.
static void PrintTo(const Touch& t, std::ostream* os) {
    *os << "{finger " << t.fingerId << ", " << EnumNames(t.phase)[size_t(t.phase)] << ", (" << t.position.x
        << ", " << t.position.y << "), delta (" << t.deltaPosition.x << ", " << t.deltaPosition.y << ")}";
}

namespace {

// GoogleTest builds this fixture anew for each test, so no finger or queued event carries over
// from one test to the next.
class InputDelivery : public ::testing::Test {
protected:
    // The touches of the next frame.
    std::vector<Touch> Frame() {
        // Every call advances the world by a frame, so two calls in a row compare consecutive
        // frames. The returned vector is a copy and stays valid once input moves on.
        world.Frames(1);
        auto t = input.touches();
        return {t.begin(), t.end()};
    }
    World world;
    // Must stay below world: members are initialised in declaration order, and this one is fetched
    // from it.
    Input& input = world.GetSystem<Input>();
};

using Touches = std::vector<Touch>;
using enum TouchPhase;

// Finger 0 has three events queued at once and gets one per frame, while finger 1 begins alongside
// it. Deltas are measured from the finger's last delivered position: {110, 130} - {100, 100} =
// {10, 30}, then {5, 0}.
TEST_F(InputDelivery, QueuedTouchesArriveNextFrameOnePerFingerWithDeltas) {
    input.QueueTouch(0, Began, {100, 100});
    input.QueueTouch(0, Moved, {110, 130});
    input.QueueTouch(0, Ended, {115, 130});
    input.QueueTouch(1, Began, {500, 500});
    EXPECT_EQ(input.touchCount(), 0) << "nothing is delivered before the next frame";

    EXPECT_EQ(Frame(), (Touches{{0, Began, {100, 100}, {}}, {1, Began, {500, 500}, {}}}));
    EXPECT_EQ(Frame(), (Touches{{0, Moved, {110, 130}, {10, 30}}, {1, Stationary, {500, 500}, {}}}));
    EXPECT_EQ(Frame(), (Touches{{0, Ended, {115, 130}, {5, 0}}, {1, Stationary, {500, 500}, {}}}));
    input.QueueTouch(1, Canceled, {520, 500});
    EXPECT_EQ(Frame(), (Touches{{1, Canceled, {520, 500}, {20, 0}}})) << "finger 0 is gone after it ended";
    EXPECT_EQ(Frame(), Touches{});
    EXPECT_FALSE(input.hasPendingEvents());
}

// Ids 3 and 4 show that the primary pointer is the first finger to go down, not the finger
// numbered 0.
TEST_F(InputDelivery, PrimaryPointerPressedOnlyInTheFrameTheFirstFingerWentDown) {
    input.QueueTouch(3, Began, {10, 10});
    world.Frames(1);
    EXPECT_TRUE(input.primaryPointerPressed());
    world.Frames(1);
    EXPECT_FALSE(input.primaryPointerPressed()) << "held, not pressed again";
    input.QueueTouch(4, Began, {20, 20});
    world.Frames(1);
    EXPECT_FALSE(input.primaryPointerPressed()) << "a second finger is not the primary pointer";
}

// For an unknown finger, Moved turns into Began with no delta and Ended is dropped. Began for a
// finger already down turns into Moved, here by {14 - 10, 13 - 10}.
TEST_F(InputDelivery, InconsistentEventsAreRepairedWithAWarning) {
    input.QueueTouch(0, Moved, {10, 10});  // never began
    input.QueueTouch(1, Ended, {5, 5});    // never began
    EXPECT_EQ(Frame(), (Touches{{0, Began, {10, 10}, {}}}));
    input.QueueTouch(0, Began, {14, 13});  // already down
    EXPECT_EQ(Frame(), (Touches{{0, Moved, {14, 13}, {4, 3}}}));
    // One warning per repair; the exact count also fails if anything else was logged.
    auto lines = world.log().Drain();
    ASSERT_EQ(lines.size(), 3u);
    for (auto& l : lines) EXPECT_EQ(l.level, LogLevel::Warning) << l.text;
}

TEST_F(InputDelivery, DragMovesEvenlyAndEndsAtTheTarget) {
    // Four steps of (200 - 100) / 4 = 25 and (100 - 200) / 4 = -25. With Began before them and an
    // unmoving Ended after, the drag takes six frames.
    input.QueueDrag({100, 200}, {200, 100}, 4, /*finger*/ 2);
    EXPECT_EQ(Frame(), (Touches{{2, Began, {100, 200}, {}}}));
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(Frame(), (Touches{{2, Moved, {100.0f + 25 * k, 200.0f - 25 * k}, {25, -25}}}))
            << "step " << k;
    EXPECT_EQ(Frame(), (Touches{{2, Ended, {200, 100}, {}}}));
    EXPECT_EQ(Frame(), Touches{});

    input.QueueDrag({0, 0}, {30, 0}, 1, 0, /*hold*/ true);
    // Began, one Moved to the target, then three frames with no Ended, in which the finger is
    // Stationary.
    world.Frames(5);
    EXPECT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.GetTouch(0), (Touch{0, Stationary, {30, 0}, {}})) << "a held drag leaves the finger down";
}

TEST_F(InputDelivery, KeysAreDownOnlyInTheirFrame) {
    input.QueueKey(Key::Back);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    world.Frames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_FALSE(input.GetKeyDown(Key::Delete));
    world.Frames(1);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
}

// With no fingers down even index 0 is out of range.
TEST_F(InputDelivery, GetTouchOutOfRangeIsAnErrorValue) {
    Touch t = input.GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, Canceled);
    EXPECT_TRUE(world.log().Contains("out of range"));
}

// Matching is case-sensitive, and an unknown word gives nullopt instead of a default.
TEST(InputNames, DriverWordsParse) {
    EXPECT_EQ(ParseTouchPhase("stationary"), TouchPhase::Stationary);
    EXPECT_EQ(ParseTouchPhase("Began"), std::nullopt);
    EXPECT_EQ(ParseKey("delete"), Key::Delete);
    EXPECT_EQ(ParseKey("escape"), std::nullopt);
}

}  // namespace
}  // namespace engine
