#pragma once
// LocalizationText: a label in the shell language. Before its first frame the label on the same object
// shows LocalizationManager's text for `key` (empty for a missing key); every frame it is set again if it
// differs, so a language change shows on the next frame.
//
// LocalizationImage: a picture in the shell language. Before its first frame `key` takes the current
// language and the image on the same object shows `zh` for "zh" or `en` for "en" (pictures by resource
// path); every frame, when the language differs from `key`, the same again.

#include <string>

#include "platform/core/component.h"

namespace shell {

class LocalizationText : public engine::Component {
    ENGINE_COMPONENT(LocalizationText)
public:
    std::string key;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void Update() override;

private:
    void Apply();
};

class LocalizationImage : public engine::Component {
    ENGINE_COMPONENT(LocalizationImage)
public:
    std::string key;
    std::string zh;
    std::string en;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void Update() override;

private:
    void Apply(const std::string& language);
};

}  // namespace shell
