#pragma once
// The inspector of `duopack play` (F2): Dear ImGui windows over the game with
// the loaded scenes' tree and active flags, the selected object's components
// and their fields (read live through the engine's field reflection, as the
// driver reads them), the stored keys, the log's tail and the frame time.
// Edits go to the world as the driver's "set" requests through the session,
// so that they are recorded and a replay makes them too.

#include <string>

#include "platform/core/object.h"

namespace engine {
class GameObject;
}
namespace engine::gl {
class GlyphAtlas;
}

namespace app::play {

class PlaySession;

class Inspector {
public:
    // `atlas` bakes the characters of the names and texts shown.
    Inspector(PlaySession& session, engine::gl::GlyphAtlas& atlas) : session_(session), atlas_(atlas) {}

    // Draws the windows; `frameMs` is the time the last frame took to draw.
    void Draw(double frameMs);

private:
    void DrawTree(engine::GameObject& go);
    void DrawSelection();
    void DrawStore();
    void DrawLog();

    PlaySession& session_;
    engine::gl::GlyphAtlas& atlas_;
    engine::Ref<engine::GameObject> selected_;
    std::string editKey_;  // component/field being edited
    std::string editText_;
    std::string lastError_;
};

}  // namespace app::play
