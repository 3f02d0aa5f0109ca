/*
 * Checks an address against a fixed list before the desktop's opener sees it. The command handler
 * relies on `open_deeplink` for that check and passes its failure text to the page.
 */
#include "deep_link.hpp"

#include "lib/command_args.hpp"

namespace ulo {

bool deep_link_allowed(std::string_view url) {
    constexpr std::array<std::string_view, 3> editor_schemes = {"cursor://", "vscode:", "vscode-insiders:"};
    // Only the start is compared, so "vscode:extension/x" passes, while "cursor:x" fails for lack
    // of the slashes.
    for (const std::string_view scheme : editor_schemes)
        if (url.starts_with(scheme))
            return true;
    // Compared as a whole: an install page with anything appended is refused.
    return url == claude_code_install_page || url == codex_install_page;
}

std::expected<void, std::string> open_deeplink(const std::string& url, const UrlOpener& open) {
    if (!deep_link_allowed(url))
        return std::unexpected("scheme not allowed: " + url);
    return open(url);
}

void register_deep_link_command(Dispatcher& dispatcher, UrlOpener open) {
    dispatcher.add("open_deeplink", [open = std::move(open)](const CommandArgs& args,
                                                             const std::shared_ptr<platform::Reply>& reply) {
        auto values = extract(args, Text{"url"});
        if (!values)
            return reply->reject(values.error());
        const auto& [url] = *values;
        auto opened = open_deeplink(url, open);
        if (!opened)
            return reply->reject(std::move(opened.error()));
        reply->resolve(nullptr);
    });
}

} // namespace ulo
