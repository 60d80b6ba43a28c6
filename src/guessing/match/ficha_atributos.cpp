/*
 * Lists a character's attributes and discard marks, after the fields of the base component, so
 * that code working through a FieldList can reach them by name.
 */
#include "guessing/match/ficha_atributos.h"

#include "platform/core/reflect.h"

namespace guessing {

void fichaAtributos::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("nombre", nombre);
    f.Add("peloColor", peloColor);
    f.Add("peloLongitud", peloLongitud);
    f.Add("colorOjos", colorOjos);
    f.Add("colorPiel", colorPiel);
    f.Add("tieneGafas", tieneGafas);
    f.Add("tienePendientes", tienePendientes);
    f.Add("tieneBarba", tieneBarba);
    f.Add("tieneBigote", tieneBigote);
    f.Add("tieneSombrero", tieneSombrero);
    f.Add("tieneAccesorioPelo", tieneAccesorioPelo);
    // The marks are listed too, although they change during a match.
    f.Add("descartadaPorCPU", descartadaPorCPU);
    f.Add("descartadaPorPlayer", descartadaPorPlayer);
}

}  // namespace guessing
