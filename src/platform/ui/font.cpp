/*
 * Measures text from font files through one process-wide cache of faces and fonts.
 * FontService::Get takes the cache lock, finds or loads the face and returns a Font that the cache
 * owns. Font::Advance takes the same lock later, because it calls FreeType and fills the font's
 * glyph cache. An unreadable path is remembered as a null face; its Font then works from fixed
 * proportions of the size.
 */
#include "platform/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <fstream>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/core/world.h"
#include "platform/ui/utf8.h"

namespace engine {

struct Font::Face {
    std::string bytes;  // FreeType reads the face from this buffer
    FT_Face face = nullptr;
    bool kerning = false;
};

// Filled by Advance as characters turn up. It belongs to one Font, since the advances already
// include that font's size.
struct Font::GlyphCache {
    struct Glyph {
        FT_UInt index;
        float advance;
    };
    std::unordered_map<char32_t, Glyph> glyphs;
};

namespace {

// Faces are shared by every world of the process, so access is serialised.
struct FontCache {
    std::mutex mutex;
    FT_Library library = nullptr;
    bool libraryFailed = false;
    std::map<std::string, std::unique_ptr<Font::Face>, std::less<>> faces;  // null: unreadable
    std::map<std::pair<std::string, float>, std::unique_ptr<Font>> fonts;

    // Fonts point at faces and faces depend on the library, hence the order. The byte buffers are
    // freed after this body, with the map, because FreeType needs them until FT_Done_Face.
    ~FontCache() {
        fonts.clear();
        for (auto& [path, f] : faces)
            if (f) FT_Done_Face(f->face);
        if (library) FT_Done_FreeType(library);
    }

    // The face of `path`, loading it on first use; null if it cannot be read.
    Font::Face* FaceFor(const std::string& path) {
        auto it = faces.find(path);
        if (it != faces.end()) return it->second.get();
        std::unique_ptr<Font::Face> face = Load(path);
        Font::Face* raw = face.get();
        // A failed load is stored as null too, so the file is not tried again in this process.
        faces.emplace(path, std::move(face));
        return raw;
    }

    std::unique_ptr<Font::Face> Load(const std::string& path) {
        if (!library && !libraryFailed) libraryFailed = FT_Init_FreeType(&library) != 0;
        if (!library) return nullptr;
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return nullptr;
        auto size = std::streamoff(in.tellg());
        if (size <= 0) return nullptr;
        auto face = std::make_unique<Font::Face>();
        face->bytes.resize(size_t(size));
        in.seekg(0);
        if (!in.read(face->bytes.data(), size)) return nullptr;
        // FreeType keeps a pointer into bytes rather than a copy, so the buffer must stay
        // unchanged while the face is open. Index 0 picks the first face of a collection.
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                               FT_Long(face->bytes.size()), 0, &face->face) != 0)
            return nullptr;
        if (face->face->units_per_EM == 0) {  // a bitmap-only face cannot be scaled
            FT_Done_Face(face->face);
            return nullptr;
        }
        face->kerning = FT_HAS_KERNING(face->face);
        return face;
    }

    const Font& FontFor(const std::string& path, float size, Font::Face* face) {
        // Without a face the path is dropped, so unreadable paths of one size share a single
        // approximate Font.
        auto key = std::make_pair(face ? path : std::string(), size);
        auto& slot = fonts[key];
        if (!slot) slot = std::make_unique<Font>(key.first, size, face);
        return *slot;
    }
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

Font::Font(std::string path, float size, Face* face)
    : path_(std::move(path)), size_(size), face_(face), glyphs_(std::make_unique<GlyphCache>()) {
    if (face_) {
        FT_Face f = face_->face;
        // At 2048 units per em and size 16 the scale is 1/128, so an advance of 1024 font units
        // becomes 8.
        scale_ = size / float(f->units_per_EM);
        lineHeight_ = float(f->height) * scale_;
        ascender_ = float(f->ascender) * scale_;
        descender_ = float(f->descender) * scale_;
    } else {
        lineHeight_ = 1.2f * size;
        ascender_ = 0.9f * size;
        descender_ = -0.3f * size;
    }
}

Font::~Font() = default;

float Font::Advance(char32_t prev, char32_t c) const {
    if (IsControl(c)) return 0;
    if (!face_) return IsWideChar(c) ? size_ : 0.5f * size_;
    std::lock_guard lock(Cache().mutex);
    // The returned reference survives a later insertion, since unordered_map does not move its
    // elements on a rehash; g relies on this when prev is looked up.
    auto glyph = [&](char32_t cp) -> const GlyphCache::Glyph& {
        auto it = glyphs_->glyphs.find(cp);
        if (it != glyphs_->glyphs.end()) return it->second;
        FT_UInt index = FT_Get_Char_Index(face_->face, FT_ULong(cp));  // 0: the face's "missing" glyph
        FT_Fixed advance = 0;
        FT_Get_Advance(face_->face, index, FT_LOAD_NO_SCALE, &advance);
        return glyphs_->glyphs.emplace(cp, GlyphCache::Glyph{index, float(advance) * scale_}).first->second;
    };
    const GlyphCache::Glyph& g = glyph(c);
    float advance = g.advance;
    // Kerning goes by glyph index, left before right. A value of -128 units at scale 1/128 turns
    // an advance of 8 into 7.
    if (face_->kerning && prev && !IsControl(prev)) {
        FT_UInt left = glyph(prev).index;
        FT_Vector k{};
        if (FT_Get_Kerning(face_->face, left, g.index, FT_KERNING_UNSCALED, &k) == 0)
            advance += float(k.x) * scale_;
    }
    return advance;
}

FontService::FontService(World& world) : WorldSystem(world, system_order::kInterface) {}

void FontService::ReportOnce(const std::string& path, std::string_view outcome) {
    for (const std::string& p : reported_)
        if (p == path) return;
    reported_.push_back(path);
    world().log().Errorf("Font \"{}\" could not be loaded; {}", path, outcome);
}

const Font& FontService::Get(std::string_view path, float size) {
    FontCache& cache = Cache();
    // Covers FaceFor and FontFor, which do not lock themselves. std::mutex is not recursive, so
    // nothing below may call Advance on a font with a face.
    std::lock_guard lock(cache.mutex);
    if (!path.empty()) {
        std::string p(path);
        Font::Face* face = cache.FaceFor(p);
        if (!face) ReportOnce(p, "text is measured approximately");
        return cache.FontFor(p, size, face);
    }
    std::string primary(kDefaultFont);
    if (Font::Face* face = cache.FaceFor(primary)) return cache.FontFor(primary, size, face);
    std::string fallback(kFallbackFont);
    Font::Face* face = cache.FaceFor(fallback);
    ReportOnce(primary, face ? "using " + fallback : std::string("text is measured approximately"));
    if (!face) ReportOnce(fallback, "text is measured approximately");
    return cache.FontFor(fallback, size, face);
}

}  // namespace engine
