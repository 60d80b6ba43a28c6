#pragma once
// The font texture of the window's text: WenQuanYi Micro Hei (the engine's
// default font, which covers Chinese and the Latin, Cyrillic and other
// scripts of the games' languages), baked by Dear ImGui for exactly the
// characters that have been shown, so the atlas stays small and quick to
// build however many scripts the texts use. Text drawn with a character that
// is not baked yet notes it; Rebuild() (between frames) bakes the new ones.
//
// Two faces share the atlas: a large one the game's labels are scaled from,
// and a small one for the inspector's windows. Without the font file the
// atlas falls back to ImGui's built-in face (ASCII only) and says so once.

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gl/component_list_cache.h"

struct ImFont;

namespace engine {
class World;
class Text;
class WorldText;
}

namespace engine::gl {

class GlyphAtlas {
public:
    // Pixel size the game's labels are baked at (scaled when drawn).
    static constexpr float kGameSize = 32;
    static constexpr float kToolSize = 15;

    explicit GlyphAtlas(std::string fontPath);
    ~GlyphAtlas();

    // Notes every character of `utf8`; true if one is not baked yet.
    bool Note(std::string_view utf8);
    // Notes the texts of every active label of the loaded scenes.
    void NoteScene(World& world);
    // Bakes the noted characters if any are new (needs a GL context and an
    // ImGui context with the OpenGL3 backend); true if the atlas changed.
    bool Rebuild();

    ImFont* gameFont() const { return game_; }
    ImFont* toolFont() const { return tool_; }
    bool hasFontFile() const { return !fontData_.empty(); }

private:
    void Build();

    std::string path_;
    std::vector<char> fontData_;
    // Basic plane only: the atlas has 16-bit characters.
    std::bitset<0x10000> wanted_, baked_;
    bool dirty_ = true;
    ImFont* game_ = nullptr;
    ImFont* tool_ = nullptr;
    std::vector<unsigned short> ranges_;
    ComponentListCache<Text> texts_;
    ComponentListCache<WorldText> worldTexts_;
};

}  // namespace engine::gl
