#pragma once
// How the guessing bot picks a question: by looking at the faces still standing on its board and answering
// each catalogue question for each of them by the catalogue's own rule (guessing::RespondePregunta).

#include <span>
#include <vector>

#include "guessing/match/preguntas.h"

namespace app::autoplay {

// The questions that split `standing` most evenly: those whose smaller side (faces answering yes, or no)
// is the largest, in catalogue order. Empty when no question splits them at all, which is the case for a
// single face and for faces with the same attributes.
std::vector<const guessing::Pregunta*> MostEvenQuestions(
    std::span<const guessing::fichaAtributos* const> standing);

}  // namespace app::autoplay
