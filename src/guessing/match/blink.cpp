/*
 * Alternates a graphic between opaque and clear by a repeating call whose steps start a fade and
 * flip the flag for the next one. Scheduling cancels the old call first, so restarting cannot
 * double the rate. The blinking flag outlives deactivation and tells OnEnable to resume.
 */
#include "guessing/match/blink.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/graphic.h"

namespace guessing {

namespace {
constexpr const char* kBlinkCall = "Blink";
}  // namespace

void BlinkStep(engine::Component& owner, CrossFade& fade, bool& showing, float blinkTime) {
    if (engine::Graphic* g = owner.gameObject().GetComponent<engine::Graphic>())
        fade.To(*g, showing ? 0.0f : 1.0f, blinkTime);
    showing = !showing;
}

void blink::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("blinkTime", blinkTime);
    f.Add("initOnStart", initOnStart);
    f.Add("showing", showing);
}

void blink::Start() {
    if (initOnStart) StartBlink();
}

void blink::OnEnable() {
    if (blinking_ && !IsInvoking(kBlinkCall)) Schedule();
}

void blink::StartBlink() {
    blinking_ = true;
    Schedule();
}

void blink::StopBlink() {
    blinking_ = false;
    CancelInvoke(kBlinkCall);
    if (engine::Graphic* g = gameObject().GetComponent<engine::Graphic>())
        fade_.To(*g, 1, 0);
    else
        fade_.Stop();
    showing = true;
}

void blink::Schedule() {
    CancelInvoke(kBlinkCall);
    // The extra 0.1 s lets a fade finish first: with blinkTime 0.5 a step comes every 0.6 s.
    InvokeRepeating(kBlinkCall, 0, blinkTime + 0.1f, [this] { Step(); });
}

void blink::Step() {
    BlinkStep(*this, fade_, showing, blinkTime);
}

}  // namespace guessing
