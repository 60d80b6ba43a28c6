#pragma once
// blinkColor: an interface graphic that blinks from the moment the component starts, for good, exactly as
// a started blink does (see blink.h): a cross-fade of blinkTime real seconds to 0 or to 1 every
// blinkTime + 0.1 s of game time. Reactivating the object resumes it.

#include "guessing/match/cross_fade.h"
#include "platform/core/component.h"

namespace guessing {

class blinkColor : public engine::Component {
    ENGINE_COMPONENT(blinkColor)
public:
    float blinkTime = 0.5f;
    bool showing = true;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void OnEnable() override;

private:
    void Schedule();

    CrossFade fade_;
    bool running_ = false;
};

}  // namespace guessing
