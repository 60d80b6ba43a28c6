// The shop's sounds: the effect clips of the sound service and a click sound on every button of the HUD
// (the computer's own click on the computer screen). The music list stays empty: the rotation would
// draw from the world's seeded generator, which the shop's customers share.

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "scenes/game/game_hud.h"
#include "scenes/game/game_parts.h"
#include "shop/progression/audio_manager.h"
#include "shop/progression/button_click_tools.h"

namespace scenes::game {

namespace {
void AddClickSounds(engine::GameObject& root, int type) {
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& go) {
        if (go.GetComponent<engine::Button>() && !go.GetComponent<shop::ButtonClickTools>())
            go.AddComponent<shop::ButtonClickTools>().type = type;
        for (engine::Transform* child : go.transform().children()) visit(child->gameObject());
    };
    visit(root);
}
}  // namespace

void WireSound(engine::World& w, const Hud& hud) {
    if (engine::GameObject* service = w.Find("AudioManager", true))
        if (auto* audio = service->GetComponent<shop::AudioManager>()) {
            audio->takeBoxClip = engine::LoadAudioClip(w, "M62/Audio/takeBox");
            audio->boxCollideClip = engine::LoadAudioClip(w, "M62/Audio/boxCollide");
            audio->getMoneyClip = engine::LoadAudioClip(w, "M62/Audio/getMoney");
            audio->playerWalk = engine::LoadAudioClip(w, "M62/Audio/playerWalk");
            audio->npcWalkClip = engine::LoadAudioClip(w, "M62/Audio/npcWalk");
            audio->buttonClickClip = engine::LoadAudioClip(w, "M62/Audio/buttonClick");
            audio->pcClickClip = engine::LoadAudioClip(w, "M62/Audio/pcClick");
        }
    if (hud.pcCanvas) AddClickSounds(*hud.pcCanvas, shop::ButtonClickTools::kPcClick);
    for (const engine::Ref<engine::GameObject>* part :
         {&hud.gameCanvas, &hud.settingCanvas, &hud.setPriceCanvas, &hud.cardSetPriceCanvas,
          &hud.tableSetPriceCanvas, &hud.checkOutPanel, &hud.checkOutMoneyPanel, &hud.checkOutBankCardPanel,
          &hud.cardBookPanel, &hud.signInPanel})
        if (*part) AddClickSounds(**part, shop::ButtonClickTools::kButtonClick);
}

}  // namespace scenes::game
