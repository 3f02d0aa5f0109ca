/*
 * Translates the fixed configuration into what the platform needs to open the main window and to
 * serve its files. Identity and window settings are copied over, while interface files are looked
 * up on demand through a callback.
 */
#include "application_description.hpp"

namespace ulo {

std::expected<platform::ApplicationDescription, std::string>
application_description(const ShellConfiguration& config, PageRole role) {
    const WindowDefinition* window = config.window(main_window_label);
    if (window == nullptr || config.assets == nullptr)
        return std::unexpected("the configuration has no window \"main\" or no interface files");

    platform::ApplicationDescription description;
    description.application_id = config.identity.identifier;
    description.product_name = config.identity.product_name;
    description.version = config.identity.version;
    description.start_page = role == PageRole::batch ? window->batch_page : window->start_page;
    description.window = platform::WindowDescription{
        .label = window->label,
        .title = window->title,
        .width = window->width,
        .height = window->height,
        .resizable = window->resizable,
        .transparent = window->transparent,
        .decorations = window->decorations,
        .javascript = window->javascript,
        .zoom_hotkeys = window->zoom_hotkeys,
        .icon_rgba = config.default_window_icon_rgba,
        .icon_size = config.default_window_icon_size,
    };
    // The table pointer and the policy are captured by value, so the callback does not go through
    // `config` after this function has returned. The table's contents are not copied.
    description.serve_asset = [table = config.assets, policy = config.security.content_security_policy](
                                  std::string_view path) -> std::optional<platform::AssetResponse> {
        auto asset = lookupAsset(*table, path);
        if (!asset)
            return std::nullopt;
        // The policy governs documents; sub-resources inherit it from the page.
        const bool page = asset->content_type == "text/html";
        // `page` was decided before this line because `content_type` is moved away here. The match
        // is exact, so a script or image gets an empty policy.
        return platform::AssetResponse{std::move(asset->bytes), std::move(asset->content_type),
                                       page ? policy : ""};
    };
    return description;
}

} // namespace ulo
