#include "screen_sampler.hpp"

#include "portal_color_picker.hpp"

#include <gtk/gtk.h>
#include <memory>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace ulo::platform::gtk {
namespace {

// The pick that is open: an invisible window holding the pointer and keyboard grab.
struct Sampler {
    GtkWidget* invisible = nullptr;
    std::function<void(ScreenPick)> done;
};

std::unique_ptr<Sampler> open_sampler;

ScreenPick pixel_at(int x, int y) {
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, x, y, 1, 1);
    if (pixbuf == nullptr)
        return std::unexpected("the screen could not be read at the picked point");
    const guchar* pixel = gdk_pixbuf_read_pixels(pixbuf);
    const ScreenColor color{pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0};
    g_object_unref(pixbuf);
    return color;
}

// Ends the open pick with its answer. The grab is released before the answer is given.
void finish(ScreenPick answer) {
    std::unique_ptr<Sampler> sampler = std::move(open_sampler);
    if (!sampler)
        return;
    gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
    gtk_widget_destroy(sampler->invisible);
    sampler->done(answer);
}

gboolean on_button(GtkWidget*, GdkEventButton* event, gpointer) {
    if (event->button == GDK_BUTTON_PRIMARY)
        finish(pixel_at(static_cast<int>(event->x_root), static_cast<int>(event->y_root)));
    else
        finish(std::optional<ScreenColor>());
    return TRUE;
}

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer) {
    if (event->keyval == GDK_KEY_Escape)
        finish(std::optional<ScreenColor>());
    return TRUE;
}

void on_grab_broken(GtkWidget*, GdkEvent*, gpointer) {
    finish(std::optional<ScreenColor>());
}

// The X server lets a client hold the pointer and read the screen: the pick happens here.
void pick_on_x11(std::function<void(ScreenPick)> done) {
    finish(std::optional<ScreenColor>());
    auto sampler = std::make_unique<Sampler>();
    sampler->done = std::move(done);
    sampler->invisible = gtk_invisible_new();
    gtk_widget_add_events(sampler->invisible, GDK_BUTTON_PRESS_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(sampler->invisible, "button-press-event", G_CALLBACK(&on_button), nullptr);
    g_signal_connect(sampler->invisible, "key-press-event", G_CALLBACK(&on_key), nullptr);
    g_signal_connect(sampler->invisible, "grab-broken-event", G_CALLBACK(&on_grab_broken), nullptr);
    gtk_widget_show(sampler->invisible);

    GdkDisplay* display = gdk_display_get_default();
    GdkCursor* crosshair = gdk_cursor_new_from_name(display, "crosshair");
    const GdkGrabStatus status =
        gdk_seat_grab(gdk_display_get_default_seat(display), gtk_widget_get_window(sampler->invisible),
                      GDK_SEAT_CAPABILITY_ALL, FALSE, crosshair, nullptr, nullptr, nullptr);
    if (crosshair != nullptr)
        g_object_unref(crosshair);
    open_sampler = std::move(sampler);
    // Without the grab the pick cannot see the pointer.
    if (status != GDK_GRAB_SUCCESS)
        finish(std::unexpected("the pointer could not be taken for the colour pick"));
}

} // namespace

void sample_screen_color(std::function<void(ScreenPick)> done) {
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
        pick_on_x11(std::move(done));
        return;
    }
#endif
    // Other desktops (Wayland) keep the screen from clients and pick through their portal.
    pick_color_through_portal(std::move(done));
}

} // namespace ulo::platform::gtk
