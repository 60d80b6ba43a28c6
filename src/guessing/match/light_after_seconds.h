#pragma once
// lightAfterSeconds: a faint light on the interface (an image) that comes and goes at random moments. At
// start it is hidden (opacity 0 at once) and the first switch comes after a random 0 to maxTimeHidden
// seconds. Each switch cross-fades the opacity over fadeInOutTime real seconds (ignoring the time scale)
// to maxAlpha when hidden or to 0 when showing, flips the state, and schedules the next switch after a
// uniform random time in game time: minTimeHidden to maxTimeHidden after hiding, minShowTime to
// maxShowTime after showing. Random times are drawn in milliseconds (both ends included) and divided by
// 1000. Reactivating the object schedules the next switch afresh from the state it was in.

#include "guessing/match/cross_fade.h"
#include "platform/core/component.h"

namespace guessing {

class lightAfterSeconds : public engine::Component {
    ENGINE_COMPONENT(lightAfterSeconds)
public:
    // Opacity when shown.
    float maxAlpha = 0.15f;
    // Seconds hidden and seconds shown between switches.
    float minTimeHidden = 3;
    float maxTimeHidden = 8;
    float minShowTime = 3.5f;
    float maxShowTime = 5.5f;
    // Seconds of each cross-fade (real time).
    float fadeInOutTime = 0.5f;

    bool isShowing() const { return showing_; }

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void OnEnable() override;

private:
    void Switch();
    void ScheduleSwitch(float minSeconds, float maxSeconds);
    void ScheduleNext();

    CrossFade fade_;
    bool showing_ = false;
    bool running_ = false;
};

}  // namespace guessing
