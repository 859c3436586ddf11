// Registration of the render folder's components and records, and installation of the renderer
// into an engine (the material loader always; the GL service only with a window).
#pragma once

#include <memory>

namespace mischief {

class Engine;
class TypeRegistry;
class Window;
class RenderService;

void registerRenderTypes(TypeRegistry& reg);
// Registers the asset loaders this folder owns ("material"); safe to call headless.
void installRenderAssets(Engine& engine);
// Adds the GL renderer drawing into `window`, which it keeps (after installRenderAssets and the UI
// service). Returns the service; throws std::runtime_error when the driver refuses a shader.
RenderService& installRender(Engine& engine, std::unique_ptr<Window> window);

}  // namespace mischief
