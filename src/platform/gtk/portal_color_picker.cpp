#include "portal_color_picker.hpp"

#include <algorithm>
#include <gio/gio.h>
#include <memory>

namespace ulo::platform::gtk {
namespace {

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
// The portal may take its time to start; the user's choosing comes after this call has returned.
constexpr int call_timeout_ms = 10'000;

// One pick in flight: the answer is given once, and the bus and the signal subscription are let
// go when the last callback holding the pick is done with it.
struct PortalPick {
    std::function<void(ScreenPick)> done;
    GDBusConnection* bus = nullptr;
    // The bus is one the caller named, not the session bus.
    bool named_bus = false;
    guint subscription = 0;
    // The request object whose answer the subscription waits for.
    std::string request_path;
    bool answered = false;

    ~PortalPick() {
        if (bus == nullptr)
            return;
        if (subscription != 0)
            g_dbus_connection_signal_unsubscribe(bus, subscription);
        g_object_unref(bus);
    }

    void answer(ScreenPick pick) {
        if (answered)
            return;
        answered = true;
        if (bus != nullptr && subscription != 0) {
            g_dbus_connection_signal_unsubscribe(bus, subscription);
            subscription = 0;
        }
        done(std::move(pick));
    }
};

using PickRef = std::shared_ptr<PortalPick>;

// A GLib callback's hold on the pick, given back by `release`.
gpointer hold(const PickRef& pick) {
    return new PickRef(pick);
}
PickRef release(gpointer data) {
    std::unique_ptr<PickRef> box(static_cast<PickRef*>(data));
    return *box;
}
void drop_hold(gpointer data) {
    delete static_cast<PickRef*>(data);
}

std::string message_of(GError* error) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

void on_response(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                 GVariant* parameters, gpointer data) {
    // A copy: answering lets go of the subscription that owns `data`.
    const PickRef pick = *static_cast<PickRef*>(data);
    guint32 response = 2;
    GVariant* results = nullptr;
    g_variant_get(parameters, "(u@a{sv})", &response, &results);
    double red = 0;
    double green = 0;
    double blue = 0;
    const bool has_color =
        results != nullptr && g_variant_lookup(results, "color", "(ddd)", &red, &green, &blue);
    if (results != nullptr)
        g_variant_unref(results);
    // 0 is a pick, 1 the user's cancel; anything else means the portal gave up.
    if (response == 1)
        pick->answer(std::optional<ScreenColor>());
    else if (response != 0)
        pick->answer(std::unexpected("the desktop's colour picker failed"));
    else if (!has_color)
        pick->answer(std::unexpected("the desktop's colour picker answered no colour"));
    else
        pick->answer(ScreenColor{red, green, blue});
}

void subscribe(const PickRef& pick, const std::string& request_path) {
    if (pick->subscription != 0)
        g_dbus_connection_signal_unsubscribe(pick->bus, pick->subscription);
    pick->request_path = request_path;
    pick->subscription = g_dbus_connection_signal_subscribe(
        pick->bus, portal_name, "org.freedesktop.portal.Request", "Response", request_path.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &on_response, hold(pick), &drop_hold);
}

void on_called(GObject* source, GAsyncResult* result, gpointer data) {
    PickRef pick = release(data);
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply == nullptr) {
        pick->answer(std::unexpected("the desktop offers no screen colour picker: " + message_of(error)));
        return;
    }
    // Older portals name the request themselves; its answer is then awaited there.
    const gchar* handle = nullptr;
    g_variant_get(reply, "(&o)", &handle);
    if (!pick->answered && handle != nullptr && pick->request_path != handle)
        subscribe(pick, handle);
    g_variant_unref(reply);
}

void ask_portal(const PickRef& pick) {
    static int serial = 0;
    const std::string token = "ulo_pick_" + std::to_string(++serial);
    // The portal answers on a request object named after the caller's bus name and the token.
    std::string sender = g_dbus_connection_get_unique_name(pick->bus) != nullptr
                             ? g_dbus_connection_get_unique_name(pick->bus) + 1
                             : "";
    std::ranges::replace(sender, '.', '_');
    subscribe(pick, std::string(portal_path) + "/request/" + sender + "/" + token);

    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_dbus_connection_call(pick->bus, portal_name, portal_path, "org.freedesktop.portal.Screenshot",
                           "PickColor", g_variant_new("(sa{sv})", "", &options), G_VARIANT_TYPE("(o)"),
                           G_DBUS_CALL_FLAGS_NONE, call_timeout_ms, nullptr, &on_called, hold(pick));
}

void on_bus(GObject*, GAsyncResult* result, gpointer data) {
    PickRef pick = release(data);
    GError* error = nullptr;
    GDBusConnection* bus = pick->named_bus ? g_dbus_connection_new_for_address_finish(result, &error)
                                           : g_bus_get_finish(result, &error);
    if (bus == nullptr) {
        pick->answer(std::unexpected("the desktop offers no screen colour picker (no session bus): " +
                                     message_of(error)));
        return;
    }
    pick->bus = bus;
    ask_portal(pick);
}

} // namespace

void pick_color_through_portal(std::function<void(ScreenPick)> done, const std::string& bus_address) {
    auto pick = std::make_shared<PortalPick>();
    pick->done = std::move(done);
    if (bus_address.empty()) {
        g_bus_get(G_BUS_TYPE_SESSION, nullptr, &on_bus, hold(pick));
        return;
    }
    pick->named_bus = true;
    g_dbus_connection_new_for_address(
        bus_address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &on_bus, hold(pick));
}

} // namespace ulo::platform::gtk
