#pragma once
// Fonts for measuring interface text, read from real font files.
//
// A Font is one face at one size (interface units per em). Advances and
// kerning come from the face's own tables, scaled linearly from font units
// (no hinting), so measurements do not depend on a renderer. Line metrics
// come from the face: lineHeight is its recommended baseline-to-baseline
// distance.
//
// Files are read once per process and faces are cached by path and size for
// the life of the process; Font references stay valid until exit. The
// default font is WenQuanYi Micro Hei (covers CJK and Latin), with DejaVu
// Sans as its fallback. When no file can be read the font is "approximate":
// narrow characters advance half an em, wide ones (IsWideChar) a full em,
// and a line is 1.2 em high.
//
// FontService is the world's entry point: it hands out fonts and logs each
// path that could not be loaded once per world, as an error.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world_system.h"

namespace engine {

class Font {
public:
    struct Face;  // the loaded file behind the font (FreeType), null if approximate
    Font(std::string path, float size, Face* face);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    float size() const { return size_; }
    bool approximate() const { return face_ == nullptr; }
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative: below the baseline

    // Advance of `c` after `prev` (0 at a line start), kerning included, in
    // interface units. Control characters advance nothing.
    float Advance(char32_t prev, char32_t c) const;

private:
    struct GlyphCache;
    std::string path_;
    float size_;
    Face* face_;
    float scale_ = 0;  // interface units per font unit
    float lineHeight_ = 0, ascender_ = 0, descender_ = 0;
    std::unique_ptr<GlyphCache> glyphs_;
};

class FontService : public WorldSystem {
public:
    static constexpr std::string_view kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr std::string_view kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit FontService(World& world);

    // The font at `path` (empty: the default font, then its fallback) at
    // `size` interface units. Never fails: a font that cannot be read is
    // reported once and measured approximately.
    const Font& Get(std::string_view path, float size);

private:
    void ReportOnce(const std::string& path, std::string_view outcome);
    std::vector<std::string> reported_;
};

}  // namespace engine
