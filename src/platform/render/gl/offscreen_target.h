#pragma once
// A framebuffer of its own size (colour and depth), for frames drawn without
// showing them: screenshots and benchmarks.

#include "platform/render/gl/gl_api.h"

namespace engine::gl {

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes it the target of drawing and reading.
    void Bind() const;
    bool complete() const { return complete_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    bool complete_ = false;
};

}  // namespace engine::gl
