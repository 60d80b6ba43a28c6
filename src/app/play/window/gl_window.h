#pragma once
// A GLFW window with an OpenGL 3.3 core context and a Dear ImGui context on
// it (GLFW and OpenGL3 backends). Hidden windows serve offscreen drawing.
// Only the window folder includes this header.

#include <memory>
#include <optional>
#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace app::play {

class GlWindow {
public:
    // Null and a message in `error` when there is no display or no 3.3 context.
    static std::unique_ptr<GlWindow> Open(int width, int height, const char* title, bool visible,
                                          std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    GLFWwindow* handle() const { return window_; }

private:
    explicit GlWindow(GLFWwindow* w) : window_(w) {}
    GLFWwindow* window_;
};

}  // namespace app::play
