// The GL 3D pass: gathering, the shadow map, and drawing each camera.
#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"

namespace mischief {
namespace {

// Size of the stack arrays in setLitUniforms, so it also caps the light count when a quality level
// asks for more.
constexpr int kMaxLocalLights = 8;
// Furthest depth, in world units, that the shadow map is fitted to. A longer reach spreads the
// same texels thinner: at 60 the map spans 72 units, so a 2048 map gives about 0.035 units per
// texel.
constexpr float kShadowDistance = 60;

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Planes of a view-projection matrix, normalised, pointing inward.
struct Frustum {
    // xyz is the unit normal and w the offset, so dot(xyz, point) + w is the signed distance to
    // the plane, positive on the inside.
    Vec4 planes[6];
    // A point is in view when -w <= x, y, z <= w in clip space. Each of those six inequalities is
    // the last matrix row plus or minus another row. glm indexes by column, so the transpose makes
    // t[i] row i.
    explicit Frustum(const Mat4& m) {
        Mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Dividing by the length of the normal turns the plane test into world units; without it
        // sees() could not compare the result with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // Rejects a sphere that lies wholly behind one plane. The test is conservative: a sphere just
    // outside a corner can pass and be drawn for nothing, but a visible one is not dropped.
    bool sees(Vec3 c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// The default sun when a scene has no directional light: high, from the front left.
Vec3 defaultSunTowardLight() {
    // Light travels along the rotated +z axis, so the result is negated to point back at the sun,
    // the same convention gather uses for directional lights.
    return -(eulerToQuat({50, -30, 0}) * Vec3(0, 0, 1));
}

}  // namespace

// Needs a current GL context. Builds the four shader programs and the geometry that stays fixed;
// the shadow map is left to ensureShadowMap because its size depends on the quality level.
SceneRenderer::SceneRenderer() {
    lit_.build("lit", shaders::kLitVertex, shaders::kLitFragment);
    shadow_.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    unlit_.build("unlit", shaders::kUnlitVertex, shaders::kUnlitFragment);

    glGenBuffers(1, &instanceVbo_);
    // The loop index doubles as the PrimitiveMesh value, and the draw code indexes meshes_ by the
    // same cast. A new shape needs this bound and the array to grow with it.
    for (int i = 0; i < 7; ++i) {
        MeshData data = PrimitiveGeometry::build(static_cast<PrimitiveMesh>(i));
        GpuMesh& m = meshes_[i];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        vertexAttribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, position));
        vertexAttribute(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        // The element buffer binding is stored in the vertex array, so it must be made while m.vao
        // is bound. The draws then need no index buffer bind of their own.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        // Indices are 16-bit, matching GL_UNSIGNED_SHORT in drawInstances, so a shape cannot
        // address more than 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        // Locations 2 to 10 carry per-instance data: the divisor of 1 advances them once per
        // instance instead of once per vertex. Their pointers are not set here; drawInstances sets
        // them before each draw.
        for (GLuint a = 2; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glGenVertexArrays(1, &unlitVao_);
    glGenBuffers(1, &unlitVbo_);
    glBindVertexArray(unlitVao_);
    glBindBuffer(GL_ARRAY_BUFFER, unlitVbo_);
    vertexAttribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), offsetof(UnlitVertex, pos));
    vertexAttribute(1, 2, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), offsetof(UnlitVertex, uv));
    vertexAttribute(2, 4, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), offsetof(UnlitVertex, color));
    // This vertex array stays without attributes. drawSky binds it because core profile GL refuses
    // to draw with none bound.
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);
}

// The GL context that made these objects must still be current here. The shadow objects are
// created on demand and may not exist.
SceneRenderer::~SceneRenderer() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &unlitVao_);
    glDeleteBuffers(1, &unlitVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

// Rebuilds what the scene contributes to a frame, and has to run before renderShadowMap and
// renderCamera, which read its results. Mesh data is copied, but lines, sprites and particles are
// kept as raw pointers, so those components must outlive the rendering that follows.
void SceneRenderer::gather(Engine& engine) {
    items_.clear();
    lines_.clear();
    sprites_.clear();
    particles_.clear();
    localLights_.clear();
    sunFromScene_ = false;
    fillLight_ = {0, 0, 0};
    // Starts below zero so that even a directional light of zero intensity is accepted as the sun.
    float sunScore = -1;
    const RenderSettings* settings = nullptr;

    engine.forEachObject(false, [&](SceneObject& o) {
        // Masking with 31 keeps the shift within 32 bits, where a larger one would be undefined.
        // Layer 33 therefore shares the bit of layer 1.
        const uint32_t layerBit = 1u << (static_cast<uint32_t>(o.layer()) & 31u);
        for (const auto& c : o.components()) {
            Component* comp = c.get();
            if (!comp->enabled()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(comp)) {
                MeshItem it;
                it.model = o.transform().localToWorld();
                glm::mat3 m3(it.model);
                // A zero scale on one axis makes the matrix singular, and the inverse below would
                // then yield infinities or NaNs. The absolute value lets mirrored objects, whose
                // determinant is negative, through. The continue skips this component, not the
                // whole object.
                float det = glm::determinant(m3);
                if (std::abs(det) < 1e-12f) continue;  // flattened to nothing
                // The inverse transpose keeps normals perpendicular to surfaces under uneven
                // scaling. With a scale of (2, 1, 1) the x part of a normal is multiplied by 0.5,
                // not by 2.
                it.normal = glm::transpose(glm::inverse(m3));
                it.center = Vec3(it.model[3]);
                Vec3 h = MeshRenderer::localHalfExtents(m->mesh);
                // The length of each matrix column is the scale along that axis, so this is the
                // half diagonal of the scaled box. Half extents of 0.5 with a scale of (2, 1, 1)
                // give (1, 0.5, 0.5), a radius of about 1.22. Rotation does not change it.
                it.radius = glm::length(
                    Vec3(glm::length(m3[0]) * h.x, glm::length(m3[1]) * h.y, glm::length(m3[2]) * h.z));
                it.layerBit = layerBit;
                it.color = m->finalColor();
                it.emission = m->finalEmission();
                // The alpha of the emission is not a colour here: it carries the receive-shadows
                // flag to the shader inside the instance data.
                it.emission.a = m->receiveShadows ? 1.f : 0.f;
                it.mesh = m->mesh;
                it.castShadows = m->castShadows;
                it.transparent = it.color.a < 0.999f;
                // A fully clear shape is kept if it casts shadows. renderCamera tests the alpha
                // again, so such a shape shows up in the shadow map and not in the view.
                if (it.color.a <= 0.001f && !it.castShadows) continue;
                items_.push_back(it);
            } else if (auto* l = dynamic_cast<LineRenderer*>(comp)) {
                // Fewer than two points make no segment, and buildUnlit divides by the segment
                // count.
                if (l->positionCount() >= 2) lines_.push_back(l);
            } else if (auto* s = dynamic_cast<SpriteRenderer*>(comp)) {
                if (s->sprite) sprites_.push_back(s);
            } else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) {
                if (p->particleCount() > 0) particles_.push_back(p);
            } else if (auto* light = dynamic_cast<Light*>(comp)) {
                Vec3 color = rgb(light->color) * std::max(light->intensity, 0.f);
                if (light->lightType == LightType::Directional) {
                    Vec3 toward = -(o.transform().rotation() * Vec3(0, 0, 1));
                    // The bonus of 100 puts lights with shadows first: one at intensity 1 scores
                    // 101 and beats a shadowless one at 5. On a tie the light found first stays
                    // the sun, since the comparison below is strict.
                    float score = light->intensity + (light->shadows != LightShadows::None ? 100.f : 0.f);
                    if (score > sunScore) {
                        // The sun being replaced is demoted to a quarter-strength fill. The check
                        // matters because sunColor_ still holds the previous gather's value until
                        // a sun has been found in this one.
                        if (sunFromScene_) fillLight_ += sunColor_ * 0.25f;
                        sunScore = score;
                        sunFromScene_ = true;
                        sunDir_ = glm::normalize(toward);
                        sunColor_ = color;
                        sunShadows_ = light->shadows;
                        sunShadowStrength_ = std::clamp(light->shadowStrength, 0.f, 1.f);
                    } else {
                        fillLight_ += color * 0.25f;  // further suns brighten the shade a little
                    }
                } else {
                    LocalLight ll;
                    ll.position = o.transform().position();
                    ll.range = std::max(light->range, 0.01f);
                    ll.color = color;
                    ll.direction = o.transform().rotation() * Vec3(0, 0, 1);
                    if (light->lightType == LightType::Spot) {
                        // spotAngle is the full cone angle, so it is halved. An angle of 60 gives
                        // an outer half angle of 30 degrees (cosine 0.866) and an inner one of 24
                        // (cosine 0.914). The narrower cone has the larger cosine.
                        float half = std::clamp(light->spotAngle, 1.f, 179.f) * 0.5f * kDegToRad;
                        ll.spotCosOuter = std::cos(half);
                        ll.spotCosInner = std::cos(half * 0.8f);
                    } else {
                        // No cosine is below -1, so with these limits every direction counts as
                        // inside both cones and a point light needs no flag. The inner value stays
                        // above the outer one, as it does for spots.
                        ll.spotCosOuter = -2;
                        ll.spotCosInner = -1;
                    }
                    localLights_.push_back(ll);
                }
            } else if (auto* rs = dynamic_cast<RenderSettings*>(comp)) {
                // The first enabled settings component wins; further ones are ignored.
                if (!settings) settings = rs;
            }
        }
    });
    // Replaces every sun field, since these members would otherwise keep the values of an earlier
    // gather.
    if (!sunFromScene_) {
        sunDir_ = defaultSunTowardLight();
        sunColor_ = {1.f, 0.96f, 0.9f};
        sunShadows_ = LightShadows::Soft;
        sunShadowStrength_ = 0.8f;
    }
    if (settings) {
        skyLook_ = settings->skybox;
        ambient_ = settings->ambientLight;
        fog_ = settings->fog;
        fogColor_ = settings->fogColor;
        fogStart_ = settings->fogStart;
        fogEnd_ = settings->fogEnd;
    } else {
        // With no settings in the scene the fog takes the horizon colour of the default sky, so
        // distant shapes fade towards the backdrop behind them.
        skyLook_ = RenderSettings::defaultSky();
        ambient_ = Color{0.42f, 0.45f, 0.52f, 1};
        fog_ = true;
        fogColor_ = skyLook_.horizonColor;
        fogStart_ = 40;
        fogEnd_ = 250;
    }
}

// Makes the depth texture and its framebuffer, or returns at once if the size is unchanged. When
// it does rebuild, it leaves shadowFbo_ bound, so the caller must bind its own target again
// afterwards.
void SceneRenderer::ensureShadowMap(int size) {
    if (shadowTex_ && shadowSize_ == size) return;
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    // The texture is replaced on a size change while the framebuffer object is kept; the new
    // texture is attached to it below.
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Together with the compare mode below, linear filtering blends the results of neighbouring
    // depth comparisons instead of blending the depths, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the outcome of a comparison instead of a depth: a fragment passes when its
    // own depth is no greater than the stored one, that is, when nothing nearer to the light
    // covers it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has no colour attachment, so colour drawing and reading are switched off for
    // it.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
}

// Fills the one shared instance buffer, replacing the previous contents. The position of an item
// in the list becomes its instance index, which drawInstances relies on, so each pass must issue
// its draws before the next upload.
void SceneRenderer::uploadInstances(const std::vector<const MeshItem*>& items) {
    instanceScratch_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        Instance& in = instanceScratch_[i];
        // glm stores matrices column by column without gaps, and drawInstances steps through them
        // at 16 bytes per model column and 12 per normal column.
        std::memcpy(in.model, glm::value_ptr(items[i]->model), sizeof in.model);
        std::memcpy(in.normal, glm::value_ptr(items[i]->normal), sizeof in.normal);
        const Color& c = items[i]->color;
        const Color& e = items[i]->emission;
        in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
        in.emission[0] = e.r, in.emission[1] = e.g, in.emission[2] = e.b, in.emission[3] = e.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Passing null first gives the buffer fresh storage, so the driver need not wait for earlier
    // draws that still read the old contents. The shadow pass and each camera reuse this buffer
    // within a frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceScratch_.size() * sizeof(Instance)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceScratch_.size() * sizeof(Instance)),
                    instanceScratch_.data());
}

// Draws count instances of one shape, beginning at firstInstance in the last upload. The start is
// reached by moving the attribute pointers forward by that many Instance records, so no
// base-instance draw call is needed.
void SceneRenderer::drawInstances(const GpuMesh& mesh, size_t firstInstance, size_t count, bool withNormals) {
    if (count == 0) return;
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer records whichever array buffer is bound at the time, and binding a
    // vertex array does not restore that binding.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = firstInstance * sizeof(Instance);
    auto attr = [&](GLuint loc, GLint size, size_t offset) {
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offset));
    };
    // A 4x4 matrix attribute takes four consecutive locations, one per column: 2 to 5 here. The
    // 3x3 normal matrix below takes 6 to 8 in the same way.
    for (GLuint i = 0; i < 4; ++i) attr(2 + i, 4, offsetof(Instance, model) + i * 16);
    if (withNormals) {
        for (GLuint i = 0; i < 3; ++i) attr(6 + i, 3, offsetof(Instance, normal) + i * 12);
        attr(9, 4, offsetof(Instance, color));
        attr(10, 4, offsetof(Instance, emission));
    } else {
        // These arrays were enabled in the constructor and stay enabled. Left alone, they could
        // keep offsets from a larger camera pass that reach past the end of the current buffer, so
        // they are aimed at data known to exist.
        for (GLuint i = 6; i <= 10; ++i)
            attr(i, 4, offsetof(Instance, model));  // unused by the shadow shader
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

// Turns each run of equal shapes into one instanced draw and returns the number of draws. Shapes
// A, A, B, B, B become two calls, (0, 2) and (2, 3). The list must match the start of the last
// upload; an unsorted one still draws correctly, with more calls.
int SceneRenderer::drawMeshRuns(const std::vector<const MeshItem*>& items, bool withNormals) {
    int draws = 0;
    size_t start = 0;
    while (start < items.size()) {
        size_t end = start;
        while (end < items.size() && items[end]->mesh == items[start]->mesh) ++end;
        drawInstances(meshes_[static_cast<int>(items[start]->mesh)], start, end - start, withNormals);
        ++draws;
        start = end;
    }
    return draws;
}

// Fits an orthographic light view around the area ahead of the viewer and draws the casters into
// it. It leaves the shadow framebuffer bound, so the caller has to bind the real target before
// renderCamera.
void SceneRenderer::renderShadowMap(const Camera* viewer, const QualityLevel& quality, RenderStats& stats) {
    // Cleared first so that an early return makes setLitUniforms choose shadow mode 0 and not
    // sample an outdated map.
    shadowValid_ = false;
    if (!viewer || sunShadows_ == LightShadows::None || quality.shadowMapSize <= 0 || sunShadowStrength_ <= 0)
        return;
    ensureShadowMap(quality.shadowMapSize);

    const Transform& ct = viewer->transform();
    // For a far plane of 60 or more the radius is 36 and the centre lies 27 ahead. With the sun at
    // right angles to the view, that covers from 9 units behind the camera to 63 in front.
    float distance = std::min(viewer->farClipPlane, kShadowDistance);
    float radius = distance * 0.6f;
    Vec3 centre = ct.position() + ct.forward() * (distance * 0.45f);
    Vec3 travel = -sunDir_;
    // lookAt breaks down when the up vector is parallel to the viewing direction, so a nearly
    // vertical sun uses z as up.
    Vec3 up = std::abs(travel.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Moves the light's eye back past the covered area so that casters up to 60 units outside it
    // on the sun's side are still recorded. With a radius of 36 the eye is 96 back and the far
    // plane at 172, 76 beyond the centre.
    const float back = radius + 60;
    Mat4 view = glm::lookAt(centre - travel * back, centre, up);
    // Snap the centre to whole texels so the shadow edges do not crawl as the camera moves.
    float texel = 2 * radius / static_cast<float>(shadowSize_);
    Vec4 lc = view * Vec4(centre, 1);
    Vec2 snapped = glm::floor(Vec2(lc) / texel) * texel;
    view = glm::translate(Mat4(1), Vec3(snapped.x - lc.x, snapped.y - lc.y, 0)) * view;
    Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, back + radius + 40);
    lightViewProj_ = proj * view;
    // World size of one shadow texel, from which setLitUniforms derives its normal offset.
    shadowTexelWorld_ = texel;

    std::vector<const MeshItem*> casters;
    for (const MeshItem& it : items_) {
        if (!it.castShadows) continue;
        // Tests the bounding sphere against the square the light sees, sideways only; depth is
        // left to clipping. Camera culling masks are not consulted, so a shape on a layer hidden
        // from the viewer still casts.
        Vec4 p = view * Vec4(it.center, 1);
        if (std::abs(p.x) > radius + it.radius || std::abs(p.y) > radius + it.radius) continue;
        casters.push_back(&it);
    }
    // Brings equal shapes together so that drawMeshRuns needs one draw for each shape.
    std::stable_sort(casters.begin(), casters.end(), [](auto* a, auto* b) { return a->mesh < b->mesh; });

    drawShadowCasters(casters, stats);
    stats.shadowCasters += static_cast<int>(casters.size());
    shadowValid_ = true;
}

// Used by both renderShadowMap and warmUp. ensureShadowMap must have run and lightViewProj_ must
// be set. With no casters the map is still cleared, which removes the shadows of the frame before.
void SceneRenderer::drawShadowCasters(const std::vector<const MeshItem*>& casters, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // glClear obeys the scissor rectangle, and renderCamera leaves the test enabled. A leftover
    // rectangle would clear just part of the map.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear also obeys the depth mask, so writing must be on before the clear below.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // With culling off, flat or open shapes cast a shadow whichever side faces the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more so on steep slopes, so that lit
    // surfaces do not shadow themselves through rounding.
    glPolygonOffset(1.5f, 3.0f);
    if (!casters.empty()) {
        uploadInstances(casters);
        shadow_.use();
        glUniformMatrix4fv(shadow_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
        stats.drawCalls += drawMeshRuns(casters, false);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Uploads all that the lit shader needs for one camera, from the gathered scene state and the
// result of the shadow pass.
void SceneRenderer::setLitUniforms(const View& view, const QualityLevel& quality) {
    lit_.use();
    glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniformMatrix4fv(lit_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    glUniform1f(lit_.uniform("uNormalOffset"), shadowTexelWorld_ * 1.5f);
    const Vec3 cam = view.position;
    glUniform3fv(lit_.uniform("uCameraPos"), 1, glm::value_ptr(cam));
    glUniform3fv(lit_.uniform("uSunDir"), 1, glm::value_ptr(sunDir_));
    glUniform3fv(lit_.uniform("uSunColor"), 1, glm::value_ptr(sunColor_));
    // Mode 0 means no shadows, 1 hard and 2 soft. Soft needs both the quality level and the sun to
    // allow it.
    int mode = !shadowValid_ ? 0 : (quality.softShadows && sunShadows_ == LightShadows::Soft ? 2 : 1);
    glUniform1i(lit_.uniform("uShadowMode"), mode);
    glUniform1f(lit_.uniform("uShadowStrength"), sunShadowStrength_);
    // The map goes on unit 1, then unit 0 is made active again because drawUnlit binds its
    // textures without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(lit_.uniform("uShadowMap"), 1);
    // The size is zero until a first shadow map is made, and the max avoids dividing by it.
    glUniform2f(lit_.uniform("uShadowTexel"), 1.f / std::max(shadowSize_, 1), 1.f / std::max(shadowSize_, 1));
    // Hemisphere ambient: the sky's hue from above, the ground's from below.
    Vec3 amb = rgb(ambient_) + fillLight_;
    // Mixes 35 percent of the sky hue into the ambient light. A top channel of 0.5 gives 0.65 +
    // 0.35 * 0.7 = 0.895 of the ambient; a ground channel of 0.5 gives 0.455 + 0.21 = 0.665, so
    // undersides are darker.
    Vec3 skyAmb = amb * glm::mix(Vec3(1), rgb(skyLook_.topColor) * 1.4f, 0.35f);
    Vec3 groundAmb = amb * glm::mix(Vec3(0.7f), rgb(skyLook_.groundColor) * 1.2f, 0.35f);
    glUniform3fv(lit_.uniform("uAmbientSky"), 1, glm::value_ptr(skyAmb));
    glUniform3fv(lit_.uniform("uAmbientGround"), 1, glm::value_ptr(groundAmb));

    // The nearest local lights up to the level's budget.
    std::vector<const LocalLight*> lights;
    // Distance minus range is how far the camera is from the edge of the light's reach, negative
    // when inside it. Lights whose reach starts beyond the far plane are dropped.
    for (const LocalLight& l : localLights_)
        if (glm::length(l.position - cam) - l.range < view.farClip) lights.push_back(&l);
    // Ranks by the edge of the reach, not by the light's centre: a light 12 away with range 10
    // scores 2 and comes before one 5 away with range 1, which scores 4.
    std::sort(lights.begin(), lights.end(), [&](auto* a, auto* b) {
        return glm::length(a->position - cam) - a->range < glm::length(b->position - cam) - b->range;
    });
    // The budget is shared by point and spot lights, and the second limit keeps the loop inside
    // the arrays.
    int count =
        std::min<int>(static_cast<int>(lights.size()), std::min(quality.maxPointLights, kMaxLocalLights));
    Vec4 pos[kMaxLocalLights], col[kMaxLocalLights], dir[kMaxLocalLights];
    for (int i = 0; i < count; ++i) {
        // The spare fourth components carry the scalars: range with the position, outer cosine
        // with the colour, inner cosine with the direction.
        pos[i] = Vec4(lights[i]->position, lights[i]->range);
        col[i] = Vec4(lights[i]->color, lights[i]->spotCosOuter);
        dir[i] = Vec4(lights[i]->direction, lights[i]->spotCosInner);
    }
    glUniform1i(lit_.uniform("uLightCount"), count);
    if (count > 0) {
        glUniform4fv(lit_.uniform("uLightPos"), count, glm::value_ptr(pos[0]));
        glUniform4fv(lit_.uniform("uLightColor"), count, glm::value_ptr(col[0]));
        glUniform4fv(lit_.uniform("uLightDir"), count, glm::value_ptr(dir[0]));
    }
    // Reads three floats starting at r, which relies on r, g and b being adjacent in Color.
    glUniform3fv(lit_.uniform("uFogColor"), 1, &fogColor_.r);
    // Disabled fog is sent as an empty range of 0 to 0, with no separate flag; drawUnlit does the
    // same.
    float fs = fog_ ? fogStart_ : 0, fe = fog_ ? fogEnd_ : 0;
    glUniform2f(lit_.uniform("uFogRange"), fs, fe);
}

// Draws into whichever framebuffer the caller has bound. Uses the results of gather and, for
// shadows, of renderShadowMap. The order is clear, sky, opaque, transparent, then unlit, each
// relying on GL state set before it. The scissor test is still enabled on return.
void SceneRenderer::renderCamera(const Camera& camera, int x, int y, int width, int height,
                                 TextureCache& textures, const QualityLevel& quality, RenderStats& stats) {
    ++stats.cameras;
    glViewport(x, y, width, height);
    // The viewport does not limit glClear. The scissor keeps one camera's clear from wiping the
    // rest of the target.
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    // The max avoids a division by zero for a view without height.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    View view;
    view.view = camera.viewMatrix();
    view.viewProj = camera.projectionMatrix(aspect) * view.view;
    view.position = camera.transform().position();
    view.forward = camera.transform().forward();
    view.farClip = camera.farClipPlane;

    clearView(camera.clearFlags, camera.backgroundColor);
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        // Rotation-only view so the sky stays at infinity.
        drawSky(glm::inverse(camera.projectionMatrix(aspect) * Mat4(glm::mat3(view.view))), stats);
    }

    // Visible shapes: opaque grouped by shape for instancing, transparent far to near.
    const Frustum frustum(view.viewProj);
    const uint32_t mask = static_cast<uint32_t>(camera.cullingMask);
    std::vector<const MeshItem*> opaque, transparent;
    for (const MeshItem& it : items_) {
        // The alpha test drops the clear shapes that gather kept purely as shadow casters.
        if (!(it.layerBit & mask) || it.color.a <= 0.001f) continue;
        if (!frustum.sees(it.center, it.radius)) continue;
        (it.transparent ? transparent : opaque).push_back(&it);
    }
    const Vec3 camPos = view.position, camFwd = view.forward;
    // Grouped by shape for instancing, near to far within a group so hidden pixels are not shaded.
    std::sort(opaque.begin(), opaque.end(), [&](auto* a, auto* b) {
        if (a->mesh != b->mesh) return a->mesh < b->mesh;
        // Measures depth along the viewing direction instead of straight-line distance, as the
        // depth buffer does.
        return glm::dot(a->center - camPos, camFwd) < glm::dot(b->center - camPos, camFwd);
    });
    // Blending needs the far shapes first. The stable sort keeps shapes at equal depth in gathered
    // order, so they do not swap from frame to frame.
    std::stable_sort(transparent.begin(), transparent.end(), [&](auto* a, auto* b) {
        return glm::dot(a->center - camPos, camFwd) > glm::dot(b->center - camPos, camFwd);
    });
    drawShapes(opaque, transparent, view, quality, stats);

    // Lines, world sprites and particles: blended over the shapes, not writing depth.
    buildUnlit(camera, view.view, textures, quality);
    drawUnlit(view, stats);
    // drawUnlit and the transparent shapes turn depth writes off and blending on; both are put
    // back for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Skybox clears depth alone because drawSky follows and supplies the colour. Depth keeps the
// colour already in the target, so one camera can draw over another.
void SceneRenderer::clearView(CameraClearFlags flags, const Color& background) {
    // The depth clear has no effect while depth writes are off.
    glDepthMask(GL_TRUE);
    switch (flags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(background.r, background.g, background.b, background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

// Neither tests nor writes depth, so shapes drawn afterwards cover the sky at any distance. It
// leaves the depth test disabled for drawShapes to turn on again.
void SceneRenderer::drawSky(const Mat4& invViewProj, RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(invViewProj));
    glUniform3fv(sky_.uniform("uTop"), 1, &skyLook_.topColor.r);
    glUniform3fv(sky_.uniform("uHorizon"), 1, &skyLook_.horizonColor.r);
    glUniform3fv(sky_.uniform("uGround"), 1, &skyLook_.groundColor.r);
    glUniform3fv(sky_.uniform("uSunDir"), 1, glm::value_ptr(sunDir_));
    glUniform3fv(sky_.uniform("uSunColor"), 1, glm::value_ptr(sunColor_));
    glUniform1f(sky_.uniform("uRotation"), skyLook_.rotation);
    glUniform1f(sky_.uniform("uExposure"), skyLook_.exposure);
    glBindVertexArray(skyVao_);
    // No vertex buffer is involved: the shader gets three vertex numbers and has to derive the
    // positions from them.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// Both lists share one upload, opaque first. That puts the opaque runs at index 0 and transparent
// item i at opaque.size() + i: with 5 opaque shapes, transparent item 2 is instance 7.
void SceneRenderer::drawShapes(const std::vector<const MeshItem*>& opaque,
                               const std::vector<const MeshItem*>& transparent, const View& view,
                               const QualityLevel& quality, RenderStats& stats) {
    std::vector<const MeshItem*> all = opaque;
    all.insert(all.end(), transparent.begin(), transparent.end());
    stats.meshes += static_cast<int>(all.size());

    // Set even when there are no shapes, because drawSky switched the depth test off and drawUnlit
    // relies on it being on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view matrix mirrors z, which turns counter-clockwise faces clockwise
    if (!all.empty()) {
        uploadInstances(all);
        setLitUniforms(view, quality);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        stats.drawCalls += drawMeshRuns(opaque, true);
        if (!transparent.empty()) {
            glEnable(GL_BLEND);
            // Alpha gets its own factors so that the target's coverage adds up properly. Drawing
            // 0.5 over an opaque 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 +
            // 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent shapes still test depth but do not write it, so they cannot hide the
            // blended things drawn after them.
            glDepthMask(GL_FALSE);
            for (size_t i = 0; i < transparent.size(); ++i) {
                drawInstances(meshes_[static_cast<int>(transparent[i]->mesh)], opaque.size() + i, 1, true);
                ++stats.drawCalls;
            }
        }
    }
    // Restores GL's default winding.
    glFrontFace(GL_CCW);
}

// Draws the triangles and batches that buildUnlit, or warmUp, has just prepared. Batches are drawn
// in list order, which is also the blending order.
void SceneRenderer::drawUnlit(const View& view, RenderStats& stats) {
    if (unlitBatches_.empty()) return;
    // Ribbons and sprites may face either way, so neither side is culled.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    unlit_.use();
    glUniformMatrix4fv(unlit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(unlit_.uniform("uCameraPos"), 1, glm::value_ptr(view.position));
    glUniform3fv(unlit_.uniform("uFogColor"), 1, &fogColor_.r);
    glUniform2f(unlit_.uniform("uFogRange"), fog_ ? fogStart_ : 0, fog_ ? fogEnd_ : 0);
    glUniform1i(unlit_.uniform("uTex"), 0);
    glBindVertexArray(unlitVao_);
    glBindBuffer(GL_ARRAY_BUFFER, unlitVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitScratch_.size() * sizeof(UnlitVertex)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(unlitScratch_.size() * sizeof(UnlitVertex)),
                    unlitScratch_.data());
    for (const UnlitBatch& b : unlitBatches_) {
        // Additive blending adds the colour scaled by its alpha and leaves what is behind at full
        // strength, so the order within such a batch does not change the result.
        if (b.additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(unlit_.uniform("uAdditive"), b.additive ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats.drawCalls;
    }
}

// Runs each kind of pass once at tiny size, since drivers may put off part of their shader work
// until the first draw. It overwrites pixels in the bound target's corner and leaves a 2x2
// viewport; renderCamera sets its own.
void SceneRenderer::warmUp(const std::vector<GLuint>& textures, const QualityLevel& quality) {
    RenderStats stats;
    // One shape of each kind of pass, filling the view (identity view-projection): a box around
    // the origin casts into the shadow map, is drawn opaque, then again see-through.
    MeshItem box{};
    box.model = Mat4(1);
    box.normal = glm::mat3(1);
    box.radius = 1;
    box.color = Color{1, 1, 1, 0.5f};
    // An alpha of 1 marks the box as receiving shadows, the same encoding gather uses.
    box.emission = Color{0, 0, 0, 1};
    box.mesh = PrimitiveMesh::Box;
    box.castShadows = true;
    const std::vector<const MeshItem*> one{&box};

    GLint target = 0;
    // Remembers the caller's framebuffer, because the shadow pass below binds its own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // One texel is enough here. A later renderShadowMap sees a different size and builds the full
    // map.
    ensureShadowMap(1);
    lightViewProj_ = Mat4(1);
    drawShadowCasters(one, stats);
    // Lets setLitUniforms choose a shadowed mode; reset at the end, since this map holds nothing
    // from the scene.
    shadowValid_ = true;

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, 2, 2);
    View view;
    // A camera covering part of the screen clears through its scissor rectangle, which the driver
    // does by drawing, with shaders of its own.
    for (bool part : {false, true}) {
        if (part) glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        clearView(CameraClearFlags::SolidColor, Color{0, 0, 0, 1});
        clearView(CameraClearFlags::Depth, Color{});
    }
    glDisable(GL_SCISSOR_TEST);
    drawSky(Mat4(1), stats);
    // The same box goes in as opaque and as transparent. The list an item is in decides whether it
    // is blended, not the flag on the item.
    drawShapes(one, one, view, quality, stats);
    // One oversized triangle covers the whole clip square: its corners at 3 lie outside, and its
    // long edge passes through (1, 1).
    unlitScratch_.assign({{{-1, -1, 0}, {0, 0}, {1, 1, 1, 1}},
                          {{3, -1, 0}, {1, 0}, {1, 1, 1, 1}},
                          {{-1, 3, 0}, {0, 1}, {1, 1, 1, 1}}});
    unlitBatches_.clear();
    // Every batch reuses the same three vertices, once for each texture and blend mode.
    for (GLuint texture : textures)
        for (bool additive : {false, true}) unlitBatches_.push_back({texture, additive, 0, 3});
    drawUnlit(view, stats);
    unlitScratch_.clear();
    unlitBatches_.clear();
    shadowValid_ = false;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Converts the gathered lines, sprites and particles to world-space triangles for one camera. It
// must rerun per camera, as ribbons, billboards and sorting depend on the viewpoint. The three
// groups are drawn in that order and are not depth-sorted against each other.
void SceneRenderer::buildUnlit(const Camera& camera, const Mat4& view, TextureCache& textures,
                               const QualityLevel& quality) {
    unlitScratch_.clear();
    unlitBatches_.clear();
    const uint32_t mask = static_cast<uint32_t>(camera.cullingMask);
    const Vec3 camPos = camera.transform().position();
    auto visible = [&](const Component& c) {
        return (1u << (static_cast<uint32_t>(c.object().layer()) & 31u)) & mask;
    };
    auto vertex = [&](Vec3 p, Vec2 uv, const Color& c) {
        unlitScratch_.push_back({{p.x, p.y, p.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}});
    };
    // Emits triangles a-b-c and a-c-d, six vertices without an index buffer.
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud, const Color& ca,
                    const Color& cb) {
        // a-b along the start edge (colour ca), d-c along the end edge (colour cb).
        vertex(a, ua, ca), vertex(b, ub, ca), vertex(c, uc, cb);
        vertex(a, ua, ca), vertex(c, uc, cb), vertex(d, ud, cb);
    };
    // Records the vertices added since first, extending the last batch if texture, blend mode and
    // position all line up. A batch of 6 vertices from 0 followed by 12 from 6 becomes one of 18.
    // Looking at the last batch alone preserves the drawing order.
    auto batch = [&](GLuint tex, bool additive, size_t first) {
        GLsizei count = static_cast<GLsizei>(unlitScratch_.size() - first);
        // Nothing was added, for example because all segments were skipped, so there is nothing to
        // draw.
        if (count == 0) return;
        if (!unlitBatches_.empty() && unlitBatches_.back().texture == tex &&
            unlitBatches_.back().additive == additive &&
            unlitBatches_.back().first + unlitBatches_.back().count == static_cast<GLint>(first))
            unlitBatches_.back().count += count;
        else
            unlitBatches_.push_back({tex, additive, static_cast<GLint>(first), count});
    };

    for (const LineRenderer* line : lines_) {
        if (!visible(*line)) continue;
        size_t first = unlitScratch_.size();
        Color c = line->color;
        if (line->material)
            c = {c.r * line->material->color.r, c.g * line->material->color.g, c.b * line->material->color.b,
                 c.a * line->material->color.a};
        // Emission is added after the material tint and capped at 1; alpha is left as it was.
        c = {std::min(c.r + line->emission.r, 1.f), std::min(c.g + line->emission.g, 1.f),
             std::min(c.b + line->emission.b, 1.f), c.a};
        const int n = line->positionCount();
        // A loop has one more segment, from the last point back to the first through the modulo
        // below: four points give 4 segments closed and 3 open.
        const int segments = line->loop ? n : n - 1;
        for (int i = 0; i < segments; ++i) {
            Vec3 p0 = line->worldPosition(i), p1 = line->worldPosition((i + 1) % n);
            // Position along the line counts points, not length, so the width changes by the same
            // share over short and long segments.
            float t0 = static_cast<float>(i) / static_cast<float>(segments);
            float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
            Vec3 seg = p1 - p0;
            // The cross product is perpendicular to both the segment and the direction to the
            // camera, which turns the flat ribbon towards the viewer.
            Vec3 side = glm::cross(seg, camPos - (p0 + p1) * 0.5f);
            float len = glm::length(side);
            // Happens when both points coincide or the segment points straight at the camera.
            // There is no usable side direction then, and dividing would give NaNs.
            if (len < 1e-8f) continue;
            side /= len;
            Vec3 s0 = side * (line->widthAt(t0) * 0.5f), s1 = side * (line->widthAt(t1) * 0.5f);
            quad(p0 - s0, p0 + s0, p1 + s1, p1 - s1, {0, 0}, {0, 1}, {1, 1}, {1, 0}, c, c);
        }
        // The plain white texture leaves the colour to the vertices.
        batch(textures.white(), false, first);
    }

    std::vector<const SpriteRenderer*> sprites;
    for (const SpriteRenderer* s : sprites_)
        if (visible(*s)) sprites.push_back(s);
    std::stable_sort(sprites.begin(), sprites.end(), [&](auto* a, auto* b) {
        // The sorting order beats distance, so a higher one is painted later even if it is further
        // away. Within one order the far sprites come first.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return glm::length(a->transform().position() - camPos) >
               glm::length(b->transform().position() - camPos);
    });
    for (const SpriteRenderer* s : sprites) {
        size_t first = unlitScratch_.size();
        const Sprite& sp = *s->sprite;
        Vec2 size = s->worldSize();
        // The pivot is a fraction of the size and lands on the object's origin. A pivot of (0.5,
        // 0.5) with size (2, 1) gives corners from (-1, -0.5) to (1, 0.5).
        Vec2 lo = -sp.pivot * size, hi = (Vec2(1) - sp.pivot) * size;
        const Transform& t = s->transform();
        Vec3 a = t.transformPoint({lo.x, lo.y, 0}), b = t.transformPoint({lo.x, hi.y, 0});
        Vec3 c = t.transformPoint({hi.x, hi.y, 0}), d = t.transformPoint({hi.x, lo.y, 0});
        float u0 = sp.uv.x, u1 = sp.uv.x + sp.uv.width, v0 = sp.uv.y, v1 = sp.uv.y + sp.uv.height;
        // Swapping texture coordinates mirrors the image without moving the corners.
        if (s->flipX) std::swap(u0, u1);
        if (s->flipY) std::swap(v0, v1);
        quad(a, b, c, d, {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}, s->color, s->color);
        batch(textures.get(sp.texture.get()), false, first);
    }

    // The rows of the view rotation are the camera's axes in world space, so transposing makes
    // them readable as columns. Particle quads built from these two face the camera's image plane.
    const Vec3 right = glm::transpose(glm::mat3(view))[0];
    const Vec3 up = glm::transpose(glm::mat3(view))[1];
    for (const ParticleSystem* ps : particles_) {
        if (!visible(*ps)) continue;
        size_t first = unlitScratch_.size();
        const auto& list = ps->particles();
        // Lower quality levels draw an even subset of each system's particles.
        const float budget = std::clamp(quality.particleBudget, 0.05f, 1.f);
        // Each particle adds the budget and one is drawn whenever the sum reaches 1. A budget of
        // 0.25 draws the 4th, 8th and 12th in the list; a budget of 1 draws them all.
        float acc = 0;
        for (const Particle& p : list) {
            acc += budget;
            if (acc < 1) continue;
            acc -= 1;
            Vec3 centre = ps->worldPosition(p);
            float half = ps->sizeOf(p) * 0.5f;
            if (half <= 0) continue;
            float r = p.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
            // Rotates the camera axes within the screen plane and scales them to half the size. At
            // 90 degrees rx becomes up and ry becomes minus right.
            Vec3 rx = (right * cs + up * sn) * half, ry = (up * cs - right * sn) * half;
            Color c = ps->colorOf(p);
            quad(centre - rx - ry, centre - rx + ry, centre + rx + ry, centre + rx - ry, {0, 0}, {0, 1},
                 {1, 1}, {1, 0}, c, c);
        }
        batch(textures.softDot(), ps->additive, first);
    }
}

}  // namespace mischief
