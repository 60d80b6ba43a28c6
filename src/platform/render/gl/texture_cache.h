#pragma once
// The pictures the window draws, as OpenGL textures: each image file read
// (PNG and whatever else stb_image reads), turned upright for OpenGL and kept
// for the life of the cache, by its path. A file that cannot be read is
// reported once on the world's log and stays without a texture, so the
// picture falls back to its rectangle in its colour. Also a 1x1 white
// texture, sampled without filtering, for plain rectangles. Needs a current
// GL context for its whole life.

#include <cstdint>
#include <filesystem>
#include <map>

namespace engine {
class Log;
}

namespace engine::gl {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the image file, or 0 when it cannot be read.
    unsigned Picture(const std::filesystem::path& file, Log& log);
    unsigned White() const { return white_; }
    // Files read into textures so far (failures not counted).
    int loaded() const { return loaded_; }

private:
    std::map<std::filesystem::path, unsigned> textures_;  // 0: could not be read
    unsigned white_ = 0;
    int loaded_ = 0;
};

}  // namespace engine::gl
