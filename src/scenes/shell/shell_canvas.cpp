#include "platform/ui/canvas.h"
#include "scenes/common/interface_blocks.h"
#include "scenes/shell/shell_scenes.h"

namespace scenes::shell_ui {

engine::GameObject& ShellCanvas(engine::World& w, const char* name, int order) {
    // Matching width and height half-half keeps a 1000 x 1000 middle on screen either way up.
    engine::GameObject& go = w.CreateObjectWith<engine::RectTransform>(name);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(order);
    return go;
}

}  // namespace scenes::shell_ui
