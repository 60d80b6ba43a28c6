/*
 * Turns image files into RGBA textures and hands out their GL ids. Picture looks the path up
 * first, and decodes and uploads only on a miss. The cache owns the textures, so an id is good
 * only until the cache is destroyed.
 */
#include "platform/render/gl/texture_cache.h"

#include <stb_image.h>

#include "platform/log/log.h"
#include "platform/render/gl/gl_api.h"

namespace engine::gl {

namespace {

unsigned Upload(int width, int height, const unsigned char* rgba, GLint filter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Only level 0 is uploaded, while GL's default minifying filter needs mipmaps: left unset, the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unpack state belongs to the context, so it is set here for tightly packed rows, whatever was
    // left before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

}  // namespace

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [file, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
}

unsigned TextureCache::Picture(const std::filesystem::path& file, Log& log) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    // Inserts 0 before reading, so a failed file is remembered and later calls neither retry nor
    // warn again.
    unsigned& id = textures_[file];
    int width = 0, height = 0, channels = 0;
    // Pictures are drawn with the top row at the top of their rectangle; the
    // interface's texture coordinates run as the file's rows do.
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log.Warningf("window: picture {} cannot be read ({}): drawn as its colour", file.string(),
                     stbi_failure_reason() ? stbi_failure_reason() : "unknown reason");
        return id = 0;
    }
    // Four channels were requested, so a 2x3 picture is 24 bytes whatever the file stores.
    id = Upload(width, height, pixels, GL_LINEAR);
    stbi_image_free(pixels);
    ++loaded_;
    return id;
}

}  // namespace engine::gl
