/*
 * Scores each catalogue question by the smaller of its yes and no counts over the given faces, and
 * returns pointers into the catalogue for the questions that share the highest score.
 */
#include "app/autoplay/guess_strategy.h"

#include <algorithm>

namespace app::autoplay {

std::vector<const guessing::Pregunta*> MostEvenQuestions(
    std::span<const guessing::fichaAtributos* const> standing) {
    std::vector<const guessing::Pregunta*> best;
    size_t bestSide = 0;
    for (const guessing::Pregunta& q : guessing::kPreguntas) {
        const size_t yes =
            static_cast<size_t>(std::count_if(standing.begin(), standing.end(), [&](const auto* f) {
                return guessing::RespondePregunta(q.clave, *f);
            }));
        const size_t side = std::min(yes, standing.size() - yes);
        // For 10 faces, a 3/7 split scores 3; a later 5/5 split clears it, and another 5/5 joins.
        if (side == 0 || side < bestSide) continue;
        if (side > bestSide) best.clear(), bestSide = side;
        best.push_back(&q);
    }
    return best;
}

}  // namespace app::autoplay
