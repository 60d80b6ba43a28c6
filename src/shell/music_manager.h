#pragma once
// MusicManager: the shell's music switch, which mutes every sound of the run. When created it stores
// "music" = 1 if the key is missing. Every frame: "music" 1 sets the master volume to 1, shows
// `music_on` and hides `music_off`; 0 sets it to 0, hides `music_on` and shows `music_off`; any other
// value changes nothing. setMusic(value) stores "music" (the switch's buttons call it), so a change
// shows on the next frame.

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

namespace shell {

class MusicManager : public engine::Component {
    ENGINE_COMPONENT(MusicManager)
public:
    static constexpr std::string_view kKey = "music";

    engine::Ref<engine::GameObject> music_on;
    engine::Ref<engine::GameObject> music_off;

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    void Update() override;

    void setMusic(int value);
};

}  // namespace shell
