// The plain reference the start-up and idle-window benchmarks set the editor beside: a GTK window
// of the editor's first size holding a WebKitGTK web view with its own web context, as the editor
// makes its own, that shows an empty page and nothing else. The benchmarks compile it with g++ and
// pkg-config (blankWebView.ts).
//
// It prints "loaded" once the page has loaded. Without arguments it shows its window and runs until
// it is ended by a signal; with "--once" it ends as soon as the page has loaded, and with "--hidden"
// its window never shows, as a batch run's.
#include <cstdio>
#include <cstring>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

bool once = false;

void load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_FINISHED)
        return;
    std::puts("loaded");
    std::fflush(stdout);
    if (once)
        gtk_main_quit();
}

} // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) {
        std::fputs("cannot open the display\n", stderr);
        return 1;
    }
    bool hidden = false;
    for (int i = 1; i < argc; ++i) {
        once = once || std::strcmp(argv[i], "--once") == 0;
        hidden = hidden || std::strcmp(argv[i], "--hidden") == 0;
    }
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
    webkit_settings_set_enable_javascript(webkit_web_view_get_settings(view), TRUE);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    g_signal_connect(view, "load-changed", G_CALLBACK(&load_changed), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(&gtk_main_quit), nullptr);
    if (hidden)
        gtk_widget_show(GTK_WIDGET(view));
    else
        gtk_widget_show_all(window);
    webkit_web_view_load_html(view, "<!doctype html><html><body></body></html>", "about:blank");
    gtk_main();
    g_object_unref(context);
    return 0;
}
