/*
 * Collects the characters labels show and bakes them into ImGui's font atlas in batches. Noting
 * only sets bits in wanted_ and raises dirty_; Rebuild() then does the costly work once for all
 * that arrived and replaces the GL texture. Font pointers taken before a rebuild are stale after
 * it, because Build() clears the atlas.
 */
#include "platform/render/gl/glyph_atlas.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"
#include "platform/ui/world_text.h"

namespace engine::gl {

GlyphAtlas::GlyphAtlas(std::string fontPath) : path_(std::move(fontPath)) {
    std::ifstream in(path_, std::ios::binary);
    if (in) fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (fontData_.empty()) std::fprintf(stderr, "font %s cannot be read: texts show in ASCII only\n", path_.c_str());
    // Printable ASCII and Latin-1, and the replacement character, always.
    for (char32_t c = 0x20; c < 0x100; ++c) wanted_.set(c);
    wanted_.set(kReplacementChar);
}

GlyphAtlas::~GlyphAtlas() = default;

// Tests wanted_, not baked_, so a character noted twice before a bake counts as fresh only the
// first time.
bool GlyphAtlas::Note(std::string_view utf8) {
    bool fresh = false;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = DecodeUtf8(utf8, i);
        if (c >= 0x10000 || c < 0x20 || wanted_.test(c)) continue;
        wanted_.set(c);
        dirty_ = fresh = true;
    }
    return fresh;
}

void GlyphAtlas::NoteScene(World& world) {
    for (Text* t : texts_.Of(world))
        if (t->gameObject().activeInHierarchy()) Note(t->text());
    for (WorldText* t : worldTexts_.Of(world))
        if (t->gameObject().activeInHierarchy()) Note(t->text());
}

bool GlyphAtlas::Rebuild() {
    // dirty_ starts true, so the first call bakes the constructor's characters even if no text was
    // noted.
    if (!dirty_) return false;
    Build();
    ImGui::GetIO().FontDefault = tool_;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    return true;
}

void GlyphAtlas::Build() {
    dirty_ = false;
    baked_ = wanted_;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    if (fontData_.empty()) {
        tool_ = game_ = atlas.AddFontDefault();
        atlas.Build();
        return;
    }
    // Ranges: runs of wanted characters, closed by a 0.
    ranges_.clear();
    // Starts at 1 because a 0 would end the list early. With 0x41 to 0x43 and 0x45 wanted, the
    // list becomes 0x41, 0x43, 0x45, 0x45, 0.
    for (size_t c = 1; c < baked_.size(); ++c) {
        if (!baked_.test(c)) continue;
        size_t end = c;
        while (end + 1 < baked_.size() && baked_.test(end + 1)) ++end;
        ranges_.push_back((unsigned short)c);
        ranges_.push_back((unsigned short)end);
        c = end;
    }
    // ImGui keeps this pointer, not a copy, so ranges_ must stay unchanged until atlas.Build()
    // returns.
    ranges_.push_back(0);
    ImFontConfig config;
    // Otherwise atlas.Clear() would free memory that the vector owns.
    config.FontDataOwnedByAtlas = false;  // the file stays in fontData_ for the next bake
    config.OversampleH = 1;
    config.PixelSnapH = true;
    tool_ = atlas.AddFontFromMemoryTTF(fontData_.data(), int(fontData_.size()), kToolSize, &config,
                                       reinterpret_cast<const ImWchar*>(ranges_.data()));
    game_ = atlas.AddFontFromMemoryTTF(fontData_.data(), int(fontData_.size()), kGameSize, &config,
                                       reinterpret_cast<const ImWchar*>(ranges_.data()));
    atlas.Build();
}

}  // namespace engine::gl
