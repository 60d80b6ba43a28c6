/*
 * Answers questions through a table that pairs each catalogue key with a test on the character's
 * attributes, and compares names by walking two UTF-8 texts one folded code point at a time. The
 * table is checked against the catalogue at compile time, so a key added to one and not the other
 * stops the build. For names, NextCodePoint feeds Fold, and NombreCoincide stops at the first
 * difference. Nothing here keeps state between calls.
 */
#include "guessing/match/preguntas.h"

namespace guessing {

namespace {

constexpr std::array<std::string_view, 4> kCategoriaNames{"Hair", "Eyes", "Accessories", "Other"};

// Code points above the Unicode range stand for single invalid bytes, so that two different broken
// sequences never compare equal after decoding.
constexpr char32_t kInvalidByteBase = 0x110000;

// Decodes one code point at `pos` and moves past it; a byte that does not start a well-formed sequence
// (stray continuation, truncated, overlong, surrogate, beyond U+10FFFF) is consumed alone.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    // Reads pos only to move it by one; since pos stays put until a sequence is accepted, the
    // bytes after a bad lead byte are decoded again on their own.
    const auto invalid = [&] {
        ++pos;
        return kInvalidByteBase + b0;
    };
    if (b0 < 0x80) return ++pos, b0;
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so two-byte
    // sequences start at C2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        // The minimum is the smallest code point that needs this length: E0 80 AF decodes to 0x2F,
        // below 0x800, and is refused as overlong.
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        return invalid();
    }
    // Checked before the loop, which would otherwise read past the end of a truncated text.
    if (pos + length > s.size()) return invalid();
    for (int i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return invalid();
        // Each continuation byte adds six bits: C3 89 gives 3, then 3 x 64 + 9 = 0xC9.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return invalid();
    pos += length;
    return cp;
}

// Simple case folding of the blocks listed in the header.
char32_t Fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x3BC;  // micro sign folds to Greek mu
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149) return c;  // no simple fold
        if (c == 0x178) return 0xFF;
        if (c == 0x17F) return U's';
        // Capital and small letters alternate in this block, but the capital is even in some runs
        // and odd in others: 0x100 folds to 0x101, while 0x139 folds to 0x13A.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    // The accented Greek capitals lie at irregular distances from their small letters, so they are
    // handled before the regular +0x20 run; 0x3A2 is an unassigned gap in that run.
    if (c >= 0x386 && c <= 0x3AB) {
        if (c == 0x386) return 0x3AC;
        if (c >= 0x388 && c <= 0x38A) return c + 0x25;
        if (c == 0x38C) return 0x3CC;
        if (c == 0x38E || c == 0x38F) return c + 0x3F;
        if (c >= 0x391 && c != 0x3A2) return c + 0x20;
        return c;
    }
    if (c == 0x3C2) return 0x3C3;  // final sigma
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
    return c;
}

// The test that makes each answer yes, found by key so that it cannot drift from the catalogue order.
struct Regla {
    std::string_view clave;
    // A plain function pointer is enough because the lambdas capture nothing, and it lets the
    // table be a compile-time constant.
    bool (*responde)(const fichaAtributos&);
};

using F = const fichaAtributos&;
constexpr std::array<Regla, kNumPreguntas> kReglas{{
    {"hairLong", [](F f) { return f.peloLongitud == codigos::kLargo; }},
    {"hairShort", [](F f) { return f.peloLongitud == codigos::kCorto; }},
    {"hairBald", [](F f) { return f.peloLongitud == codigos::kCalvo; }},
    {"hairBrown", [](F f) { return f.peloColor == codigos::kMarron; }},
    {"hairBlack", [](F f) { return f.peloColor == codigos::kNegro; }},
    {"hairYellow", [](F f) { return f.peloColor == codigos::kAmarillo; }},
    {"hairOrange", [](F f) { return f.peloColor == codigos::kNaranja; }},
    {"eyesBrown", [](F f) { return f.colorOjos == codigos::kMarron; }},
    {"eyesGreen", [](F f) { return f.colorOjos == codigos::kVerde; }},
    {"eyesBlue", [](F f) { return f.colorOjos == codigos::kAzul; }},
    {"accGlasses", [](F f) { return f.tieneGafas; }},
    {"accEarrings", [](F f) { return f.tienePendientes; }},
    {"accHair", [](F f) { return f.tieneAccesorioPelo; }},
    {"accHat", [](F f) { return f.tieneSombrero; }},
    {"otherBeard", [](F f) { return f.tieneBarba; }},
    {"otherMoustache", [](F f) { return f.tieneBigote; }},
    {"otherSkinWhite", [](F f) { return f.colorPiel == codigos::kBlanco; }},
    {"otherSkinBlack", [](F f) { return f.colorPiel == codigos::kNegro; }},
}};

// Compares keys position by position. A table with too few rows also fails, since the rows left
// over have empty keys.
constexpr bool ReglasCubrenElCatalogo() {
    for (std::size_t i = 0; i < kNumPreguntas; ++i)
        if (kReglas[i].clave != kPreguntas[i].clave) return false;
    return true;
}
static_assert(ReglasCubrenElCatalogo(), "every catalogue key needs its answer rule, in catalogue order");

}  // namespace

std::span<const std::string_view> EnumNames(CategoriaPregunta) {
    return kCategoriaNames;
}

std::optional<std::size_t> IndicePregunta(std::string_view clave) {
    for (std::size_t i = 0; i < kPreguntas.size(); ++i)
        if (kPreguntas[i].clave == clave) return i;
    return std::nullopt;
}

std::vector<std::string> ClavesPreguntas() {
    std::vector<std::string> claves;
    claves.reserve(kPreguntas.size());
    for (const Pregunta& p : kPreguntas) claves.emplace_back(p.clave);
    return claves;
}

bool RespondePregunta(std::string_view clave, const fichaAtributos& ficha) {
    for (const Regla& regla : kReglas)
        if (regla.clave == clave) return regla.responde(ficha);
    return false;
}

bool NombreCoincide(std::string_view a, std::string_view b) {
    // Separate indices, because letters that fold alike may differ in byte length: ſ takes two
    // bytes and s takes one, so comparing sizes first would refuse a true match.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size())
        if (Fold(NextCodePoint(a, i)) != Fold(NextCodePoint(b, j))) return false;
    // Both texts must be used up: "Ana" against "Anabel" leaves the loop with no difference but
    // fails here. Two empty texts match.
    return i == a.size() && j == b.size();
}

}  // namespace guessing
