#include "platform/render/gl/frame_capture.h"

#include <stb_image_write.h>

#include <cstring>

#include "platform/render/gl/gl_api.h"

namespace engine::gl {

Picture ReadFramebuffer(int width, int height) {
    Picture p;
    p.width = width, p.height = height;
    p.rgba.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // OpenGL's rows start at the bottom; pictures start at the top.
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = p.rgba.data() + size_t(y) * row;
        uint8_t* b = p.rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The frame is opaque: what blending left in the alpha channel is not part of it.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool WritePng(const Picture& picture, const std::string& path) {
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                          picture.width * 4) != 0;
}

}  // namespace engine::gl
