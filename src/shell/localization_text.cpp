/*
 * Keeps labels and pictures in the current language by polling LocalizationManager every frame, so
 * nothing has to announce a language change. LocalizationText looks its `key` up again and
 * compares the result with what the label shows. LocalizationImage uses `key` differently: it
 * holds the language last applied, and a difference triggers the next swap.
 */
#include "shell/localization_text.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "shell/localization_manager.h"

namespace shell {

namespace {
engine::TextLabel* LabelOn(engine::GameObject& go) {
    for (auto& c : go.components())
        if (auto* label = dynamic_cast<engine::TextLabel*>(c.get())) return label;
    return nullptr;
}
}  // namespace

void LocalizationText::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("key", key);
}

void LocalizationText::Start() {
    Apply();
}

void LocalizationText::Update() {
    Apply();
}

void LocalizationText::Apply() {
    engine::TextLabel* label = LabelOn(gameObject());
    if (!label) return;
    // Static, so that `value` can point at a lasting empty string; a missing key thus blanks the
    // label instead of leaving old text.
    static const std::string kEmpty;
    const std::string* value = LocalizationManager::GetInstance(world()).Lookup(key);
    if (!value) value = &kEmpty;
    if (label->text() != *value) label->SetText(*value);
}

void LocalizationImage::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("key", key);
    f.Add("zh", zh);
    f.Add("en", en);
}

void LocalizationImage::Start() {
    // Applied without comparing, since `key` is also a loaded field and may already equal the
    // language before any picture was set.
    Apply(LocalizationManager::GetInstance(world()).language);
}

void LocalizationImage::Update() {
    const std::string& language = LocalizationManager::GetInstance(world()).language;
    if (language != key) Apply(language);
}

void LocalizationImage::Apply(const std::string& language) {
    // Recorded before the early return, so an object without an image, or a language other than
    // "zh" and "en", is handled once and not retried every frame. With "fr", `key` becomes "fr"
    // and the picture stays.
    key = language;
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    if (language == "zh")
        image->SetSprite(zh);
    else if (language == "en")
        image->SetSprite(en);
}

}  // namespace shell
