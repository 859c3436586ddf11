// Registration of the render folder's components and records, and installation of the renderer
// into an engine (the material loader always; the GL service only with a window).
#pragma once

namespace mischief {

class Engine;
class TypeRegistry;
class Window;
class RenderService;

void registerRenderTypes(TypeRegistry& reg);
// Registers the asset loaders this folder owns ("material"); safe to call headless.
void installRenderAssets(Engine& engine);
// Adds the GL renderer drawing into `window` (after installRenderAssets). Returns the service.
RenderService& installRender(Engine& engine, Window& window);

}  // namespace mischief
