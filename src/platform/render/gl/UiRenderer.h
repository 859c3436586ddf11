// Draws the retained UI's draw list over the 3D view: one vertex upload per frame, one draw per
// command with its texture and scissor rectangle. GL backend only.
#pragma once

#include <epoxy/gl.h>

#include "platform/render/gl/GlProgram.h"

namespace mischief {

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

  private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace mischief
