/*
 * Repeats the shared blink step on a timer, which Start begins and OnEnable restores.
 */
#include "guessing/match/blink_color.h"

#include "guessing/match/blink.h"
#include "platform/core/reflect.h"

namespace guessing {

namespace {
constexpr const char* kBlinkCall = "Blink";
}  // namespace

void blinkColor::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("blinkTime", blinkTime);
    f.Add("showing", showing);
}

void blinkColor::Start() {
    running_ = true;
    Schedule();
}

void blinkColor::OnEnable() {
    // Before Start has run the flag is still false, so the first activation leaves the scheduling
    // to Start.
    if (running_ && !IsInvoking(kBlinkCall)) Schedule();
}

void blinkColor::Schedule() {
    CancelInvoke(kBlinkCall);
    InvokeRepeating(kBlinkCall, 0, blinkTime + 0.1f, [this] { BlinkStep(*this, fade_, showing, blinkTime); });
}

}  // namespace guessing
