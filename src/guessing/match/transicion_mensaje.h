#pragma once
// transicionMensaje: the message banner of a match, a text label (tagged "mensaje") that fades a message in
// and out. A showing runs on the physics step: each step the opacity rises by step time / Duracion until it
// reaches 1, then falls at the same rate; once it is 0.05 or less the banner is idle again, at opacity 0.
// Every step of a showing also multiplies the banner's scale by Crecimiento (1 = no growth) and colours the
// text MensajeColor with the current opacity.
//
// A message shown during a showing replaces the text and Duracion and carries on from the current opacity
// and direction, so quick successive messages do not flash. When a showing ends the banner's scale is put
// back to (1, 1, 1) after the last step's growth, so an idle banner always rests at its authored size and
// the next showing grows from there. The rising opacity stops at exactly 1, so the fade-out starts from
// full opacity. A Duracion of 0 or less shows at full opacity for one step and fades out on the next.

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace guessing {

class transicionMensaje : public engine::Component {
    ENGINE_COMPONENT(transicionMensaje)
public:
    // Seconds of the fade-in (the fade-out takes as long, less the last 5 %).
    float Duracion = 1.5f;
    // Factor applied to the banner's scale at every physics step of a showing.
    float Crecimiento = 1;
    // Text colour; its alpha is replaced by the fade.
    engine::Color MensajeColor{0.8f, 0.8f, 0, 1};
    // Fading in (true) or out (false).
    bool msgUp = true;
    // Current opacity.
    float alpha = 0;
    // The banner's layout rectangle, found when the component starts.
    engine::Ref<engine::RectTransform> RT;
    // A showing runs.
    bool enTransicion = false;

    // Shows `TextoMensaje`, fading over `duracion` seconds (see above).
    void MostrarMensaje(std::string TextoMensaje, float duracion);

    void Fields(engine::FieldList& f) override;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Text* Label();
    // The banner's rectangle, or the object's plain transform when it has none.
    engine::Transform& Scaled();

    engine::Ref<engine::Text> text_;
};

}  // namespace guessing
