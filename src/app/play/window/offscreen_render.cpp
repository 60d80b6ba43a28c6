/*
 * Draws one world frame into a target without a window's frame loop. ImGui first records the
 * interface, then the scene is drawn and the interface laid over it.
 */
#include "app/play/window/offscreen_render.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/render/gl/gl_api.h"

namespace app::play {

void DrawOffscreen(engine::World& world, engine::gl::WorldFrame& frame, engine::gl::OffscreenTarget& target) {
    ImGuiIO& io = ImGui::GetIO();
    // The GLFW backend's NewFrame is not called here, so display size, scale and time step are set
    // by hand.
    io.DisplaySize = ImVec2(float(target.width()), float(target.height()));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    frame.PrepareFonts(world);
    ImGui::NewFrame();
    frame.DrawInterface(world, *ImGui::GetBackgroundDrawList(), {float(target.width()), float(target.height())});
    ImGui::Render();
    target.Bind();
    frame.DrawScene(world, target.width(), target.height());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

engine::gl::Picture RenderPicture(engine::World& world, engine::gl::WorldFrame& frame,
                                  engine::gl::OffscreenTarget& target) {
    DrawOffscreen(world, frame, target);
    // Reads the target that DrawOffscreen left bound.
    return engine::gl::ReadFramebuffer(target.width(), target.height());
}

}  // namespace app::play
