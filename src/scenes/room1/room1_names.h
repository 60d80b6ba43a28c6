#pragma once
// Names of the match scene's interface that others rely on besides its builder: for each question
// category, its button on the categories panel ("Canvas/panelPreguntas/<button>") and the panel that holds
// its question buttons ("Canvas/<panel>", also the name of the interface field behind it). The builder
// names these objects from this table, and the guessing bot and the scene tests find them by it, so the
// names are spelled once.

#include <array>
#include <cstddef>
#include <string_view>

#include "guessing/match/preguntas.h"

namespace scenes::room1 {

struct CategoryNames {
    guessing::CategoriaPregunta category;
    std::string_view button;  // on "panelPreguntas"
    std::string_view panel;   // below "Canvas"
};

// In the order of CategoriaPregunta, so that NamesOf is an index.
inline constexpr std::array<CategoryNames, 4> kCategoryNames{{
    {guessing::CategoriaPregunta::Hair, "hair", "panelHair"},
    {guessing::CategoriaPregunta::Eyes, "eyes", "panelEyes"},
    {guessing::CategoriaPregunta::Accessories, "accessories", "panelAccessories"},
    {guessing::CategoriaPregunta::Other, "other", "panelOther"},
}};

constexpr const CategoryNames& NamesOf(guessing::CategoriaPregunta category) {
    return kCategoryNames[static_cast<std::size_t>(category)];
}

static_assert([] {
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i)
        if (static_cast<std::size_t>(kCategoryNames[i].category) != i) return false;
    return true;
}());

}  // namespace scenes::room1
