// Compiles Dear ImGui's SDL2 and OpenGL 3 backends (shipped by the Debian package as sources) into
// this library, with GL reached through libepoxy instead of the backend's own loader.
#include <epoxy/gl.h>

// glPolygonMode is desktop-only; on an OpenGL ES context the call is skipped instead of aborting.
static void mischiefPolygonMode(GLenum face, GLenum mode) {
    if (epoxy_is_desktop_gl()) epoxy_glPolygonMode(face, mode);
}
#undef glPolygonMode
#define glPolygonMode mischiefPolygonMode

#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_opengl3.cpp"
#include "/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_sdl.cpp"
