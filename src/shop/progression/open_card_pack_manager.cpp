/*
 * Shows and hides the widgets of a pack opening, while the caller decides the order and timing of
 * the calls. ShowPackOpeningAnimation swaps the HUD for the backdrop and plays two tweens, the
 * second started by the end of the first, before it reports back. The price labels can then be
 * shown and hidden. HideTotalPrice closes the show and brings the HUD back, so a show that skips
 * it leaves the player without HUD and joystick.
 */
#include "shop/progression/open_card_pack_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/text/number_format.h"
#include "platform/tween/easing.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"
#include "shop/progression/game_ui_manager.h"

namespace shop {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.get()) g->SetActive(active);
}
}  // namespace

void OpenCardPackManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("packImage", packImage);
    f.Add("price", price);
    f.Add("priceText", priceText);
    f.Add("totalPrice", totalPrice);
    f.Add("totalPriceText", totalPriceText);
    f.Add("cardDisplayArea", cardDisplayArea);
    f.Add("gameUIManager", gameUIManager);
    f.Add("isOpening", isOpening);
}

void OpenCardPackManager::Awake() {
    // Just a second manager in the same world is a duplicate; one left registered from another
    // world is replaced.
    if (OpenCardPackManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
}

void OpenCardPackManager::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void OpenCardPackManager::ShowPackOpeningAnimation(std::function<void()> onComplete) {
    if (GameUIManager* ui = gameUIManager.get()) {
        SetActive(ui->openCardPackBackGround, true);
        SetActive(ui->gameCanvas, false);
        SetActive(ui->virtualJoystickCanvas, false);
    }
    engine::GameObject* picture = packImage.get();
    // Without a picture there is nothing to animate, so the callback runs at once, before this
    // method returns, and the caller's show still goes on.
    if (!picture) {
        if (onComplete) onComplete();
        return;
    }
    engine::Transform& t = picture->transform();
    // The scale is zeroed before the picture is activated, so it does not appear at its old size
    // first.
    t.SetLocalScale(engine::Vec3::Zero());
    picture->SetActive(true);
    engine::Ref<engine::GameObject> pictureRef = picture;
    engine::tween::Scale(t, 1.0f, kPopSeconds)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete(
            [pictureRef, done = std::move(onComplete)] {
                engine::GameObject* p = pictureRef.get();
                // The picture may have been destroyed during the pop. The callback still runs, so
                // the caller is not left waiting.
                if (!p) {
                    if (done) done();
                    return;
                }
                engine::tween::Scale(p->transform(), 0.0f, kVanishSeconds)
                    .SetEase(engine::Ease::InBack)
                    .OnComplete([pictureRef, done] {
                        SetActive(pictureRef, false);
                        if (done) done();
                    });
            },
            this);
}

void OpenCardPackManager::ShowPrice(float value) {
    // The single card's value and the total are formatted differently: 2.5 reads "2.5" here and
    // "2.50" in ShowTotalPrice.
    if (engine::Text* t = priceText.get()) t->SetText("卡牌价值: " + engine::FormatShortest(value));
    SetActive(price, true);
}

void OpenCardPackManager::HidePrice() {
    SetActive(price, false);
}

void OpenCardPackManager::ShowTotalPrice(float total) {
    if (engine::Text* t = totalPriceText.get()) t->SetText("总价值: " + engine::FormatF2(total));
    SetActive(totalPrice, true);
}

// Undoes the layer changes of ShowPackOpeningAnimation as well as hiding the label, so it belongs
// at the very end of a show.
void OpenCardPackManager::HideTotalPrice() {
    SetActive(totalPrice, false);
    if (GameUIManager* ui = gameUIManager.get()) {
        SetActive(ui->openCardPackBackGround, false);
        SetActive(ui->gameCanvas, true);
        SetActive(ui->virtualJoystickCanvas, true);
    }
}

}  // namespace shop
