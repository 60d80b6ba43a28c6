/*
 * Connects a button or toggle to the shared sound service, looking the service up at each click
 * rather than holding on to it.
 */
#include "shop/progression/button_click_tools.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "shop/progression/audio_manager.h"

namespace shop {

void ButtonClickTools::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("type", type);
}

void ButtonClickTools::Start() {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) {
        button->onClick().AddListener([this] { PlayClick(); }, this);
        // A button takes precedence, so an object with both components gets one listener.
        return;
    }
    if (engine::Toggle* toggle = gameObject().GetComponent<engine::Toggle>())
        toggle->onValueChanged().AddListener(
            [this](bool on) {
                if (on) PlayClick();
            },
            this);
}

void ButtonClickTools::PlayClick() {
    AudioManager* audio = AudioManager::instance.get();
    // The instance is static and shared between worlds, so a service belonging to another world is
    // ignored.
    if (!audio || &audio->world() != &world()) return;
    if (type == kPcClick)
        audio->PlayOneShot(audio->pcClickClip);
    else if (type == kButtonClick)
        audio->PlayOneShot(audio->buttonClickClip);
}

}  // namespace shop
