#pragma once

#include "embedded_asset_table.hpp"
#include "granted_services.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ulo {

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre_release;
    std::string build;
};

std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

struct Identity {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::string package_name;
    SemanticVersion package_version;
};

// The one window of the application. It is created hidden; start-up decides when it shows.
struct WindowDefinition {
    std::string label;
    std::string start_page;
    // The page a batch run loads instead: the exports only, without the editor's interface.
    std::string batch_page;
    std::string title;
    int width = 0;
    int height = 0;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    bool visible = false;
    bool transparent = true;
    bool decorations = true;
    bool shadow = true;
    bool fullscreen = false;
    bool maximized = false;
    bool focus = true;
    bool always_on_top = false;
    bool always_on_bottom = false;
    bool visible_on_all_workspaces = false;
    bool content_protected = false;
    bool skip_taskbar = false;
    bool accept_first_mouse = false;
    // Dropped files are reported to the interface as paths instead of opening in the web view.
    bool shell_handles_drops = true;
    bool incognito = false;
    bool zoom_hotkeys = false;
    bool javascript = true;
};

struct UpdateFeed {
    std::vector<std::string> endpoints;
    std::string public_key;
};

struct SecuritySettings {
    // Sent with every page the web view loads from the asset table.
    std::string content_security_policy;
    // Serving arbitrary local files to the page by address.
    bool asset_protocol = false;
};

struct DevelopmentServer {
    std::string scheme;
    std::string host;
    std::uint16_t port = 0;
    std::string path;
};

std::optional<DevelopmentServer> parse_development_url(std::string_view text);

// A window label pattern: letters, digits and "-", "/", ":", "_".
bool is_window_label(std::string_view text);

struct ShellConfiguration {
    Identity identity;
    std::string interface_folder;
    DevelopmentServer development_server;
    std::vector<WindowDefinition> windows;
    std::vector<std::string> package_icons;
    std::span<const std::uint8_t> default_window_icon_rgba; // 32 x 32, 8 bits per channel
    int default_window_icon_size = 32;
    UpdateFeed updater;
    SecuritySettings security;
    GrantedServices granted;
    const EmbeddedAssetTable* assets = nullptr;

    const WindowDefinition* window(std::string_view label) const;
};

inline constexpr std::string_view app_version = "0.19.0";
inline constexpr std::string_view main_window_label = "main";

// The fixed configuration; every value is compiled in. It fails only when one of its own fixed
// texts does not parse, which a correct build never sees.
std::expected<ShellConfiguration, std::string> buildShellConfiguration(const EmbeddedAssetTable& assets);

} // namespace ulo
