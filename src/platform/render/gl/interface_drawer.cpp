#include "platform/render/gl/interface_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/gl/glyph_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"

namespace engine::gl {

struct InterfaceDrawer::Frame {
    ImDrawList* list;
    Vec2 screen;
    float sx, sy;  // draw units per screen pixel
    ImVec2 white;  // the atlas's white texel

    ImVec2 Map(Vec3 p) const { return {p.x * sx, (screen.y - p.y) * sy}; }
};

namespace {

ImU32 Packed(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a * alpha)});
}

}  // namespace

void InterfaceDrawer::Draw(World& world, ImDrawList& list, Vec2 target) {
    drawn_ = 0;
    EventSystem* events = world.FindSystem<EventSystem>();
    if (!events) return;
    Vec2 screen = world.screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    Frame f{&list, screen, target.x / screen.x, target.y / screen.y, ImGui::GetFontTexUvWhitePixel()};
    const std::vector<Canvas*>& topFirst = events->LayOutForDrawing();
    // Copied: drawing must not depend on the list staying put while elements are visited.
    std::vector<Canvas*> order(topFirst.rbegin(), topFirst.rend());
    for (Canvas* c : order) Visit(c->gameObject(), f, true);
}

void InterfaceDrawer::Visit(GameObject& go, Frame& f, bool canvasRoot) {
    if (!go.activeInHierarchy()) return;
    if (!canvasRoot)
        if (Canvas* c = go.GetComponentOfKind<Canvas>(component_kind::kCanvas); c && c->overrideSorting())
            return;  // drawn as its own entry
    float alpha = go.MayHaveKind(component_kind::kGraphic) ? CanvasGroup::EffectiveAlpha(go) : 1;
    Mask* mask = go.GetComponentOfKind<Mask>(component_kind::kMask);
    bool clipping = mask && mask->isActiveAndEnabled();
    for (auto& owned : go.components()) {
        if (!(owned->kinds() & component_kind::kGraphic) || !owned->isActiveAndEnabled()) continue;
        if (clipping && !mask->showMaskGraphic()) continue;
        if (alpha <= 0) continue;
        if (auto* text = ComponentCast<Text>(owned.get())) {
            DrawLabel(*text, f, alpha);
            continue;
        }
        auto* g = static_cast<Graphic*>(owned.get());
        const UiMesh& mesh = g->mesh();
        if (mesh.indices.empty()) continue;
        Transform& t = go.transform();
        f.list->PrimReserve(int(mesh.indices.size()), int(mesh.vertices.size()));
        ImDrawIdx base = ImDrawIdx(f.list->_VtxCurrentIdx);
        for (const UiVertex& v : mesh.vertices)
            f.list->PrimWriteVtx(f.Map(t.TransformPoint({v.position.x, v.position.y, 0})), f.white,
                                 Packed(v.color, alpha));
        for (uint32_t i : mesh.indices) f.list->PrimWriteIdx(ImDrawIdx(base + i));
        ++drawn_;
    }
    if (clipping) {
        RectTransform* rt = AsRect(go);
        Rect r = rt ? ScreenRect(*rt) : Rect{};
        f.list->PushClipRect(f.Map({r.x, r.y + r.height, 0}), f.Map({r.x + r.width, r.y, 0}), true);
    }
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), f, false);
    if (clipping) f.list->PopClipRect();
}

void InterfaceDrawer::DrawLabel(Text& text, Frame& f, float alpha) {
    const std::string& s = text.text();
    RectTransform* rt = text.rectTransform();
    if (s.empty() || !rt) return;
    atlas_.Note(s);
    ImFont* font = atlas_.gameFont();
    if (!font) return;
    Rect box = ScreenRect(*rt);
    Canvas* canvas = text.canvas();
    float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1;
    float px = float(text.fontSize()) * scale;  // screen pixels
    float size = px * f.sy;                       // draw units
    if (size < 1) return;
    float wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap ? box.width * f.sx : 0;
    float k = size / font->FontSize;

    // Lines: at "\n", and where a line would pass the wrap width (at the last space, else
    // before the character), as the engine's measurement breaks them.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    size_t lineStart = 0, lastSpace = std::string::npos;
    float width = 0, widthAtSpace = 0;
    for (size_t i = 0; i < s.size();) {
        size_t at = i;
        char32_t c = DecodeUtf8(s, i);
        if (c == '\n') {
            lines.push_back({lineStart, at, width});
            lineStart = i, width = 0, lastSpace = std::string::npos;
            continue;
        }
        float adv = (c < 0x10000 ? font->GetCharAdvance(ImWchar(c)) : font->FallbackAdvanceX) * k;
        if (wrap > 0 && width + adv > wrap && at > lineStart) {
            if (c == ' ') {
                lines.push_back({lineStart, at, width});
                lineStart = i, width = 0, lastSpace = std::string::npos;
                continue;
            }
            if (lastSpace != std::string::npos && !IsWideChar(c)) {
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                width -= widthAtSpace + font->GetCharAdvance(' ') * k;
                lineStart = lastSpace + 1;
                lastSpace = std::string::npos;
            } else {
                lines.push_back({lineStart, at, width});
                lineStart = at, width = 0, lastSpace = std::string::npos;
            }
        }
        if (c == ' ') lastSpace = at, widthAtSpace = width;
        width += adv;
    }
    lines.push_back({lineStart, s.size(), width});

    float lineStep = size * text.lineSpacing() * 1.15f;
    float total = lineStep * float(lines.size());
    ImVec2 topLeft = f.Map({box.x, box.y + box.height, 0});
    float boxW = box.width * f.sx, boxH = box.height * f.sy;
    int anchor = int(text.alignment());
    int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = topLeft.y + (row == 0 ? 0 : row == 1 ? (boxH - total) * 0.5f : boxH - total);
    ImU32 colour = Packed(text.color(), alpha);
    for (const Line& l : lines) {
        float x = topLeft.x + (column == 0 ? 0 : column == 1 ? (boxW - l.width) * 0.5f : boxW - l.width);
        f.list->AddText(font, size, {std::round(x), std::round(y + (lineStep - size) * 0.5f)}, colour,
                        s.data() + l.begin, s.data() + l.end);
        y += lineStep;
    }
    ++drawn_;
}

}  // namespace engine::gl
