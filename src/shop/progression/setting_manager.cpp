/*
 * Connects the settings panel to the store's pause, the sound service and the change to the title
 * scene. It keeps no mute or pause state of its own: labels are redrawn from the sound service's
 * flags, and pausing goes through SetPause, which does nothing without a store in this world.
 */
#include "shop/progression/setting_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "shop/floor/game_manager.h"
#include "shop/progression/audio_manager.h"

namespace shop {

void SettingManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("soundText", soundText);
    f.Add("musicText", musicText);
    f.Add("settingPanel", settingPanel);
    f.Add("audioManager", audioManager);
}

void SettingManager::Start() {
    if (!audioManager) {
        AudioManager* audio = AudioManager::instance.get();
        audioManager =
            audio && &audio->world() == &world() ? audio : world().FindObjectOfType<AudioManager>(true);
    }
    Init();
}

void SettingManager::Init() {
    const AudioManager* audio = audioManager.get();
    // With no sound service both labels read as on, since the null test fails before the flag is
    // read.
    if (engine::Text* label = soundText.get())
        label->SetText(audio && audio->soundMute ? kSoundOff : kSoundOn);
    if (engine::Text* label = musicText.get())
        label->SetText(audio && audio->musicMute ? kMusicOff : kMusicOn);
}

void SettingManager::SetPause(bool pause) {
    if (GameManager* store = GameManager::instance.get(); store && &store->world() == &world())
        store->isPause(pause);
}

void SettingManager::OpenOrCloseSettingPanel(bool isOpen) {
    SetPause(isOpen);
    if (isOpen && changeState) changeState(kOpenStateCode);
    if (engine::GameObject* panel = settingPanel.get()) panel->SetActive(isOpen);
}

void SettingManager::SoundMute() {
    AudioManager* audio = audioManager.get();
    if (!audio) return;
    audio->SoundMute();
    // Read after the flip, so the label shows the state the service ended up in.
    if (engine::Text* label = soundText.get()) label->SetText(audio->soundMute ? kSoundOff : kSoundOn);
}

void SettingManager::MusicMute() {
    AudioManager* audio = audioManager.get();
    if (!audio) return;
    audio->MusicMute();
    if (engine::Text* label = musicText.get()) label->SetText(audio->musicMute ? kMusicOff : kMusicOn);
}

void SettingManager::BackHome() {
    // Resumes before the scene change, so leaving from the open panel does not leave the store
    // paused.
    SetPause(false);
    if (loadScene)
        loadScene(kHomeScene);
    else
        world().LoadScene(kHomeScene);
}

}  // namespace shop
