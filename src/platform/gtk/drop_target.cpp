/*
 * Turns a widget's four drag signals into enter, over, leave and drop reports. The first `motion`
 * requests the URI list, `data_received` stores the paths and reports enter, and later motions
 * report over. `drop` requests the list again, and its arrival reports the drop and ends the drag.
 * A leave waits in an idle callback until it is known whether a drop follows; `inside_`,
 * `dropping_` and `pending_leave_` carry that state between the signals.
 */
#include "drop_target.hpp"

namespace ulo::platform::gtk {
namespace {

GdkAtom uri_list() {
    return gdk_atom_intern_static_string("text/uri-list");
}

// Files dragged in from another program.
bool outside_files(GdkDragContext* context) {
    if (gtk_drag_get_source_widget(context) != nullptr)
        return false;
    for (GList* target = gdk_drag_context_list_targets(context); target != nullptr; target = target->next)
        if (GDK_POINTER_TO_ATOM(target->data) == uri_list())
            return true;
    return false;
}

std::vector<std::string> local_paths(GtkSelectionData* data) {
    std::vector<std::string> paths;
    gchar** uris = gtk_selection_data_get_uris(data);
    for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
        gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
        if (path != nullptr) {
            paths.emplace_back(path);
            g_free(path);
        }
    }
    g_strfreev(uris);
    return paths;
}

} // namespace

DropTarget::DropTarget(GtkWidget* widget, std::function<void(const DragDropEvent&)> report)
    : widget_(widget), report_(std::move(report)) {
    // The signals keep a raw `this`, so the object has to stay at its address until the destructor
    // disconnects these ids.
    handlers_ = {
        g_signal_connect(widget, "drag-motion", G_CALLBACK(&DropTarget::motion), this),
        g_signal_connect(widget, "drag-leave", G_CALLBACK(&DropTarget::leave), this),
        g_signal_connect(widget, "drag-drop", G_CALLBACK(&DropTarget::drop), this),
        g_signal_connect(widget, "drag-data-received", G_CALLBACK(&DropTarget::data_received), this),
    };
}

DropTarget::~DropTarget() {
    // The idle callback holds a raw pointer to this object and must not run after it is gone.
    if (pending_leave_ != 0)
        g_source_remove(pending_leave_);
    if (widget_ != nullptr && GTK_IS_WIDGET(widget_))
        for (const gulong handler : handlers_)
            g_signal_handler_disconnect(widget_, handler);
}

void DropTarget::emit(DragDropEvent::Kind kind) {
    if (report_)
        report_(DragDropEvent{kind, paths_, x_, y_});
}

void DropTarget::reset() {
    inside_ = false;
    dropping_ = false;
    paths_.clear();
}

gboolean DropTarget::motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                            gpointer self) {
    auto* target = static_cast<DropTarget*>(self);
    if (!outside_files(context))
        return FALSE;
    target->x_ = x;
    target->y_ = y;
    if (target->pending_leave_ != 0) {
        // Left and came straight back: one drag goes on.
        g_source_remove(target->pending_leave_);
        target->pending_leave_ = 0;
    }
    if (!target->inside_) {
        // The paths arrive with the data; "enter" is reported then.
        target->inside_ = true;
        gtk_drag_get_data(widget, context, uri_list(), time);
    } else {
        target->emit(DragDropEvent::Kind::over);
    }
    // The source is told on every motion that a drop here would copy; without a status it would
    // not be offered the drop.
    gdk_drag_status(context, GDK_ACTION_COPY, time);
    return TRUE;
}

void DropTarget::leave(GtkWidget* widget, GdkDragContext* context, guint, gpointer self) {
    auto* target = static_cast<DropTarget*>(self);
    if (!target->inside_ || !outside_files(context))
        return;
    // Keeps the widget's own handling from seeing the end of a drag it was never shown.
    g_signal_stop_emission_by_name(widget, "drag-leave");
    // The toolkit also reports a leave just before a drop; wait a turn to tell the two apart.
    if (target->pending_leave_ == 0)
        target->pending_leave_ = g_idle_add(&DropTarget::deliver_leave, target);
}

gboolean DropTarget::deliver_leave(gpointer self) {
    auto* target = static_cast<DropTarget*>(self);
    target->pending_leave_ = 0;
    // If `drop` ran in between, the leave was only its forerunner: nothing is reported and the
    // state stays for `data_received`. Otherwise the report goes out before `reset` clears the
    // paths it carries.
    if (!target->dropping_) {
        target->emit(DragDropEvent::Kind::leave);
        target->reset();
    }
    return G_SOURCE_REMOVE;
}

gboolean DropTarget::drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                          gpointer self) {
    auto* target = static_cast<DropTarget*>(self);
    if (!outside_files(context))
        return FALSE;
    // Set before the request, since `data_received` tells a drop's data from an entry's by this
    // flag alone.
    target->dropping_ = true;
    target->x_ = x;
    target->y_ = y;
    gtk_drag_get_data(widget, context, uri_list(), time);
    return TRUE;
}

void DropTarget::data_received(GtkWidget* widget, GdkDragContext* context, gint, gint, GtkSelectionData* data,
                               guint, guint time, gpointer self) {
    auto* target = static_cast<DropTarget*>(self);
    // Data that was not asked for here, or that arrives after the leave was delivered, goes on to
    // the widget.
    if (!target->inside_ && !target->dropping_)
        return;
    if (!outside_files(context))
        return;
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    target->paths_ = local_paths(data);
    if (target->dropping_) {
        // Left in place, the idle callback would find `dropping_` cleared by `reset` and report a
        // leave after the drop.
        if (target->pending_leave_ != 0) {
            g_source_remove(target->pending_leave_);
            target->pending_leave_ = 0;
        }
        target->emit(DragDropEvent::Kind::drop);
        // Success, but without asking the source to delete its files, since the drop is a copy.
        gtk_drag_finish(context, TRUE, FALSE, time);
        target->reset();
    } else {
        target->emit(DragDropEvent::Kind::enter);
    }
}

} // namespace ulo::platform::gtk
