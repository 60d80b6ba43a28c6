/*
 * Prices cards by print quality. Load starts from the standard multipliers and overwrites those
 * the asset names, and MarketPrice multiplies the base price by the entry for the quality and
 * rounds. Load accepts an asset whole or not at all, so a table never mixes standard values with
 * part of a faulty list.
 */
#include "shop/catalogue/card_quality_table.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/text/round2.h"
#include "shop/catalogue/enum_identifier.h"

namespace shop {

float CardQualityTable::MultiplierOf(CardQualityType quality) const {
    // The enum value is the array index. A value outside the table, including a negative one that
    // turns huge in the cast, gets 1, which leaves the base price unscaled.
    const auto i = static_cast<std::size_t>(quality);
    return i < multipliers.size() ? multipliers[i] : 1.0f;
}

float CardQualityTable::MarketPrice(float basePrice, CardQualityType quality) const {
    // For example, base price 0.3 at quality value 2 gives 0.3 x 5.1 = 1.53.
    return engine::Round2(basePrice * MultiplierOf(quality));
}

CardQualityTable CardQualityTable::Load(engine::Resources& resources, engine::Log& log) {
    CardQualityTable table;
    const nlohmann::json* doc = resources.LoadJson(kResourcePath);
    const auto fail = [&](std::string_view why) {
        // Returns a fresh table, not `table`, so entries read before the bad one are dropped too.
        log.Warningf("CardQualityDataManager: {}; the standard multipliers apply", why);
        return CardQualityTable{};
    };
    if (!doc) return fail("missing");
    // A document that is not an object yields end(), so one comparison below covers it and a
    // missing list.
    const auto list = doc->is_object() ? doc->find("qualities") : doc->end();
    if (list == doc->end() || !list->is_array()) return fail("no \"qualities\" list");
    for (const nlohmann::json& entry : *list) {
        const auto type = entry.is_object() ? entry.find("cardQualityType") : entry.end();
        const auto value = entry.is_object() ? entry.find("multiplier") : entry.end();
        // The end() tests come first because the iterators may only be dereferenced once both
        // members are found.
        if (type == entry.end() || value == entry.end() || !type->is_string() || !value->is_number())
            return fail("an entry needs a cardQualityType and a multiplier");
        const auto quality = FromIdentifier<CardQualityType>(type->get<std::string>());
        const float multiplier = value->get<float>();
        // A multiplier of 0 is accepted and makes the price 0; negative or non-finite ones are
        // refused.
        if (!quality || !std::isfinite(multiplier) || multiplier < 0)
            return fail("bad entry " + entry.dump());
        // If a quality is listed twice, the later entry wins.
        table.multipliers[static_cast<std::size_t>(*quality)] = multiplier;
    }
    return table;
}

}  // namespace shop
