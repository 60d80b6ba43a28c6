/*
 * Opens a window and brings up GLFW, the GL context and ImGui in the order they depend on each
 * other; the destructor takes them down in reverse. GLFW reports errors through a plain callback,
 * so a file-wide pointer leads it to the caller's string while Open runs. Terminating GLFW affects
 * the whole process, so two of these windows must not overlap in time.
 */
#include "app/play/window/gl_window.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

namespace app::play {

namespace {
std::string* g_error = nullptr;
void OnGlfwError(int, const char* description) {
    if (g_error) *g_error = description;
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(int width, int height, const char* title, bool visible,
                                         std::string& error) {
    g_error = &error;
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        // GLFW's own message, if the callback received one, is kept over this general text.
        if (error.empty()) error = "no display";
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    GLFWwindow* w = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (!w) {
        if (error.empty()) error = "no OpenGL 3.3 window";
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(w);
    // A visible window's swaps wait for the display refresh; a hidden one has nothing to wait for.
    glfwSwapInterval(visible ? 1 : 0);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's files
    ImGui::StyleColorsDark();
    // The play window installs its own callbacks, which hand ImGui its share first.
    ImGui_ImplGlfw_InitForOpenGL(w, false);
    ImGui_ImplOpenGL3_Init("#version 330");
    g_error = nullptr;
    return std::unique_ptr<GlWindow>(new GlWindow(w));
}

GlWindow::~GlWindow() {
    // The GL backend frees its objects here, so the context must still exist.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    glfwDestroyWindow(window_);
    glfwTerminate();
}

}  // namespace app::play
