/*
 * Compiles a vertex and a fragment shader and links them into one GL program, which the object
 * owns and deletes. Failures are printed, not thrown, so construction completes either way.
 */
#include "platform/render/gl/shader.h"

#include <cstdio>

namespace engine::gl {

namespace {

GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader does not compile: %s\n", log);
    }
    // Returned even after a failed compile; the link then fails too, so one bad shader prints two
    // messages.
    return s;
}

}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource), fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader program does not link: %s\n", log);
    }
    // Still attached, so GL only marks them here and frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace engine::gl
