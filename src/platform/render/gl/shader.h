#pragma once
// A linked GLSL program. A shader that does not compile is a programming
// error of this folder: it is reported on standard error and the program
// draws nothing.

#include "platform/render/gl/gl_api.h"

namespace engine::gl {

class Program {
public:
    Program(const char* vertexSource, const char* fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine::gl
