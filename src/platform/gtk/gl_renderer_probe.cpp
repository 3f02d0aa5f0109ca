/*
 * Finds the GL renderer's name by going through EGL in stages, the cheap checks first: a render
 * node, the EGL library, the display, and last a throwaway context that can be asked. A stage that
 * fails ends the probe without a name. `renderer_of` destroys the surface and context it made, and
 * `display_gl_renderer` terminates the display it initialised.
 */
#include "gl_renderer_probe.hpp"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <filesystem>
#include <string_view>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

namespace ulo::platform::gtk {
namespace {

// A GPU driver needs a render node; without one only a software rasterizer can answer, and asking
// EGL is not worth its start-up cost.
bool has_render_node() {
    // With an error code, a missing "/dev/dri" yields an empty range instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD"))
            return true;
    return false;
}

bool has_word(const char* list, std::string_view word) {
    if (list == nullptr)
        return false;
    const std::string_view words(list);
    // Matches whole words only: looking for "ab" in "abc ab", the hit at 0 is followed by 'c' and
    // passed over, and the one at 4 ends the list and counts.
    for (std::size_t at = words.find(word); at != std::string_view::npos; at = words.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || words[at - 1] == ' ') && (end == words.size() || words[end] == ' '))
            return true;
    }
    return false;
}

// The EGL display of the window system GDK talks to, the one the web view's own EGL use starts from.
EGLDisplay egl_display_of(GdkDisplay* display) {
    // Without a display this asks for the client extensions; an EGL that does not support the
    // query returns null, which `has_word` treats as an empty list.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (has_word(client, "EGL_EXT_platform_base")) {
#ifdef GDK_WINDOWING_X11
        if (GDK_IS_X11_DISPLAY(display) && has_word(client, "EGL_EXT_platform_x11"))
            return eglGetPlatformDisplayEXT(EGL_PLATFORM_X11_EXT, gdk_x11_display_get_xdisplay(display),
                                            nullptr);
#endif
#ifdef GDK_WINDOWING_WAYLAND
        if (GDK_IS_WAYLAND_DISPLAY(display) && has_word(client, "EGL_EXT_platform_wayland"))
            return eglGetPlatformDisplayEXT(EGL_PLATFORM_WAYLAND_EXT,
                                            gdk_wayland_display_get_wl_display(display), nullptr);
#endif
    }
    // Reached when the platform extensions are lacking or GDK uses another window system.
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// Makes a tiny GLES context current on `display` and reads its renderer's name.
std::optional<std::string> renderer_of(EGLDisplay display) {
    const EGLint config_wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The API is bound first because `eglCreateContext` makes a context for the bound one.
    // `eglChooseConfig` can succeed with no match, hence the check of the count.
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, config_wanted, &config, 1, &configs) ||
        configs < 1)
        return std::nullopt;
    const EGLint surface_size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    // An off-screen surface of one pixel is enough to make the context current without a window.
    EGLSurface surface = eglCreatePbufferSurface(display, config, surface_size);
    const EGLint context_version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_version);
    std::optional<std::string> renderer;
    if (surface != EGL_NO_SURFACE && context != EGL_NO_CONTEXT &&
        eglMakeCurrent(display, surface, surface, context)) {
        // The name belongs to the driver, so it is copied while the context is still current.
        if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
            renderer = name;
        // Released before destruction, because EGL puts off destroying a context or surface that
        // is still current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (context != EGL_NO_CONTEXT)
        eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE)
        eglDestroySurface(display, surface);
    return renderer;
}

} // namespace

std::optional<std::string> display_gl_renderer(GdkDisplay* display) {
    // epoxy is asked whether EGL can be loaded before the first EGL call is made.
    if (!has_render_node() || !epoxy_has_egl())
        return std::nullopt;
    EGLDisplay egl = egl_display_of(display);
    if (egl == EGL_NO_DISPLAY || !eglInitialize(egl, nullptr, nullptr))
        return std::nullopt;
    std::optional<std::string> renderer = renderer_of(egl);
    eglTerminate(egl);
    return renderer;
}

} // namespace ulo::platform::gtk
