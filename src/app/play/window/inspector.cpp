/*
 * Shows the running world in four ImGui windows, rebuilt from live state on each call. A click in
 * the scene tree sets the selection, which the object window reads later in the same Draw. Field
 * edits leave as requests through the session and are not written to the component here, and the
 * answer decides the error line. Text from the world is noted in the glyph atlas before it is
 * shown.
 */
#include "app/play/window/inspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "app/play/play_session.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/gl/glyph_atlas.h"

namespace app::play {

namespace {
const ImVec4 kInactive{0.55f, 0.55f, 0.55f, 1};
constexpr size_t kLogTail = 200;
}  // namespace

void Inspector::Draw(double frameMs) {
    engine::World& world = session_.world();
    ImGui::SetNextWindowPos({8, 8}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({300, 420}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scenes")) {
        const engine::Time& t = world.time();
        ImGui::Text("frame %lld  game %.2f s  drawn in %.2f ms", (long long)t.frameCount, t.time, frameMs);
        // The active scene can be null and is skipped; the persistent scene is a reference and is
        // always there.
        for (engine::Scene* s : {world.activeScene(), &world.persistentScene()}) {
            if (!s) continue;
            // The scene's address is the node's ID, so scenes with equal names keep separate open
            // states.
            if (ImGui::TreeNodeEx(s, ImGuiTreeNodeFlags_DefaultOpen, "%s", s->name().c_str())) {
                for (engine::GameObject* g : s->roots()) DrawTree(*g);
                ImGui::TreePop();
            }
        }
    }
    ImGui::End();
    DrawSelection();
    DrawStore();
    DrawLog();
}

// Draws one object and recurses into its children while its node is open, so a collapsed branch
// costs a single row.
void Inspector::DrawTree(engine::GameObject& go) {
    const auto& children = go.transform().children();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
    if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
    atlas_.Note(go.name());
    bool open = ImGui::TreeNodeEx(&go, flags, "%s", go.name().c_str());
    // Popped before the recursion, so each child picks its own colour and pushes stay matched with
    // pops.
    if (!go.activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow only folds or unfolds the node; a click elsewhere on the row selects
    // the object.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &go;
    // A closed node pushed nothing, so TreePop must not run for it.
    if (!open) return;
    for (engine::Transform* c : children) DrawTree(c->gameObject());
    ImGui::TreePop();
}

void Inspector::DrawSelection() {
    ImGui::SetNextWindowPos({316, 8}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({360, 420}, ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Object")) {
        // Each early return needs its own End, because Begin has already pushed the window.
        ImGui::End();
        return;
    }
    engine::GameObject* go = selected_.get();
    if (!go) {
        ImGui::TextUnformatted("Select an object in the scene tree.");
        ImGui::End();
        return;
    }
    std::string path = go->Path();
    atlas_.Note(path);
    ImGui::TextUnformatted(path.c_str());
    ImGui::Text("active %s (self %s)", go->activeInHierarchy() ? "yes" : "no", go->activeSelf() ? "yes" : "no");
    if (!lastError_.empty()) ImGui::TextColored({1, 0.4f, 0.4f, 1}, "%s", lastError_.c_str());
    for (auto& owned : go->components()) {
        engine::Component& c = *owned;
        std::string type(c.TypeName());
        if (!ImGui::CollapsingHeader(type.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        engine::FieldList fields = engine::FieldsOf(c);
        // The component's address keeps equal field names apart, even in two components of the
        // same type on one object.
        ImGui::PushID(&c);
        for (const engine::FieldList::Entry& e : fields.entries()) {
            std::string name(e.name);
            engine::Json value;
            fields.Get(e.name, value);
            std::string kind = fields.KindOf(e);
            std::string key = type + "/" + name;
            // Builds the same request a script line would carry and sends it at once. An accepted
            // edit clears the error line, a refused one shows the session's message. Captures are
            // by reference, so it must be called within this loop pass.
            auto set = [&](const OrderedJson& v) {
                OrderedJson r = {{"cmd", "set"}, {"path", path}, {"component", type}, {"field", name}, {"value", v}};
                OrderedJson answer = session_.Send(r);
                lastError_ = answer.value("ok", false) ? "" : answer.value("error", std::string());
            };
            ImGui::PushID(name.c_str());
            if (kind == "bool" && value.is_boolean()) {
                bool b = value.get<bool>();
                if (ImGui::Checkbox(name.c_str(), &b)) set(b);
            } else {
                // Any other field: its JSON text, applied with Enter (texts without their quotes).
                bool isText = kind == "text" && value.is_string();
                // A text field holding hello is shown as hello, while a list is shown as JSON such
                // as [1,2]. The same distinction decides below whether the input is parsed.
                std::string shown = isText ? value.get<std::string>() : value.dump();
                atlas_.Note(shown);
                // While a field is being edited its text comes from editText_, which survives
                // between frames; the other fields show the value just read from the world.
                std::string& buffer = editKey_ == key ? editText_ : shown;
                if (ImGui::InputText(name.c_str(), &buffer, ImGuiInputTextFlags_EnterReturnsTrue)) {
                    if (isText) {
                        set(buffer);
                    } else {
                        // Parsing with exceptions off gives a discarded value for malformed input,
                        // so a typing error ends as a message and nothing is sent.
                        OrderedJson v = OrderedJson::parse(buffer, nullptr, false);
                        if (v.is_discarded())
                            lastError_ = name + ": not a JSON value";
                        else
                            set(v);
                    }
                    // Enter ends the edit whether or not it was accepted, and the field goes back
                    // to showing the live value.
                    editKey_.clear();
                } else if (ImGui::IsItemActive() && editKey_ != key) {
                    // The first frame in which the field has the focus: its present text becomes
                    // the edit's starting point.
                    editKey_ = key;
                    editText_ = buffer;
                }
                if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", kind.c_str());
            }
            ImGui::PopID();
        }
        ImGui::PopID();
    }
    ImGui::End();
}

void Inspector::DrawStore() {
    ImGui::SetNextWindowPos({8, 436}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({300, 220}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Store")) {
        for (const engine::PrefEntry& e : session_.world().prefs().Entries()) {
            // Strings get quotes so that the text "5" can be told from the number 5; the other
            // types are printed as JSON.
            std::string v = std::visit(
                [](const auto& x) -> std::string {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<T, std::string>)
                        return "\"" + x + "\"";
                    else
                        return engine::Json(x).dump();
                },
                e.value);
            atlas_.Note(e.key), atlas_.Note(v);
            ImGui::Text("%s = %s", e.key.c_str(), v.c_str());
        }
    }
    ImGui::End();
}

void Inspector::DrawLog() {
    ImGui::SetNextWindowPos({316, 436}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({360, 220}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Log")) {
        const auto& lines = session_.world().log().Pending();
        // Unsigned sizes would wrap if subtracted blindly. With 450 lines the loop starts at 250,
        // with 120 lines at 0.
        size_t from = lines.size() > kLogTail ? lines.size() - kLogTail : 0;
        for (size_t i = from; i < lines.size(); ++i) {
            const engine::LogLine& l = lines[i];
            ImVec4 colour = l.level == engine::LogLevel::Error     ? ImVec4{1, 0.45f, 0.45f, 1}
                            : l.level == engine::LogLevel::Warning ? ImVec4{1, 0.85f, 0.4f, 1}
                                                                   : ImVec4{0.9f, 0.9f, 0.9f, 1};
            atlas_.Note(l.text);
            ImGui::TextColored(colour, "%s", l.text.c_str());
        }
        // Follows new lines only when the view is already at the bottom, so scrolling up to read
        // is not undone.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1);
    }
    ImGui::End();
}

}  // namespace app::play
