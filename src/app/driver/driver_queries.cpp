// The driver's read and write commands on objects: get, set, texts, tree.

#include "app/driver/driver.h"
#include "app/driver/driver_args.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_space.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace app {

using engine::Component;
using engine::GameObject;

namespace {

// The label text of an object: the "text" field of its first text component.
const engine::Component* TextComponent(const GameObject& go, std::string* text) {
    for (auto& c : go.components()) {
        std::string_view type = c->TypeName();
        // The type name must end in "Text", case included. The length test comes first because
        // size() - 4 is unsigned: for a three-letter name it would wrap to a huge offset and
        // substr would throw.
        if (type.size() < 4 || type.substr(type.size() - 4) != "Text") continue;
        engine::FieldList f = engine::FieldsOf(*c);
        engine::Json v;
        // A component with a fitting name but no string field "text" is passed over and the search
        // goes on. An empty string still counts as a label, so callers must test the returned
        // pointer, not the text.
        if (f.Get("text", v) && v.is_string()) {
            if (text) *text = v.get<std::string>();
            return c.get();
        }
    }
    return nullptr;
}

// Builds one node and recurses with depth - 1. At depth 0 the children are replaced by their
// number, so depth 1 gives the object, its children, and a "childCount" on each child that has
// children of its own. Starting from -1 the count moves away from 0 and never stops the descent. A
// leaf has neither "children" nor "childCount".
OrderedJson TreeOf(const GameObject& go, int depth) {
    OrderedJson comps = OrderedJson::array();
    for (auto& c : go.components()) comps.push_back(std::string(c->TypeName()));
    OrderedJson node = {{"name", go.name()},
                        {"active", go.activeInHierarchy()},
                        {"activeSelf", go.activeSelf()},
                        {"components", comps}};
    if (depth != 0 && go.transform().childCount() > 0) {
        OrderedJson children = OrderedJson::array();
        for (engine::Transform* t : go.transform().children())
            children.push_back(TreeOf(t->gameObject(), depth - 1));
        node["children"] = children;
    } else if (go.transform().childCount() > 0) {
        node["childCount"] = go.transform().childCount();
    }
    return node;
}

}  // namespace

OrderedJson Driver::CmdGet(const OrderedJson& r) {
    GameObject& go = Address(r);
    // "component" is looked at first, and this branch always returns or throws, so a "what" sent
    // along with it has no effect.
    if (r.contains("component")) {
        if (!r["component"].is_string()) throw DriverError{"argument \"component\" must be a string"};
        std::string type = r["component"].get<std::string>();
        Component* c = go.GetComponentByTypeName(type);
        if (!c) throw DriverError{"\"" + go.Path() + "\" has no component " + type};
        engine::FieldList f = engine::FieldsOf(*c);
        // Without "field" the whole field list is returned, in the list's own order. The enabled
        // flag handled below is not added to it, so it has to be asked for by name.
        if (!r.contains("field")) {
            OrderedJson all = OrderedJson::object();
            for (auto& e : f.entries()) all[std::string(e.name)] = ToOrdered(e.ops->get(e.field));
            return {{"fields", all}};
        }
        if (!r["field"].is_string()) throw DriverError{"argument \"field\" must be a string"};
        std::string field = r["field"].get<std::string>();
        // Every component has its enabled flag, whatever fields it lists.
        if (field == "enabled" && !f.Find("enabled")) return {{"value", c->enabled()}};
        engine::Json v;
        if (!f.Get(field, v)) throw DriverError{type + " has no field \"" + field + "\""};
        return {{"value", ToOrdered(v)}};
    }
    if (!r.contains("what") || !r["what"].is_string())
        throw DriverError{"give \"what\" (active, text, position, components, tag, layer, materials, animator) or \"component\""};
    std::string what = r["what"].get<std::string>();
    if (what == "active") return {{"active", go.activeInHierarchy()}, {"activeSelf", go.activeSelf()}};
    if (what == "text") {
        std::string text;
        if (!TextComponent(go, &text)) throw DriverError{"\"" + go.Path() + "\" has no text label"};
        return {{"text", text}};
    }
    if (what == "position") {
        engine::Vec3 p = go.transform().position();
        return {{"position",
                 {ToOrdered(engine::FloatJson(p.x)), ToOrdered(engine::FloatJson(p.y)),
                  ToOrdered(engine::FloatJson(p.z))}}};
    }
    if (what == "screen") {
        // Where the object shows on the screen: through the main camera for a world object (its
        // collider's centre when it has one), the centre of its rectangle for an interface element.
        engine::Vec2 at;
        // Interface elements are answered from their own rectangle and need no camera; a missing
        // main camera is an error only on the other branch.
        if (auto* rect = engine::AsRect(go); rect && engine::IsOnScreen(*rect)) {
            at = engine::ScreenCenter(go);
        } else {
            engine::Camera* camera = engine::Camera::main(*world_);
            if (!camera) throw DriverError{"no main camera to see \"" + go.Path() + "\" through"};
            engine::Vec3 centre = go.transform().position();
            // The box centre is in the object's local space and has to go through its transform.
            // With no rotation or scaling, a centre of (0, 1, 0) on an object at (5, 0, 0) gives
            // (5, 1, 0).
            if (auto* box = go.GetComponent<engine::BoxCollider>())
                centre = go.transform().TransformPoint(box->center);
            const engine::Vec3 p = camera->WorldToScreenPoint(centre);
            // Zero or negative depth has no meaningful place on the screen, so it is an error
            // rather than a pair of numbers. The point is not tested against the screen's edges:
            // coordinates outside the screen are returned as they are.
            if (p.z <= 0) throw DriverError{"\"" + go.Path() + "\" is behind the camera"};
            at = {p.x, p.y};
        }
        return {{"screen", {ToOrdered(engine::FloatJson(at.x)), ToOrdered(engine::FloatJson(at.y))}}};
    }
    if (what == "tag") return {{"tag", go.tag()}};
    if (what == "layer") return {{"layer", go.layer()}};
    if (what == "materials") {
        auto* renderer = go.GetComponent<engine::Renderer>();
        if (!renderer) throw DriverError{"\"" + go.Path() + "\" has no renderer"};
        OrderedJson materials = OrderedJson::array();
        for (const engine::MaterialRef& m : renderer->sharedMaterials()) {
            // An empty slot is kept as null so that positions in the array still match the
            // renderer's material slots.
            if (!m) {
                materials.push_back(nullptr);
                continue;
            }
            const engine::Color c = m->color();
            OrderedJson floats = OrderedJson::object();
            for (const auto& [name, value] : m->floats()) floats[name] = ToOrdered(engine::FloatJson(value));
            materials.push_back({{"name", m->name()},
                                 {"color", {ToOrdered(engine::FloatJson(c.r)), ToOrdered(engine::FloatJson(c.g)),
                                            ToOrdered(engine::FloatJson(c.b)), ToOrdered(engine::FloatJson(c.a))}},
                                 {"floats", floats}});
        }
        return {{"materials", materials}};
    }
    if (what == "animator") {
        auto* animator = go.GetComponent<engine::Animator>();
        if (!animator) throw DriverError{"\"" + go.Path() + "\" has no animator"};
        OrderedJson parameters = OrderedJson::object();
        // With no controller the parameters stay an empty object; this is not an error.
        if (const engine::AnimatorController* controller = animator->controller())
            for (const engine::AnimatorParameter& p : controller->parameters()) {
                // Only Float and Bool parameters are given values here. Other types are left out,
                // and triggers are listed by name in their own array.
                if (p.type == engine::AnimatorParameterType::Float)
                    parameters[p.name] = ToOrdered(engine::FloatJson(animator->GetFloat(p.name)));
                else if (p.type == engine::AnimatorParameterType::Bool)
                    parameters[p.name] = animator->GetBool(p.name);
            }
        OrderedJson triggers = OrderedJson::array();
        for (std::string& t : animator->DrainTriggersSet()) triggers.push_back(std::move(t));
        return {{"controller", animator->controllerPath()},
                {"state", std::string(animator->GetCurrentStateInfo().name)},
                {"parameters", parameters},
                {"triggers", triggers}};
    }
    if (what == "components") {
        OrderedJson comps = OrderedJson::array();
        for (auto& c : go.components()) comps.push_back(std::string(c->TypeName()));
        return {{"components", comps}};
    }
    throw DriverError{"unknown \"what\": " + what};
}

OrderedJson Driver::CmdSet(const OrderedJson& r) {
    GameObject& go = Address(r);
    // Reading a missing key with [] on a const JSON object is not allowed, so contains() has to
    // come before each access. The later reads of "component", "field" and "value" rely on these
    // checks.
    for (const char* key : {"component", "field"})
        if (!r.contains(key) || !r[key].is_string())
            throw DriverError{std::string("missing argument \"") + key + "\""};
    if (!r.contains("value")) throw DriverError{"missing argument \"value\""};
    std::string type = r["component"].get<std::string>();
    Component* c = go.GetComponentByTypeName(type);
    if (!c) throw DriverError{"\"" + go.Path() + "\" has no component " + type};
    engine::FieldList f = engine::FieldsOf(*c);
    // Same rule as in get: a field listed as "enabled" wins, and only without one does the name
    // mean the component's own flag. Keep the two in step, or a value written by set would not be
    // the one get reads back.
    if (r["field"] == "enabled" && !f.Find("enabled")) {
        if (!r["value"].is_boolean()) throw DriverError{"expected a boolean"};
        c->SetEnabled(r["value"].get<bool>());
        return OrderedJson::object();
    }
    std::string error;
    const std::string field = r["field"].get<std::string>();
    // The request's ordered JSON and the engine's JSON are different types, so the value crosses
    // over as text.
    if (!f.Set(field, engine::Json::parse(r["value"].dump()), *world_, error)) {
        // Set fails for two reasons. An unknown field passes the engine's message on unchanged; a
        // known field with an unsuitable value gets a message that names the argument, the
        // component type and the field.
        if (!f.Find(field)) throw DriverError{error};
        throw DriverError{"argument \"value\" does not fit " + type + "." + field + ": " + error};
    }
    return OrderedJson::object();
}

OrderedJson Driver::CmdTexts(const OrderedJson& r) {
    OrderedJson out = OrderedJson::array();
    auto visit = [&](GameObject& g) {
        std::string text;
        // The active test is made here, so inactive objects stay out of the list whichever
        // traversal below calls this.
        if (g.activeInHierarchy() && TextComponent(g, &text))
            out.push_back({{"path", g.Path()}, {"text", text}});
    };
    if (r.contains("path") || r.contains("name")) {
        GameObject& root = Address(r);
        // The lambda calls itself by name, which a plain auto variable would not allow. Each
        // parent is listed before its children.
        std::function<void(GameObject&)> walk = [&](GameObject& g) {
            // Nothing below an inactive object can be active in the hierarchy, so the whole branch
            // is skipped. An inactive root therefore gives an empty list, not an error.
            if (!g.activeInHierarchy()) return;
            visit(g);
            for (engine::Transform* t : g.transform().children()) walk(t->gameObject());
        };
        walk(root);
    } else {
        world_->VisitHierarchy(visit, false);
    }
    return {{"texts", out}};
}

OrderedJson Driver::CmdTree(const OrderedJson& r) {
    int depth = int(IntArg(r, "depth", -1, -1, limits::kMaxTreeDepth));
    // An addressed object answers with a single node, while the whole world answers with an array
    // of roots, even if there is only one. Inactive objects are included in both, unlike in texts.
    if (r.contains("path") || r.contains("name")) return {{"tree", TreeOf(Address(r), depth)}};
    OrderedJson roots = OrderedJson::array();
    // Roots of the active scene come first, then those of the persistent scene, with nothing in
    // the output to mark where one ends.
    for (engine::Scene* s : {world_->activeScene(), &world_->persistentScene()})
        for (GameObject* g : s->roots()) roots.push_back(TreeOf(*g, depth));
    return {{"tree", roots}};
}

}  // namespace app
