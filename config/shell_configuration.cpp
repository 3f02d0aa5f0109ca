/*
 * Builds the application's fixed configuration and holds the parsers that check its texts. The
 * version, the development address and the window label are checked as the configuration is filled
 * in, and the first that fails ends the build with an error text, so a caller gets a complete
 * configuration or none. The parsers signal malformed text with an empty optional. The result
 * keeps a pointer and a span into the asset table, which must therefore outlive it.
 */
#include "shell_configuration.hpp"

#include <algorithm>
#include <charconv>

namespace ulo {
namespace {

std::optional<std::uint64_t> parse_number(std::string_view text) {
    // No leading zeros in a semantic version's numbers.
    if (text.empty() || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end check is what
    // refuses "12a"; the error check refuses numbers beyond 64 bits.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool identifiers_ok(std::string_view text) {
    if (text.empty())
        return false;
    std::size_t start = 0;
    // The bound includes text.size() so that a trailing dot is caught: in "rc." the second round
    // starts at 3, finds an empty part and fails. For "rc.1" start ends at 5, past the size of 4.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || !std::ranges::all_of(part, [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
            }))
            return false;
        start = end + 1;
    }
    return true;
}

// The page's policy: its own code and styles, inline styles, fonts and pictures from data
// and blob addresses, nothing from anywhere else.
constexpr std::string_view page_policy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "font-src 'self' data:; img-src 'self' data: blob:; connect-src 'self'; "
    "worker-src 'self' blob:; frame-src 'none'; object-src 'none'; "
    "base-uri 'none'; form-action 'none'";

} // namespace

std::optional<SemanticVersion> parse_semantic_version(std::string_view text) {
    SemanticVersion version;
    // The build part is cut off first because it may itself contain a dash. "1.2.3-rc.1+a-b" gives
    // build "a-b", then pre-release "rc.1", and leaves "1.2.3" for the numbers.
    if (const auto plus = text.find('+'); plus != std::string_view::npos) {
        version.build = text.substr(plus + 1);
        if (!identifiers_ok(version.build))
            return std::nullopt;
        text = text.substr(0, plus);
    }
    if (const auto dash = text.find('-'); dash != std::string_view::npos) {
        version.pre_release = text.substr(dash + 1);
        if (!identifiers_ok(version.pre_release))
            return std::nullopt;
        text = text.substr(0, dash);
    }
    const auto first = text.find('.');
    // Without a first dot the search is skipped, since npos + 1 would wrap to 0 and start again
    // from the front.
    const auto second = first == std::string_view::npos ? first : text.find('.', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto major = parse_number(text.substr(0, first));
    const auto minor = parse_number(text.substr(first + 1, second - first - 1));
    const auto patch = parse_number(text.substr(second + 1));
    if (!major || !minor || !patch)
        return std::nullopt;
    version.major = *major;
    version.minor = *minor;
    version.patch = *patch;
    return version;
}

std::optional<DevelopmentServer> parse_development_url(std::string_view text) {
    const auto scheme_end = text.find("://");
    if (scheme_end == std::string_view::npos || scheme_end == 0)
        return std::nullopt;
    DevelopmentServer server;
    server.scheme = text.substr(0, scheme_end);
    if (server.scheme != "http" && server.scheme != "https")
        return std::nullopt;
    std::string_view rest = text.substr(scheme_end + 3);
    const auto path_start = rest.find('/');
    server.path = path_start == std::string_view::npos ? "/" : std::string(rest.substr(path_start));
    std::string_view authority = rest.substr(0, path_start);
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        // Wider than the 16-bit port, so that 65536 is seen as too large before the cast could
        // wrap it to 0. An empty port, as in "localhost:", fails in from_chars.
        unsigned value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (error != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535)
            return std::nullopt;
        server.port = static_cast<std::uint16_t>(value);
        authority = authority.substr(0, colon);
    } else {
        server.port = server.scheme == "https" ? 443 : 80;
    }
    // Checked after the port is cut off, so ":80" is refused as well.
    if (authority.empty())
        return std::nullopt;
    server.host = authority;
    return server;
}

bool is_window_label(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
               c == '/' || c == ':' || c == '_';
    });
}

// Returns the first window with the label, or null. The pointer leads into the windows vector and
// is valid only until that vector changes or is destroyed.
const WindowDefinition* ShellConfiguration::window(std::string_view label) const {
    const auto it = std::ranges::find(windows, label, &WindowDefinition::label);
    return it == windows.end() ? nullptr : &*it;
}

std::expected<ShellConfiguration, std::string> buildShellConfiguration(const EmbeddedAssetTable& assets) {
    ShellConfiguration config;

    const auto version = parse_semantic_version(app_version);
    if (!version)
        return std::unexpected("invalid version " + std::string(app_version));
    // The version is kept both as text and parsed; both come from app_version, so they cannot
    // differ.
    config.identity = Identity{
        .product_name = "Ulo Editor",
        .version = std::string(app_version),
        .identifier = "com.velko.uloeditor",
        .package_name = "Ulo Editor",
        .package_version = *version,
    };

    config.interface_folder = "../dist";
    constexpr std::string_view development_url = "http://localhost:5173/";
    const auto server = parse_development_url(development_url);
    if (!server)
        return std::unexpected("invalid development address " + std::string(development_url));
    config.development_server = *server;

    // Settings not assigned here keep the defaults of WindowDefinition, among them visible =
    // false.
    WindowDefinition main;
    main.label = std::string(main_window_label);
    if (!is_window_label(main.label))
        return std::unexpected("invalid window label " + main.label);
    main.start_page = "index.html";
    main.batch_page = "batch.html";
    main.title = "Ulo Editor - Pixel Editor";
    main.width = 800;
    main.height = 600;
    config.windows.push_back(std::move(main));

    config.package_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                            "icons/icon.ico"};
    // A view of the table's icon bytes, not a copy.
    config.default_window_icon_rgba = assets.window_icon;

    // This build is not tied to an update server or a signing key of ours: the updater finds no
    // feed and installs nothing.
    config.updater = UpdateFeed{};

    config.security.content_security_policy = std::string(page_policy);
    config.security.asset_protocol = false;
    // Must be the label given to the window above: the grants name their window by it, and under
    // another label they would not apply to this one.
    config.granted = granted_services(main_window_label);
    config.assets = &assets;
    return config;
}

} // namespace ulo
