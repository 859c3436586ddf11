// The retained UI's draw list drawn with GL, one scissored draw per command.
#include "platform/render/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/RenderService.h"
#include "platform/render/gl/Shaders.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/ui/UiDrawList.h"

namespace mischief {

UiRenderer::UiRenderer() {
    program_.build("ui", shaders::kUiVertex, shaders::kUiFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    vertexAttribute(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, position));
    vertexAttribute(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), offsetof(UiVertex, uv));
    // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1. The three locations must
    // match kUiVertex.
    vertexAttribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), offsetof(UiVertex, color));
    // The index buffer binding is stored in the vertex array, so it has to be made while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void UiRenderer::draw(const UiDrawList& list, int targetWidth, int targetHeight, float scale,
                      TextureCache& textures, RenderStats& stats) {
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    glViewport(0, 0, targetWidth, targetHeight);
    // With no depth test, commands cover each other purely in list order, so they must not be
    // regrouped by texture.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target's coverage holds: a half transparent quad over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(targetWidth),
                static_cast<float>(targetHeight));
    glUniform1f(program_.uniform("uScale"), scale);
    glUniform1i(program_.uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    const size_t indexCount = list.indices.size();
    for (const UiDrawCommand& cmd : list.commands) {
        // The sum is made in size_t so it cannot wrap in 32 bits; a command reaching past the
        // index buffer is dropped whole.
        if (cmd.indexCount == 0 || cmd.firstIndex + static_cast<size_t>(cmd.indexCount) > indexCount)
            continue;
        if (cmd.clip.empty()) continue;
        // Rounds outwards so partly covered edge pixels are kept: x 10.5, width 20 at scale 1.5
        // spans 15.75 to 45.75 and becomes 15 to 46. The scissor's origin is bottom left like the
        // list's, so y needs no flip.
        int x0 = static_cast<int>(std::floor(cmd.clip.x * scale)),
            y0 = static_cast<int>(std::floor(cmd.clip.y * scale));
        int x1 = static_cast<int>(std::ceil((cmd.clip.x + cmd.clip.width) * scale));
        int y1 = static_cast<int>(std::ceil((cmd.clip.y + cmd.clip.height) * scale));
        x0 = std::clamp(x0, 0, targetWidth), x1 = std::clamp(x1, 0, targetWidth);
        y0 = std::clamp(y0, 0, targetHeight), y1 = std::clamp(y1, 0, targetHeight);
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        // Looked up for each command, after which the result is bound, because get() may itself
        // bind another texture to upload it.
        glBindTexture(GL_TEXTURE_2D, textures.get(cmd.texture.get()));
        // With an index buffer bound, the pointer argument is a byte offset: firstIndex 12 becomes
        // 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.uiQuads += static_cast<int>(cmd.indexCount / 6);
    }
    // Depth writes must come back on, since the mask also blocks depth clears. Depth testing and
    // culling stay off, so a later pass that needs them has to enable them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Goes through draw() itself, so the states cannot drift apart from those of a real frame. It also
// fills the cache with these textures; the counts land in a throwaway RenderStats. No textures
// means an empty list and no draw.
void UiRenderer::warmUp(const std::vector<std::shared_ptr<const Texture>>& textures, TextureCache& cache) {
    UiDrawList list;
    const Vec2 pos[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& texture : textures) {
        list.setState(texture, UiRect{0, 0, 1, 1});
        list.addQuad(pos, uv, 0xffffffffu);
    }
    RenderStats stats;
    draw(list, 1, 1, 1, cache, stats);
}

}  // namespace mischief
