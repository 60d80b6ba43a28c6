#include "platform/render/gl/interface_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/glyph_atlas.h"
#include "platform/render/gl/scene_drawer.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/resources/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "platform/ui/text.h"
#include "platform/ui/utf8.h"
#include "platform/ui/world_text.h"

namespace engine::gl {

struct InterfaceDrawer::Frame {
    ImDrawList* list;
    Vec2 screen;
    float sx, sy;  // draw units per screen pixel
    ImTextureID glyphs;  // the atlas's texture, which labels need current
    // What the draw commands being written use: their texture and whether they blend.
    ImTextureID texture = nullptr;
    bool blending = true;
    // Set while a world-space canvas is drawn: its points go through this camera.
    Camera* camera = nullptr;

    ImVec2 Map(Vec3 p) const {
        if (camera) p = camera->WorldToScreenPoint(p);
        return {p.x * sx, (screen.y - p.y) * sy};
    }
    // In front of the camera (or on the screen itself).
    bool Visible(Vec3 p) const { return !camera || camera->WorldToScreenPoint(p).z > camera->nearClipPlane; }
};

namespace {

// A world label's point is this tall in the world, and labels farther than the reach are not read.
constexpr float kWorldUnitsPerPoint = 0.004f;
constexpr float kWorldTextReach = 12;

ImU32 Packed(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a * alpha)});
}

// Written into the draw list between commands; the OpenGL renderer calls them in order.
void StopBlending(const ImDrawList*, const ImDrawCmd*) {
    glDisable(GL_BLEND);
}
void StartBlending(const ImDrawList*, const ImDrawCmd*) {
    glEnable(GL_BLEND);
}

ImTextureID TextureId(unsigned id) {
    return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id));
}

}  // namespace

void InterfaceDrawer::Draw(World& world, ImDrawList& list, Vec2 target) {
    drawn_ = 0;
    EventSystem* events = world.FindSystem<EventSystem>();
    if (!events) return;
    Vec2 screen = world.screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    Frame f{&list, screen, target.x / screen.x, target.y / screen.y, ImGui::GetIO().Fonts->TexID};
    f.texture = f.glyphs;
    list.PushTextureID(f.glyphs);
    // Labels in the 3D scene first: the screen's interface covers them.
    if (Camera* camera = SceneDrawer::ViewCamera(world)) {
        f.camera = camera;
        for (Canvas* c : canvases_.Of(world))
            if (c->isRootCanvas() && c->renderMode() == CanvasRenderMode::WorldSpace && c->isActiveAndEnabled())
                Visit(c->gameObject(), f, true);
        for (WorldText* t : worldTexts_.Of(world))
            if (t->isActiveAndEnabled()) DrawWorldText(*t, f);
        f.camera = nullptr;
    }
    const std::vector<Canvas*>& topFirst = events->LayOutForDrawing();
    // Copied: drawing must not depend on the list staying put while elements are visited.
    order_.assign(topFirst.rbegin(), topFirst.rend());
    for (Canvas* c : order_) Visit(c->gameObject(), f, true);
    // What follows in the frame (the tool windows) expects ImGui's own state.
    Use(f, f.glyphs, true);
    list.PopTextureID();
}

void InterfaceDrawer::Use(Frame& f, ImTextureID texture, bool blending) {
    if (blending != f.blending) {
        f.list->AddCallback(blending ? StartBlending : StopBlending, nullptr);
        f.blending = blending;
    }
    if (texture != f.texture) {
        f.list->PopTextureID();
        f.list->PushTextureID(texture);
        f.texture = texture;
    }
}

void InterfaceDrawer::Visit(GameObject& go, Frame& f, bool canvasRoot) {
    if (!go.activeInHierarchy()) return;
    if (!canvasRoot)
        if (Canvas* c = go.GetComponentOfKind<Canvas>(component_kind::kCanvas); c && c->overrideSorting())
            return;  // drawn as its own entry
    float alpha = go.MayHaveKind(component_kind::kGraphic) ? CanvasGroup::EffectiveAlpha(go) : 1;
    Mask* mask = go.GetComponentOfKind<Mask>(component_kind::kMask);
    bool clipping = mask && mask->isActiveAndEnabled() && !f.camera;  // world-space labels are not clipped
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
        if (f.camera && !f.Visible(t.position())) continue;
        float least = 1, most = 0;
        for (const UiVertex& v : mesh.vertices)
            least = std::min(least, v.color.a * alpha), most = std::max(most, v.color.a * alpha);
        if (most <= 0) continue;  // an invisible catcher of touches
        // A picture's pixels where it has them; else the rectangle in its colour, from a white
        // texel sampled unfiltered, and without blending when it is opaque (a software rasteriser
        // pays for every blended pixel).
        unsigned picture = 0;
        if (auto* image = ComponentCast<Image>(g))
            if (const Sprite* sprite = image->spriteInfo(); sprite && !sprite->pixels.empty())
                picture = textures_.Picture(sprite->pixels, go.world().log());
        Use(f, TextureId(picture ? picture : textures_.White()), picture || least < 1);
        // Texture coordinates across the element's rectangle, the picture's top row at its top.
        Rect area = g->rectTransform() ? g->rectTransform()->rect() : Rect{};
        auto uv = [&](Vec2 p) -> ImVec2 {
            if (!picture || area.width <= 0 || area.height <= 0) return {0, 0};
            return {(p.x - area.x) / area.width, 1 - (p.y - area.y) / area.height};
        };
        f.list->PrimReserve(int(mesh.indices.size()), int(mesh.vertices.size()));
        ImDrawIdx base = ImDrawIdx(f.list->_VtxCurrentIdx);
        for (const UiVertex& v : mesh.vertices)
            f.list->PrimWriteVtx(f.Map(t.TransformPoint({v.position.x, v.position.y, 0})), uv(v.position),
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

void InterfaceDrawer::DrawWorldText(WorldText& label, Frame& f) {
    const std::string& s = label.text();
    if (s.empty()) return;
    Transform& t = label.transform();
    Vec3 at = t.position();
    Vec3 p = f.camera->WorldToScreenPoint(at);
    if (p.z <= f.camera->nearClipPlane || p.z > kWorldTextReach) return;
    // The label's height in the world, projected: its size on the screen.
    Vec3 top = f.camera->WorldToScreenPoint(at + t.up() * (float(label.fontSize()) * kWorldUnitsPerPoint));
    float size = std::fabs(top.y - p.y) * f.sy;
    ImFont* font = atlas_.gameFont();
    atlas_.Note(s);
    if (!font || size < 4) return;
    Use(f, f.glyphs, true);
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size());
    ImVec2 centre = f.Map(at);
    f.list->AddText(font, size, {std::round(centre.x - extent.x / 2), std::round(centre.y - extent.y / 2)},
                    Packed(label.color(), 1), s.data(), s.data() + s.size());
    ++drawn_;
}

void InterfaceDrawer::DrawLabel(Text& text, Frame& f, float alpha) {
    const std::string& s = text.text();
    RectTransform* rt = text.rectTransform();
    if (s.empty() || !rt) return;
    atlas_.Note(s);
    ImFont* font = atlas_.gameFont();
    if (!font) return;
    // The label's box in draw units, and its font's size there.
    auto corners = rt->worldCorners();  // bottom-left, top-left, top-right, bottom-right
    for (const Vec3& c : corners)
        if (!f.Visible(c)) return;
    ImVec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec3& c : corners) {
        ImVec2 p = f.Map(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float localHeight = rt->rect().height;
    if (localHeight <= 0 || hi.y <= lo.y) return;
    // Draw units per local unit, measured along the label's height.
    float size = float(text.fontSize()) * (hi.y - lo.y) / localHeight;
    if (size < 1) return;
    if (hi.x < 0 || lo.x > f.screen.x * f.sx || hi.y < 0 || lo.y > f.screen.y * f.sy) return;
    Use(f, f.glyphs, true);
    float boxW = hi.x - lo.x, boxH = hi.y - lo.y;
    float wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap ? boxW : 0;
    float k = size / font->FontSize;

    // Lines: at "\n", and where a line would pass the wrap width (at the last space, else
    // before the character), as the engine's measurement breaks them.
    std::vector<Line>& lines = lines_;
    lines.clear();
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
    ImVec2 topLeft = lo;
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
