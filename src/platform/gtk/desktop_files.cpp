// Where the application's resource files are and how the desktop opens a file or an address.

#include "platform/platform.hpp"

#include <array>
#include <cerrno>
#include <climits>
#include <gio/gio.h>
#include <glib.h>
#include <unistd.h>

namespace ulo::platform {

std::expected<std::string, std::string> resource_folder() {
    // The resources are installed beside the executable.
    std::array<char, PATH_MAX> buffer{};
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return std::unexpected("cannot locate the application's executable: " +
                               std::string(g_strerror(errno)));
    std::string executable(buffer.data(), static_cast<std::size_t>(length));
    const auto slash = executable.find_last_of('/');
    return slash == 0 ? std::string("/") : executable.substr(0, slash);
}

std::expected<void, std::string> open_with_desktop(const std::string& path) {
    gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(path.c_str()), nullptr};
    GError* error = nullptr;
    // Without a request to keep the child, GLib reaps it; the opener is not waited for.
    if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error)) {
        std::string message = error->message;
        g_error_free(error);
        return std::unexpected(std::move(message));
    }
    return {};
}

std::expected<void, std::string> open_uri_with_desktop(const std::string& uri) {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
        std::string message = error->message;
        g_error_free(error);
        return std::unexpected(std::move(message));
    }
    return {};
}

} // namespace ulo::platform
