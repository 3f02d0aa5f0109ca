/*
 * Moves a callable to the heap and hands it to GLib's default main context, which runs it once and
 * then frees it.
 */
#include "main_thread.hpp"

#include <glib.h>

namespace ulo::platform::gtk {
namespace {

gboolean run_task(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void delete_task(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

} // namespace

bool run_on_main(std::function<void()> task) {
    // Calling an empty std::function would throw std::bad_function_call inside GLib's C dispatch.
    if (!task)
        return false;
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_task,
                               new std::function<void()>(std::move(task)), delete_task);
    return true;
}

} // namespace ulo::platform::gtk
