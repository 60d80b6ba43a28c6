#include "platform/render/gl/scene_drawer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <span>
#include <string_view>

#include "platform/camera/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/lighting/light.h"
#include "platform/lighting/render_settings.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/render/gl/component_list_cache.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/mat4.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/resources/resources.h"

namespace engine::gl {

namespace {

// Lit per vertex: every face of a box is flat, so its three corners carry the
// same light, and a software rasteriser then only interpolates a colour.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
out vec2 vUv;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vUv = aUv;
    gl_Position = uViewProj * model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float d = max(dot(n, -uLightDir), 0.0);
    vColor = vec4(iColor.rgb * (uAmbient + uLightColor * d), iColor.a);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// A box whose material has a picture: the picture across each face, tinted by the lit colour.
constexpr const char* kPictureFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uPicture, vUv);
}
)";

// How a face seen from outside winds on the screen: the engine's world is
// left-handed, and the view keeps that, so outward faces turn clockwise.
constexpr GLenum kOutsideWinding = GL_CW;

// Per instance: model matrix (16), normal matrix (9), colour (4).
constexpr int kInstanceFloats = 29;

struct Vertex {
    float p[3];
    float n[3];
    float t[2] = {0, 0};  // picture coordinates (boxes only)
};

// Where a point of a box's face is on a picture laid on that face: upright
// (the picture's top row towards +Y) and not mirrored as seen from outside; the
// top and bottom faces take it along X and Z.
void LayPicture(Vertex& v, int axis, float sign) {
    const float x = v.p[0], y = v.p[1], z = v.p[2];
    if (axis == 1) {
        v.t[0] = x + 0.5f, v.t[1] = 0.5f - z * sign;
        return;
    }
    // Seen from outside the viewer looks along -normal; its right is up x forward (left-handed).
    Vec3 forward = axis == 0 ? Vec3{-sign, 0, 0} : Vec3{0, 0, -sign};
    Vec3 right = Vec3::Cross(Vec3::Up(), forward);
    v.t[0] = Vec3::Dot({x, y, z}, right) + 0.5f;
    v.t[1] = 0.5f - y;
}

// Orders every triangle of a closed convex shape around its centre so that it
// winds the same way seen from outside: the back faces can then be culled,
// which halves what the rasteriser fills. Degenerate triangles (the sphere's
// poles) are dropped.
std::vector<Vertex> FacingOut(std::vector<Vertex> v) {
    std::vector<Vertex> out;
    out.reserve(v.size());
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec3 a{v[i].p[0], v[i].p[1], v[i].p[2]}, b{v[i + 1].p[0], v[i + 1].p[1], v[i + 1].p[2]},
            c{v[i + 2].p[0], v[i + 2].p[1], v[i + 2].p[2]};
        Vec3 n = Vec3::Cross(b - a, c - a);
        if (n.SqrLength() < 1e-12f) continue;
        bool outward = Vec3::Dot(n, a + b + c) > 0;
        out.push_back(v[i]);
        out.push_back(outward ? v[i + 1] : v[i + 2]);
        out.push_back(outward ? v[i + 2] : v[i + 1]);
    }
    return out;
}

std::vector<Vertex> CubeVertices() {
    std::vector<Vertex> v;
    // Each face: normal axis, then two in-plane axes; two triangles.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            int u = (axis + 1) % 3, w = (axis + 2) % 3;
            float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            Vertex q[4];
            for (int c = 0; c < 4; ++c) {
                float p[3] = {0, 0, 0}, n[3] = {0, 0, 0};
                p[axis] = 0.5f * sign;
                p[u] = 0.5f * corners[c][0];
                p[w] = 0.5f * corners[c][1];
                n[axis] = sign;
                q[c] = {{p[0], p[1], p[2]}, {n[0], n[1], n[2]}};
                LayPicture(q[c], axis, sign);
            }
            for (int i : {0, 1, 2, 0, 2, 3}) v.push_back(q[i]);
        }
    return FacingOut(std::move(v));
}

std::vector<Vertex> SphereVertices(int slices, int stacks) {
    auto at = [&](int i, int j) {
        float theta = float(j) / float(stacks) * 3.14159265f;  // from the top
        float phi = float(i) / float(slices) * 6.2831853f;
        float x = std::sin(theta) * std::cos(phi), y = std::cos(theta), z = std::sin(theta) * std::sin(phi);
        return Vertex{{x * 0.5f, y * 0.5f, z * 0.5f}, {x, y, z}, {0, 0}};
    };
    std::vector<Vertex> v;
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            Vertex a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            for (const Vertex& x : {a, b, c, a, c, d}) v.push_back(x);
        }
    return FacingOut(std::move(v));
}

// A vertex array with the shape's vertices and an instance buffer.
struct Shape {
    GLuint vao = 0, vbo = 0, instances = 0;
    GLsizei count = 0;
    std::vector<float> batch;        // this frame's opaque instances
    std::vector<float> translucent;  // and those to blend, drawn after every opaque one

    void Create(const std::vector<Vertex>& vertices) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &instances);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(6 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        auto attrib = [&](GLuint loc, GLint size, int offset) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(size_t(offset) * sizeof(float)));
            glVertexAttribDivisor(loc, 1);
        };
        for (GLuint c = 0; c < 4; ++c) attrib(2 + c, 4, int(c) * 4);
        for (GLuint c = 0; c < 3; ++c) attrib(6 + c, 3, 16 + int(c) * 3);
        attrib(9, 4, 25);
        glBindVertexArray(0);
        count = GLsizei(vertices.size());
    }
    void Destroy() {
        if (!vao) return;
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &instances);
        glDeleteVertexArrays(1, &vao);
        vao = 0;
    }
    void Flush(std::vector<float>& list) {
        if (list.empty()) return;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.size() * sizeof(float)), list.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, count, GLsizei(list.size() / kInstanceFloats));
        list.clear();
    }
};

void AppendInstance(std::vector<float>& out, const Mat4& model, Quat rotation, Vec3 scale, Color color) {
    out.insert(out.end(), model.m.begin(), model.m.end());
    // Normals go through the rotation and the inverse of the (axis-aligned) scale.
    auto inv = [](float s) { return std::fabs(s) > 1e-6f ? 1 / s : 0.0f; };
    Vec3 axes[3] = {rotation * Vec3{1, 0, 0} * inv(scale.x), rotation * Vec3{0, 1, 0} * inv(scale.y),
                    rotation * Vec3{0, 0, 1} * inv(scale.z)};
    for (const Vec3& a : axes) out.insert(out.end(), {a.x, a.y, a.z});
    out.insert(out.end(), {color.r, color.g, color.b, color.a});
}

constexpr Color kUnpainted{0.8f, 0.8f, 0.8f, 1};

// A steady colour per name (clones and numbered copies share their original's).
Color ColourOfName(std::string_view name) {
    static constexpr Color kPalette[] = {
        {0.80f, 0.72f, 0.58f, 1}, {0.55f, 0.66f, 0.78f, 1}, {0.72f, 0.56f, 0.50f, 1}, {0.60f, 0.74f, 0.58f, 1},
        {0.84f, 0.80f, 0.66f, 1}, {0.66f, 0.60f, 0.76f, 1}, {0.78f, 0.66f, 0.44f, 1}, {0.58f, 0.70f, 0.70f, 1},
    };
    if (auto clone = name.find("(Clone)"); clone != std::string_view::npos) name = name.substr(0, clone);
    while (!name.empty() && (std::isdigit((unsigned char)name.back()) || name.back() == ' ')) name.remove_suffix(1);
    uint32_t h = 2166136261u;
    for (char ch : name) h = (h ^ uint8_t(ch)) * 16777619u;
    return kPalette[h % std::size(kPalette)];
}

// An object with a body, as gathered from the world's renderers and colliders.
struct Body {
    GameObject* object;
    Collider* collider;  // its shape; null: a unit cube scaled by the object
    Renderer* renderer;  // null: drawn in its name's colour
    bool walker;         // a navigation agent: a character, whose collider may be a trigger
};

// An instance waiting to be sorted: its distance along the view and where its
// floats are in the staging list.
struct Pending {
    float depth;
    Shape* shape;
    uint32_t at;
    unsigned picture;  // a box's picture texture, 0 for none
};

// The six planes of the view's frustum (inside: a·p + d >= 0), from the
// combined view and projection matrix.
struct Frustum {
    float plane[6][4];

    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int side = 0; side < 2; ++side) {
                float* q = plane[i * 2 + side];
                float sign = side ? -1.0f : 1.0f;
                for (int c = 0; c < 4; ++c) q[c] = vp.at(3, c) + sign * vp.at(i, c);
                float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
                if (length > 0)
                    for (float& x : std::span(q, 4)) x /= length;
            }
    }
    bool Sees(Vec3 centre, float radius) const {
        for (const auto& q : plane)
            if (q[0] * centre.x + q[1] * centre.y + q[2] * centre.z + q[3] < -radius) return false;
        return true;
    }
};

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

struct SceneDrawer::Impl {
    // The same lighting with and without a picture.
    struct Lit {
        Program program;
        GLint viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1;
        Lit(const char* fragment) : program(kVertex, fragment) {
            viewProj = program.Uniform("uViewProj");
            lightDir = program.Uniform("uLightDir");
            lightColor = program.Uniform("uLightColor");
            ambient = program.Uniform("uAmbient");
        }
        void Use(const Mat4& vp, Vec3 light, Color colour, Color ambientLight) const {
            glUseProgram(program.id());
            glUniformMatrix4fv(viewProj, 1, GL_FALSE, vp.m.data());
            glUniform3f(lightDir, light.x, light.y, light.z);
            glUniform3f(lightColor, colour.r, colour.g, colour.b);
            glUniform3f(ambient, ambientLight.r, ambientLight.g, ambientLight.b);
        }
    };
    Lit plain{kFragment}, pictured{kPictureFragment};
    TextureCache* textures;
    // This frame's opaque pictured boxes, by picture.
    std::map<unsigned, std::vector<float>> pictures;
    Shape cube, sphere;
    struct MeshEntry {
        Shape shape;
        float radius = 0;  // of the triangles around the object's origin
        uint64_t version = 0;
        bool used = false;
    };
    std::map<const MeshCollider*, MeshEntry> meshes;

    // Kept between frames: searching every component of the world each frame
    // cost more than the drawing on a furnished shop.
    ComponentListCache<Renderer> renderers;
    ComponentListCache<Collider> colliders;
    ComponentListCache<Light> lights;
    std::vector<Body> bodies;
    uint64_t bodiesStamp = 0;
    bool bodiesGathered = false;
    // This frame's instances before sorting (reused, so a frame allocates nothing).
    std::vector<float> staging;
    std::vector<Pending> opaque, translucent;

    explicit Impl(TextureCache* t) : textures(t) {
        cube.Create(CubeVertices());
        sphere.Create(SphereVertices(16, 10));
    }
    ~Impl() {
        cube.Destroy();
        sphere.Destroy();
        for (auto& [k, e] : meshes) e.shape.Destroy();
    }

    const std::vector<Body>& Bodies(World& world) {
        const auto& withRenderer = renderers.Of(world);
        const auto& withCollider = colliders.Of(world);
        if (bodiesGathered && bodiesStamp == world.componentSetStamp()) return bodies;
        bodies.clear();
        for (Renderer* r : withRenderer)
            bodies.push_back({&r->gameObject(), r->gameObject().GetComponent<Collider>(), r, false});
        // Objects without a renderer still have a body: their solid colliders are drawn in a colour
        // of their name, so that a scene built without materials can be seen and played.
        for (Collider* c : withCollider) {
            GameObject& go = c->gameObject();
            if (go.GetComponent<Renderer>() || go.GetComponent<Collider>() != c) continue;  // one shape per object
            bodies.push_back({&go, c, nullptr, go.GetComponent<NavMeshAgent>() != nullptr});
        }
        bodiesStamp = world.componentSetStamp();
        bodiesGathered = true;
        return bodies;
    }

    MeshEntry& Mesh(const MeshCollider& mc) {
        MeshEntry& e = meshes[&mc];
        e.used = true;
        uint64_t version = mc.Geometry().meshVersion;
        if (e.shape.vao && e.version == version) return e;
        e.shape.Destroy();
        e.version = version;
        e.radius = 0;
        std::vector<Vertex> v;
        const auto& p = mc.vertices();
        const auto& idx = mc.indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec3 a = p[size_t(idx[i])], b = p[size_t(idx[i + 1])], c = p[size_t(idx[i + 2])];
            Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
            for (Vec3 x : {a, b, c}) {
                v.push_back({{x.x, x.y, x.z}, {n.x, n.y, n.z}, {0, 0}});
                e.radius = std::max(e.radius, x.Length());
            }
        }
        e.shape.Create(v);
        return e;
    }
};

unsigned SceneDrawer::PictureOf(World& world, const Renderer& renderer) {
    const MaterialInstance* material = renderer.sharedMaterial();
    if (!impl_->textures || !material || material->mainTexture().empty()) return 0;
    const Sprite* sprite = world.resources().LoadSprite(material->mainTexture());
    return sprite && !sprite->pixels.empty() ? impl_->textures->Picture(sprite->pixels, world.log()) : 0;
}

SceneDrawer::SceneDrawer(TextureCache* textures) : impl_(std::make_unique<Impl>(textures)) {}
SceneDrawer::~SceneDrawer() = default;

Camera* SceneDrawer::ViewCamera(World& world) {
    if (Camera* c = Camera::main(world)) return c;
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void SceneDrawer::Draw(World& world, int width, int height, Camera* camera) {
    drawn_ = culled_ = 0;
    glViewport(0, 0, width, height);
    glClearColor(0.62f, 0.70f, 0.78f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) camera = ViewCamera(world);
    if (!camera || width <= 0 || height <= 0) return;

    float aspect = float(width) / float(height);
    Transform& ct = camera->gameObject().transform();
    Mat4 projection = camera->orthographic
                          ? Mat4::Orthographic(camera->orthographicSize, aspect, camera->nearClipPlane,
                                               camera->farClipPlane)
                          : Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane,
                                              camera->farClipPlane);
    Mat4 viewProj = projection * Mat4::View(ct.position(), ct.rotation());
    const Frustum frustum(viewProj);
    const Vec3 eye = ct.position(), forward = ct.rotation() * Vec3::Forward();

    Impl& d = *impl_;
    Vec3 lightDir{0.3f, -1, 0.4f};
    Color lightColor{0.8f, 0.8f, 0.8f};
    for (Light* l : d.lights.Of(world))
        if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
            lightDir = l->direction();
            lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity};
            break;
        }
    lightDir = lightDir.Normalized();
    Color ambient = RenderSettings::Of(world).ambientLight();
    // The ambient of a lit scene is brighter than its stored colour suggests: the sky adds to it.
    float lift = 0.25f;

    for (auto& [k, e] : d.meshes) e.used = false;
    d.staging.clear();
    d.opaque.clear();
    d.translucent.clear();
    // The camera's own body (the player's capsule) would fill the view from inside.
    auto carriesCamera = [&](const GameObject& go) {
        for (const Transform* t = &ct; t; t = t->parent())
            if (&t->gameObject() == &go) return true;
        return false;
    };
    auto add = [&](GameObject& go, Collider* c, Color color, unsigned picture) {
        Transform& t = go.transform();
        Vec3 scale = t.lossyScale();
        Quat rotation = t.rotation();
        Shape* shape = &d.cube;
        Vec3 center, size = Vec3::One();
        float meshRadius = -1;  // set for a mesh: its triangles are not symmetric
        if (c) {
            ColliderGeometry g = c->Geometry();
            center = g.center;
            switch (g.shape) {
                case ColliderGeometry::Shape::Box: size = g.size; break;
                case ColliderGeometry::Shape::Sphere:
                    shape = &d.sphere;
                    size = Vec3::One() * (2 * g.radius);
                    break;
                case ColliderGeometry::Shape::Capsule: {
                    shape = &d.sphere;
                    size = Vec3::One() * (2 * g.radius);
                    float h = std::max(g.height, 2 * g.radius);
                    (g.direction == 0 ? size.x : g.direction == 2 ? size.z : size.y) = h;
                    break;
                }
                case ColliderGeometry::Shape::Mesh:
                    if (g.mesh) {
                        Impl::MeshEntry& e = d.Mesh(*g.mesh);
                        shape = &e.shape;
                        meshRadius = e.radius;
                    }
                    break;
            }
        }
        Vec3 full = Vec3::Scale(scale, size);
        Vec3 at = t.TransformPoint(center);
        // A box or sphere mirrored is the same shape: drawn unmirrored, its faces keep their winding.
        if (meshRadius < 0) full = Abs(full);
        Vec3 reach = Abs(full);
        float radius = meshRadius < 0 ? 0.5f * reach.Length()
                                      : meshRadius * std::max({reach.x, reach.y, reach.z});
        if (!frustum.Sees(at, radius)) {
            ++culled_;
            return;
        }
        uint32_t offset = uint32_t(d.staging.size());
        AppendInstance(d.staging, Mat4::Pose(at, rotation, full), rotation, full, color);
        float depth = Vec3::Dot(at - eye, forward);
        if (shape != &d.cube) picture = 0;
        (color.a < 1 ? d.translucent : d.opaque).push_back({depth - radius, shape, offset, picture});
        ++drawn_;
    };
    for (const Body& b : d.Bodies(world)) {
        if (b.renderer ? !b.renderer->isActiveAndEnabled()
                       : !b.collider->isActiveAndEnabled() || (b.collider->isTrigger && !b.walker))
            continue;
        if (carriesCamera(*b.object)) continue;
        Color color = !b.renderer                  ? ColourOfName(b.object->name())
                      : b.renderer->sharedMaterial() ? b.renderer->sharedMaterial()->color()
                                                     : kUnpainted;
        add(*b.object, b.collider, color, b.renderer ? PictureOf(world, *b.renderer) : 0);
    }
    for (auto it = d.meshes.begin(); it != d.meshes.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        it->second.shape.Destroy();
        it = d.meshes.erase(it);
    }
    // Opaque shapes near to far, so that the depth test spares the rasteriser most hidden pixels;
    // translucent ones far to near, so that they blend over what is behind them.
    auto byDepth = [](const Pending& a, const Pending& b) { return a.depth < b.depth; };
    std::sort(d.opaque.begin(), d.opaque.end(), byDepth);
    std::sort(d.translucent.begin(), d.translucent.end(), [&](const Pending& a, const Pending& b) { return byDepth(b, a); });
    for (auto& [texture, list] : d.pictures) list.clear();
    for (const Pending& p : d.opaque) {
        std::vector<float>& to = p.picture ? d.pictures[p.picture] : p.shape->batch;
        to.insert(to.end(), d.staging.begin() + p.at, d.staging.begin() + p.at + kInstanceFloats);
    }
    for (const Pending& p : d.translucent)
        p.shape->translucent.insert(p.shape->translucent.end(), d.staging.begin() + p.at,
                                    d.staging.begin() + p.at + kInstanceFloats);

    glEnable(GL_DEPTH_TEST);
    const Color lifted{ambient.r + lift, ambient.g + lift, ambient.b + lift};
    d.plain.Use(viewProj, lightDir, lightColor, lifted);
    // Boxes and spheres are closed: their back faces are culled. A mesh's triangles may be open
    // (a floor, a screen), so they are drawn from both sides.
    auto flush = [&](std::vector<float> Shape::*list) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(kOutsideWinding);
        d.cube.Flush(d.cube.*list);
        d.sphere.Flush(d.sphere.*list);
        glDisable(GL_CULL_FACE);
        for (auto& [k, e] : d.meshes) e.shape.Flush(e.shape.*list);
    };
    // Opaque shapes without blending (a software rasteriser pays for every blended pixel), then
    // the translucent ones over them, blended, without writing depth.
    glDisable(GL_BLEND);
    flush(&Shape::batch);
    if (!d.pictures.empty()) {
        d.pictured.Use(viewProj, lightDir, lightColor, lifted);
        glEnable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        for (auto& [texture, list] : d.pictures) {
            glBindTexture(GL_TEXTURE_2D, texture);
            d.cube.Flush(list);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_CULL_FACE);
        d.plain.Use(viewProj, lightDir, lightColor, lifted);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    flush(&Shape::translucent);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
