#include "pointer_target.hpp"

#include <array>

namespace ulo::platform::gtk {

void recheck_pointer_target(GtkWidget* view) {
    GdkWindow* surface = gtk_widget_get_window(view);
    if (surface == nullptr)
        return;
    GdkDisplay* display = gdk_window_get_display(surface);
    GdkSeat* seat = gdk_display_get_default_seat(display);
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr)
        return;
    double x = 0;
    double y = 0;
    // Only where the view itself is under the pointer: not over another window, nor a popup above it.
    if (gdk_device_get_window_at_position_double(pointer, &x, &y) != surface)
        return;
    GdkModifierType buttons_and_keys = static_cast<GdkModifierType>(0);
    gdk_window_get_device_position_double(surface, pointer, &x, &y, &buttons_and_keys);
    // A press hides the tooltip by itself, and a drag under way must see no move it did not make.
    constexpr int held_buttons =
        GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK;
    if ((buttons_and_keys & held_buttons) != 0)
        return;
    int root_x = 0;
    int root_y = 0;
    gdk_window_get_root_coords(surface, 0, 0, &root_x, &root_y);

    // The web view passes over a motion to where the pointer already was, so the pointer is moved
    // half a pixel aside and back: no whole pixel changes under it.
    for (const double aside : std::array{0.5, 0.0}) {
        GdkEvent* motion = gdk_event_new(GDK_MOTION_NOTIFY);
        motion->motion.window = GDK_WINDOW(g_object_ref(surface));
        motion->motion.time = gtk_get_current_event_time();
        motion->motion.x = x + aside;
        motion->motion.y = y;
        motion->motion.x_root = root_x + x + aside;
        motion->motion.y_root = root_y + y;
        motion->motion.state = buttons_and_keys;
        gdk_event_set_device(motion, pointer);
        gdk_event_set_source_device(motion, pointer);
        gdk_display_put_event(display, motion);
        gdk_event_free(motion);
    }
}

} // namespace ulo::platform::gtk
