/*
 * Runs the banner's fade as a small state machine advanced by the physics step. MostrarMensaje
 * only stores the text and duration and raises enTransicion; FixedUpdate then moves alpha, scale
 * and colour until it clears that flag itself. Label and Scaled fetch the targets, so either may
 * be absent.
 */
#include "guessing/match/transicion_mensaje.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace guessing {

namespace {
constexpr float kIdleAlpha = 0.05f;
}  // namespace

void transicionMensaje::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("Duracion", Duracion);
    f.Add("Crecimiento", Crecimiento);
    f.Add("MensajeColor", MensajeColor);
    f.Add("msgUp", msgUp);
    f.Add("alpha", alpha);
    f.Add("RT", RT);
    f.Add("enTransicion", enTransicion);
}

void transicionMensaje::Start() {
    RT = dynamic_cast<engine::RectTransform*>(&transform());
    text_ = gameObject().GetComponent<engine::Text>();
}

// Looks the label up again while the reference is empty, so a message shown before Start still
// finds its text.
engine::Text* transicionMensaje::Label() {
    if (!text_) text_ = gameObject().GetComponent<engine::Text>();
    return text_.get();
}

engine::Transform& transicionMensaje::Scaled() {
    if (engine::RectTransform* rt = RT.get()) return *rt;
    return transform();
}

void transicionMensaje::MostrarMensaje(std::string TextoMensaje, float duracion) {
    if (engine::Text* label = Label()) label->SetText(std::move(TextoMensaje));
    Duracion = duracion;
    enTransicion = true;
}

void transicionMensaje::FixedUpdate() {
    // With Duracion 1.5 and a 0.02 s step, alpha changes by about 0.0133, so the rise takes about
    // 75 steps.
    if (!enTransicion) return;
    // In the fixed step deltaTime is the step's length.
    const float d = Duracion > 0 ? world().time().deltaTime / Duracion : 1.0f;
    bool ended = false;
    if (msgUp) {
        alpha += d;
        if (alpha >= 1) {
            alpha = 1;
            msgUp = false;
        }
    } else {
        alpha -= d;
        // Direction is turned back to rising here, otherwise the next showing would begin by
        // fading out.
        if (alpha <= kIdleAlpha) {
            alpha = 0;
            msgUp = true;
            enTransicion = false;
            ended = true;
        }
    }
    engine::Transform& scaled = Scaled();
    // Growth compounds on the current scale: a factor of 1.01 gives about 2.7 times the size after
    // 100 steps.
    scaled.SetLocalScale(ended ? engine::Vec3::One() : scaled.localScale() * Crecimiento);
    if (engine::Text* label = Label()) {
        engine::Color c = MensajeColor;
        c.a = alpha;
        label->SetColor(c);
    }
}

}  // namespace guessing
