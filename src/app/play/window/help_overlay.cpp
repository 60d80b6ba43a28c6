/*
 * Draws the key help as an ImGui window and a small hint straight onto the foreground list. Both
 * must be called between ImGui's NewFrame and Render.
 */
#include "app/play/window/help_overlay.h"

#include <imgui.h>

namespace app::play {

const char* const kHelpLines[] = {
    "Left mouse button: finger 0 (press, drag, release: a touch; a click is a tap)",
    "Right mouse button held: finger 1 (look around while the left walks)",
    "Escape: the back key        Delete: the delete key",
    "F1: this help               F2: the inspector",
    "F12: save a screenshot      closing the window ends the play (and its recording)",
    nullptr,
};

void DrawHelp(bool* open) {
    ImGui::SetNextWindowPos({20, 20}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Keys", open, ImGuiWindowFlags_AlwaysAutoResize)) {
        // The list carries no count: the closing null ends this loop and must stay last.
        for (const char* const* l = kHelpLines; *l; ++l) ImGui::TextUnformatted(*l);
    }
    // ImGui wants End even when Begin returned false for a collapsed window.
    ImGui::End();
}

void DrawHelpHint() {
    ImGuiIO& io = ImGui::GetIO();
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const char* hint = "F1: keys";
    ImVec2 size = ImGui::CalcTextSize(hint);
    // Bottom left with a 6 pixel margin: a display 720 high and text 13 high put the top at 701.
    ImVec2 at{6, io.DisplaySize.y - size.y - 6};
    list->AddRectFilled({at.x - 3, at.y - 2}, {at.x + size.x + 3, at.y + size.y + 2}, IM_COL32(0, 0, 0, 140), 3);
    list->AddText(at, IM_COL32(255, 255, 255, 220), hint);
}

}  // namespace app::play
