// Draws the retained UI's draw list over the 3D view: one vertex upload per frame, one draw per
// command with its texture and scissor rectangle. GL backend only.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/render/gl/GlProgram.h"

namespace mischief {

class Texture;
class TextureCache;
class UiDrawList;
struct RenderStats;

class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `scale` multiplies the list's pixel coordinates (captures larger than the screen).
    void draw(const UiDrawList& list, int targetWidth, int targetHeight, float scale, TextureCache& textures,
              RenderStats& stats);
    // A quad with each of `textures` into the bound target with the states draw() uses, so the
    // driver compiles the UI's shaders before the first frame (see SceneRenderer::warmUp).
    void warmUp(const std::vector<std::shared_ptr<const Texture>>& textures, TextureCache& cache);

  private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace mischief
