#pragma once
// SettingManager: the shop's settings panel. When it starts it shows the two switches' states: soundText
// "音效：关" (effects muted) or "音效：开", musicText "音乐：关" (music muted) or "音乐：开".
//
// OpenOrCloseSettingPanel(true) pauses the store (GameManager.isPause, when the store exists), tells the
// host state code 4 and shows settingPanel; (false) resumes the store and hides the panel. SoundMute()
// and MusicMute() flip the switch through the sound service and show its new state. BackHome() resumes
// the store and loads the title scene "Main" through the loading screen.
//
// audioManager is the sound service, found when the component starts.

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace shop {

class AudioManager;

class SettingManager : public engine::Component {
    ENGINE_COMPONENT(SettingManager)
public:
    static constexpr const char* kSoundOn = "音效：开";
    static constexpr const char* kSoundOff = "音效：关";
    static constexpr const char* kMusicOn = "音乐：开";
    static constexpr const char* kMusicOff = "音乐：关";
    static constexpr const char* kHomeScene = "Main";
    static constexpr int kOpenStateCode = 4;

    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> musicText;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<AudioManager> audioManager;

    // Calls into the shell, set by the scene. Unset, each is skipped, except loadScene, which then
    // loads the scene at the end of the frame without a loading screen.
    // The host bridge's changeState.
    std::function<void(int code)> changeState;
    // LoadingManager.Load(scene).
    std::function<void(const std::string& scene)> loadScene;

    void Fields(engine::FieldList& f) override;
    void Start() override;

    // The two labels from the switches' states.
    void Init();
    void OpenOrCloseSettingPanel(bool isOpen);
    void SoundMute();
    void MusicMute();
    void BackHome();

private:
    void SetPause(bool pause);
};

}  // namespace shop
