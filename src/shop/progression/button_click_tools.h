#pragma once
// ButtonClickTools: the click sound of a button or a toggle. When it starts it attaches its sound to the
// button's click on the same object or, without a button, to the toggle's change, sounding only when the
// toggle is switched on. `type` picks the sound: 0 the computer's click (pcClickClip), 1 the ordinary
// click (buttonClickClip), any other value none. The sound plays through the sound service, so muted
// effects are silent.
//
// The sound is a runtime listener of the button: code that rewires a button by removing all runtime
// listeners removes the sound too (the scene's own wiring stays).

#include "platform/core/component.h"

namespace shop {

class ButtonClickTools : public engine::Component {
    ENGINE_COMPONENT(ButtonClickTools)
public:
    static constexpr int kPcClick = 0;
    static constexpr int kButtonClick = 1;

    int type = kButtonClick;

    void Fields(engine::FieldList& f) override;
    void Start() override;

    // Plays this component's sound now.
    void PlayClick();
};

}  // namespace shop
