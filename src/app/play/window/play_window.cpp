// duopack play: the games in a window, 60 frames per second of real time.

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

#include "app/play/play_session.h"
#include "app/play/pointer_mapping.h"
#include "app/play/window/gl_window.h"
#include "app/play/window/help_overlay.h"
#include "app/play/window/inspector.h"
#include "app/play/window/window_commands.h"
#include "platform/core/world.h"
#include "platform/render/gl/frame_capture.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/world_frame.h"
#include "platform/ui/font.h"

namespace app::play {

namespace {

// Ctrl-C in the terminal ends the play as closing the window does (the recording is finished).
volatile std::sig_atomic_t g_interrupted = 0;
// Sets a flag and nothing more, since little else is allowed in a signal handler; the loop in
// RunPlay checks it once per pass.
void OnInterrupt(int) {
    g_interrupted = 1;
}

// What the window's callbacks reach.
struct PlayState {
    PointerMapping* mapping = nullptr;
    bool help = false, helpSeen = false, inspector = false, shot = false;
};

// Valid once RunPlay has set the user pointer, which it does before installing the callbacks.
PlayState& StateOf(GLFWwindow* w) {
    return *static_cast<PlayState*>(glfwGetWindowUserPointer(w));
}

// True when ImGui's own windows (help, inspector) take the mouse.
bool ToolsTakeMouse(const PlayState& s) {
    return (s.help || s.inspector) && ImGui::GetIO().WantCaptureMouse;
}

void OnMouseButton(GLFWwindow* w, int button, int action, int mods) {
    // ImGui hears of the button before any early return, so its own record of presses and releases
    // stays complete.
    ImGui_ImplGlfw_MouseButtonCallback(w, button, action, mods);
    PlayState& s = StateOf(w);
    if (button != GLFW_MOUSE_BUTTON_LEFT && button != GLFW_MOUSE_BUTTON_RIGHT) return;
    MouseButton b = button == GLFW_MOUSE_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
    bool down = action == GLFW_PRESS;
    // A press on the tools stays with them; a release always reaches the game, so that
    // no finger stays down.
    if (down && ToolsTakeMouse(s)) return;
    double x, y;
    glfwGetCursorPos(w, &x, &y);
    s.mapping->Button(b, down, x, y);
}

void OnCursor(GLFWwindow* w, double x, double y) {
    // No check for the tools is needed: a move without a held button is dropped by the mapping,
    // and a drag begun in the game should go on across a tool window.
    StateOf(w).mapping->Move(x, y);
}

void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods) {
    ImGui_ImplGlfw_KeyCallback(w, key, scancode, action, mods);
    // Releases and auto-repeat stop here, so holding Escape sends the back key once.
    if (action != GLFW_PRESS) return;
    PlayState& s = StateOf(w);
    switch (key) {
        case GLFW_KEY_F1:
            s.help = !s.help;
            s.helpSeen = true;
            break;
        case GLFW_KEY_F2: s.inspector = !s.inspector; break;
        // Only a request: the picture can be taken once the loop has drawn a complete frame.
        case GLFW_KEY_F12: s.shot = true; break;
        case GLFW_KEY_ESCAPE:
            // While ImGui wants the keyboard, as when a field is being edited, Escape and Delete
            // belong to it.
            if (!ImGui::GetIO().WantCaptureKeyboard) s.mapping->Key(engine::Key::Back);
            break;
        case GLFW_KEY_DELETE:
            if (!ImGui::GetIO().WantCaptureKeyboard) s.mapping->Key(engine::Key::Delete);
            break;
        default: break;
    }
}

void OnFocus(GLFWwindow* w, int focused) {
    ImGui_ImplGlfw_WindowFocusCallback(w, focused);
    if (!focused) StateOf(w).mapping->ReleaseAll();
}

void OnResize(GLFWwindow* w, int width, int height) {
    StateOf(w).mapping->Resize({float(width), float(height)});
}

}  // namespace

// Returns 2 when the recording or the session cannot start, 3 when no window opens and 0 after a
// finished play. The steps build on each other: the session gives the screen size, the window is
// opened from it, and the mapping needs both before the callbacks are installed.
int RunPlay(const WindowPlayOptions& options, std::ostream& err) {
    // Declared before the session, which gets a pointer to this stream, so the stream is destroyed
    // after it.
    std::optional<std::ofstream> record;
    if (!options.record.empty()) {
        record.emplace(options.record);
        if (!*record) {
            err << "duopack play: cannot write " << options.record << "\n";
            return 2;
        }
    }
    PlaySession session(options.play, record ? &*record : nullptr);
    if (auto error = session.Start()) {
        err << "duopack play: " << *error << "\n";
        return 2;
    }
    engine::Vec2 screen = session.screen();
    std::string error;
    auto window = GlWindow::Open(int(screen.x), int(screen.y), "duopack", true, error);
    if (!window) {
        err << "duopack play: cannot open a window: " << error << "\n";
        return 3;
    }
    GLFWwindow* w = window->handle();
    int winW, winH;
    // The system may grant another size than the one asked for, so the mapping starts from the
    // real one.
    glfwGetWindowSize(w, &winW, &winH);
    PointerMapping mapping({float(winW), float(winH)}, screen);
    PlayState state;
    state.mapping = &mapping;
    glfwSetWindowUserPointer(w, &state);
    glfwSetMouseButtonCallback(w, OnMouseButton);
    glfwSetCursorPosCallback(w, OnCursor);
    glfwSetKeyCallback(w, OnKey);
    glfwSetCharCallback(w, ImGui_ImplGlfw_CharCallback);
    glfwSetScrollCallback(w, ImGui_ImplGlfw_ScrollCallback);
    glfwSetWindowFocusCallback(w, OnFocus);
    glfwSetWindowSizeCallback(w, OnResize);

    {
        // The frame's drawing resources are released at the end of this block, while the window
        // and its GL context still exist.
        engine::gl::WorldFrame frame{std::string(engine::FontService::kDefaultFont)};
        Inspector inspector(session, frame.atlas());
        const double frameLength = double(session.world().frameLength());
        double last = glfwGetTime(), behind = 0, drawMs = 0;
        // The longer side at the start is the limit for later shape changes.
        const float longSide = float(std::max(winW, winH));
        int shots = 0;
        std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);
        while (!glfwWindowShouldClose(w) && !g_interrupted) {
            glfwPollEvents();
            double now = glfwGetTime();
            // Real time not yet played; what is left below one frame length carries over to the
            // next pass.
            behind += now - last;
            last = now;
            // The world runs at its own frame length; a slow machine drops time rather than
            // falling ever further behind.
            for (int n = 0; behind >= frameLength; ++n) {
                // At most four world frames per pass. With 1/60 s frames, a stall of 100 ms owes
                // six: four are played and the remaining 33 ms are dropped.
                if (n == 4) {
                    behind = 0;
                    break;
                }
                // When several frames are due, the first takes all gathered events and the rest
                // run without input. When none is due, the events wait in the mapping.
                session.Frame(mapping.TakeFrame());
                behind -= frameLength;
            }
            // The game sets the screen's resolution (the shop's title screen turns it to
            // landscape): the window takes the new shape, its longer side kept.
            if (engine::Vec2 now = session.world().screenSize(); now != mapping.screen() && now.x > 0 && now.y > 0) {
                // With a longer side of 1280, a change to 1920x1080 gives k = 1280 / 1920 and a
                // window of 1280x720. The cap at 1 keeps a small screen from being enlarged.
                float k = std::min(1.0f, longSide / std::max(now.x, now.y));
                // Recording the new size also makes the condition false on the next pass, so the
                // window is resized once per change.
                mapping.SetScreen(now);
                glfwSetWindowSize(w, int(std::lround(now.x * k)), int(std::lround(now.y * k)));
            }

            auto start = std::chrono::steady_clock::now();
            int fbW, fbH;
            // On high-density displays the framebuffer has more pixels than the window has units:
            // the scene is drawn in the former, the interface laid out in the latter.
            glfwGetFramebufferSize(w, &fbW, &fbH);
            glfwGetWindowSize(w, &winW, &winH);
            ImGui_ImplOpenGL3_NewFrame();
            // Comes before ImGui::NewFrame so that this frame's interface can use the prepared
            // glyphs.
            frame.PrepareFonts(session.world());
            ImGui_ImplGlfw_NewFrame();
            ImGui::NewFrame();
            frame.DrawInterface(session.world(), *ImGui::GetBackgroundDrawList(), {float(winW), float(winH)});
            if (state.help) DrawHelp(&state.help);
            if (!state.helpSeen) DrawHelpHint();
            if (state.inspector) inspector.Draw(drawMs);
            ImGui::Render();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            frame.DrawScene(session.world(), fbW, fbH);
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            // Taken before the swap, so the wait for the display is left out. The inspector shows
            // it one pass later.
            drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (state.shot) {
                state.shot = false;
                // The back buffer must be read before the swap, after which its contents are
                // undefined.
                glReadBuffer(GL_BACK);
                auto path = std::filesystem::path(options.shotFolder) /
                            ("duopack-" + std::to_string(session.world().time().frameCount) + "-" +
                             std::to_string(++shots) + ".png");
                if (engine::gl::WritePng(engine::gl::ReadFramebuffer(fbW, fbH), path.string()))
                    err << "duopack play: saved " << path.string() << "\n";
                else
                    err << "duopack play: cannot write " << path.string() << "\n";
            }
            glfwSwapBuffers(w);
        }
    }
    // Finish comes before the answers are written, because it returns them.
    PlaySession::Answers answers = session.Finish();
    if (record) {
        std::ofstream out(options.record + ".answers");
        out << answers.prefs << "\n" << answers.texts << "\n";
        err << "duopack play: recorded " << options.record << " (replay: duopack drive " << options.record << ")\n";
    }
    return 0;
}

}  // namespace app::play
