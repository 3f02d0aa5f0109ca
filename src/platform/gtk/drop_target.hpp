#pragma once

#include "platform/platform.hpp"

#include <gtk/gtk.h>

namespace ulo::platform::gtk {

// Takes files dragged from outside onto a widget away from the widget's own handling (the web view
// would otherwise open a dropped file as a page) and reports them as drag-and-drop events with the
// files' paths. Drags that start inside the application are left to the widget.
class DropTarget {
  public:
    DropTarget(GtkWidget* widget, std::function<void(const DragDropEvent&)> report);
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;
    ~DropTarget();

  private:
    static gboolean motion(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
    static void leave(GtkWidget*, GdkDragContext*, guint time, gpointer self);
    static gboolean drop(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
    static void data_received(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData*, guint info,
                              guint time, gpointer self);
    static gboolean deliver_leave(gpointer self);

    void emit(DragDropEvent::Kind kind);
    void reset();

    GtkWidget* widget_;
    std::function<void(const DragDropEvent&)> report_;
    bool inside_ = false;
    bool dropping_ = false;
    guint pending_leave_ = 0;
    std::vector<std::string> paths_;
    double x_ = 0;
    double y_ = 0;
    std::vector<gulong> handlers_;
};

} // namespace ulo::platform::gtk
