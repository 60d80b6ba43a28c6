#pragma once
// Pictures of a drawn frame: the bound framebuffer's pixels, top row first,
// and PNG files of them (stb_image_write).

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

// Reads `width` x `height` pixels from the bound read framebuffer.
Picture ReadFramebuffer(int width, int height);
// False if the file cannot be written.
bool WritePng(const Picture& picture, const std::string& path);

}  // namespace engine::gl
