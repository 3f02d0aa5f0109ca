/*
 * Runs the portal colour picker against a real D-Bus daemon with a fake portal on it, so no
 * desktop is needed. PrivateBus starts the daemon, FakePortal takes the portal's name on it, and
 * pick_on starts a pick and turns the main context until an answer comes. That same loop, on the
 * same thread, also serves the fake portal's calls. The bus has to outlive the portals. An answer
 * is an error, an empty value for a cancelled pick, or a colour.
 */
#include "platform/gtk/portal_color_picker.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <string>

namespace ulo::platform::gtk {
namespace {

// A message bus of the test's own, started with dbus-daemon and ended with the test.
class PrivateBus {
  public:
    PrivateBus() {
        // --fork sends the daemon to the background, so pclose can return while the bus keeps
        // running. The reads below expect the address on the first line and the process id on the
        // second.
        FILE* started = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (started == nullptr)
            return;
        char line[512] = {};
        if (std::fgets(line, sizeof line, started) != nullptr)
            address_ = std::string(line, std::strcspn(line, "\n"));
        if (std::fgets(line, sizeof line, started) != nullptr)
            pid_ = std::atoi(line);
        ::pclose(started);
    }
    ~PrivateBus() {
        // A pid of 0 means no daemon was started; kill with 0 would signal the test's own process
        // group.
        if (pid_ > 0)
            ::kill(pid_, SIGTERM);
    }
    const std::string& address() const { return address_; }

  private:
    std::string address_;
    int pid_ = 0;
};

// The desktop portal's stand-in: it owns the portal's name and answers every PickColor on the
// request object the caller's token names, with `response` and, for a pick, a mid grey.
class FakePortal {
  public:
    FakePortal(const std::string& address, guint32 response) : response_(response) {
        bus_ = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
            "<node><interface name='org.freedesktop.portal.Screenshot'><method name='PickColor'>"
            "<arg type='s' direction='in'/><arg type='a{sv}' direction='in'/><arg type='o' direction='out'/>"
            "</method></interface></node>",
            nullptr);
        static const GDBusInterfaceVTable vtable{&FakePortal::on_call, nullptr, nullptr, {}};
        // Registered before the name is requested, so whoever finds the name also finds the
        // object. GLib keeps its own reference to the interface description, which is why the node
        // can be released below.
        g_dbus_connection_register_object(bus_, "/org/freedesktop/portal/desktop", node->interfaces[0],
                                          &vtable, this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        GVariant* owned = g_dbus_connection_call_sync(
            bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
            nullptr, nullptr);
        if (owned != nullptr)
            g_variant_unref(owned);
    }
    ~FakePortal() { g_object_unref(bus_); }

  private:
    static void on_call(GDBusConnection* bus, const gchar* sender, const gchar*, const gchar*, const gchar*,
                        GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        const auto* portal = static_cast<FakePortal*>(data);
        GVariant* options = nullptr;
        const gchar* parent = nullptr;
        g_variant_get(parameters, "(&s@a{sv})", &parent, &options);
        const gchar* token = nullptr;
        g_variant_lookup(options, "handle_token", "&s", &token);
        // Request paths use the caller's unique name without its colon and with dots made
        // underscores: ":1.42" becomes "1_42".
        std::string caller = sender + 1;
        for (char& c : caller)
            if (c == '.')
                c = '_';
        // token points into options, so the path is put together before options is released.
        const std::string path = "/org/freedesktop/portal/desktop/request/" + caller + "/" + token;
        g_variant_unref(options);
        // The reply goes out before the signal on the same connection, so the caller learns the
        // request path first.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));

        GVariantBuilder results;
        g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
        // Response 0 means success and carries the colour; with other values the results stay
        // empty.
        if (portal->response_ == 0)
            g_variant_builder_add(&results, "{sv}", "color", g_variant_new("(ddd)", 0.5, 0.5, 0.5));
        g_dbus_connection_emit_signal(bus, sender, path.c_str(), "org.freedesktop.portal.Request", "Response",
                                      g_variant_new("(ua{sv})", portal->response_, &results), nullptr);
    }

    GDBusConnection* bus_ = nullptr;
    guint32 response_;
};

// Runs the thread's main context until the pick answers; a guard ends a pick that never does.
ScreenPick pick_on(const std::string& address) {
    std::optional<ScreenPick> answer;
    pick_color_through_portal([&answer](ScreenPick pick) { answer = std::move(pick); }, address);
    bool gave_up = false;
    const guint guard = g_timeout_add_seconds(
        30, [](gpointer flag) { return *static_cast<bool*>(flag) = true, G_SOURCE_REMOVE; }, &gave_up);
    // Each turn blocks until a source is ready; the guard timer makes sure there is one even if
    // the portal stays silent.
    while (!answer && !gave_up)
        g_main_context_iteration(nullptr, TRUE);
    // A guard that has fired removed itself, so it is removed here only when it is still pending.
    if (!gave_up)
        g_source_remove(guard);
    return answer.value_or(std::unexpected("the pick never answered"));
}

TEST(PortalColorPicker, APickCancelAndMissingPortalEachAnswerOnce) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";

    // No one owns the portal's name yet, so the pick has to end in an error.
    const ScreenPick missing = pick_on(bus.address());
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().starts_with("the desktop offers no screen colour picker: "))
        << missing.error();

    {
        FakePortal portal(bus.address(), 0);
        const ScreenPick picked = pick_on(bus.address());
        ASSERT_TRUE(picked.has_value()) << picked.error();
        ASSERT_TRUE(picked->has_value());
        EXPECT_DOUBLE_EQ((*picked)->red, 0.5);
        EXPECT_DOUBLE_EQ((*picked)->green, 0.5);
        EXPECT_DOUBLE_EQ((*picked)->blue, 0.5);
    }
    {
        FakePortal portal(bus.address(), 1);
        const ScreenPick cancelled = pick_on(bus.address());
        ASSERT_TRUE(cancelled.has_value()) << cancelled.error();
        EXPECT_FALSE(cancelled->has_value());
    }
}

TEST(PortalColorPicker, ABusThatCannotBeReachedSaysSo) {
    const ScreenPick answer = pick_on("unix:path=/nonexistent/ulo-test-bus");
    ASSERT_FALSE(answer.has_value());
    EXPECT_TRUE(answer.error().starts_with("the desktop offers no screen colour picker (no session bus): "))
        << answer.error();
}

} // namespace
} // namespace ulo::platform::gtk
