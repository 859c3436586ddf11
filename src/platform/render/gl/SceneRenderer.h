// The 3D pass of the GL backend: gathers the scene's renderers and lights once per frame, renders
// the main light's shadow map, then draws each camera (sky or clear, lit shapes with instancing,
// transparent shapes back to front, lines, world sprites, particles). GL backend only.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/gl/GlProgram.h"

namespace mischief {

class Camera;
class Engine;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextureCache;
struct QualityLevel;
struct RenderStats;

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void gather(Engine& engine);
    // Fits the shadow map of the main light around what `viewer` sees; no-op without shadows.
    void renderShadowMap(const Camera* viewer, const QualityLevel& quality, RenderStats& stats);
    // Draws `camera` into the viewport (pixels of the bound framebuffer).
    void renderCamera(const Camera& camera, int x, int y, int width, int height, TextureCache& textures,
                      const QualityLevel& quality, RenderStats& stats);
    // Draws each pass once (shadow, clears, sky, opaque and see-through shapes, plain and additive
    // unlit, with each of `textures`; clears of the whole target and of part of it) with the states
    // a frame draws it with, into the bound colour and depth target of 2x2 pixels. Software GL compiles a shader for each program, state and
    // kind of texture on first use, which costs a play frame hundreds of milliseconds; after this
    // no frame does.
    void warmUp(const std::vector<GLuint>& textures, const QualityLevel& quality);

  private:
    struct MeshItem {
        Mat4 model;
        glm::mat3 normal;
        Vec3 center;
        float radius;
        uint32_t layerBit;
        Color color;
        Color emission;  // alpha: receives shadows
        PrimitiveMesh mesh;
        bool castShadows;
        bool transparent;
    };
    struct LocalLight {
        Vec3 position;
        float range;
        Vec3 color;
        float spotCosOuter;  // -2 for point lights
        Vec3 direction;
        float spotCosInner;
    };
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float emission[4];
    };
    struct UnlitVertex {
        float pos[3];
        float uv[2];
        float color[4];
    };
    struct UnlitBatch {
        GLuint texture;
        bool additive;
        GLint first;
        GLsizei count;
    };
    // What a pass needs of the camera.
    struct View {
        Mat4 view{1};
        Mat4 viewProj{1};
        Vec3 position{0, 0, 0};
        Vec3 forward{0, 0, 1};
        float farClip = 1000;
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };

    void drawInstances(const GpuMesh& mesh, size_t firstInstance, size_t count, bool withNormals);
    // One instanced draw per run of the same shape in `items`, whose instances were uploaded from
    // the first; returns the draw calls made.
    int drawMeshRuns(const std::vector<const MeshItem*>& items, bool withNormals);
    void uploadInstances(const std::vector<const MeshItem*>& items);
    void setLitUniforms(const View& view, const QualityLevel& quality);
    void drawShadowCasters(const std::vector<const MeshItem*>& casters, RenderStats& stats);
    void clearView(CameraClearFlags flags, const Color& background);
    void drawSky(const Mat4& invViewProj, RenderStats& stats);
    void drawShapes(const std::vector<const MeshItem*>& opaque, const std::vector<const MeshItem*>& transparent,
                    const View& view, const QualityLevel& quality, RenderStats& stats);
    void drawUnlit(const View& view, RenderStats& stats);
    void buildUnlit(const Camera& camera, const Mat4& view, TextureCache& textures,
                    const QualityLevel& quality);
    void ensureShadowMap(int size);

    GlProgram lit_, shadow_, sky_, unlit_;
    GpuMesh meshes_[7];
    GLuint instanceVbo_ = 0;
    GLuint unlitVao_ = 0, unlitVbo_ = 0;
    GLuint skyVao_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    bool shadowValid_ = false;
    Mat4 lightViewProj_{1};
    float shadowTexelWorld_ = 0;

    // This frame's scene.
    std::vector<MeshItem> items_;
    std::vector<const LineRenderer*> lines_;
    std::vector<const SpriteRenderer*> sprites_;
    std::vector<const ParticleSystem*> particles_;
    std::vector<LocalLight> localLights_;
    bool sunFromScene_ = false;
    Vec3 sunDir_{0, 1, 0};  // toward the light
    Vec3 sunColor_{1, 1, 1};
    LightShadows sunShadows_ = LightShadows::Soft;
    float sunShadowStrength_ = 1;
    Vec3 fillLight_{0, 0, 0};
    SkyMaterial skyLook_;
    Color ambient_;
    bool fog_ = true;
    Color fogColor_;
    float fogStart_ = 40, fogEnd_ = 250;

    std::vector<Instance> instanceScratch_;
    std::vector<UnlitVertex> unlitScratch_;
    std::vector<UnlitBatch> unlitBatches_;
};

}  // namespace mischief
