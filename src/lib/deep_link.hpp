#pragma once

#include "lib/dispatcher.hpp"

#include <array>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

namespace ulo {

// The install pages of the two command-line agents, which the agent panel links to when one is
// missing. They are the only web addresses the page may have the desktop open.
inline constexpr std::string_view claude_code_install_page =
    "https://docs.anthropic.com/en/docs/claude-code/setup";
inline constexpr std::string_view codex_install_page = "https://github.com/openai/codex#quickstart";

// The addresses whose opening the page may ask for: the deep links of the two code editors that
// register the tool server (compared byte for byte, so "Cursor://" is not one) and the install
// pages above, exactly as written.
bool deep_link_allowed(std::string_view url);

// Hands an address to the desktop's URL handler without waiting for it.
using UrlOpener = std::function<std::expected<void, std::string>(const std::string& url)>;

// Opens an allowed address, or fails with "scheme not allowed: {url}" for any other, or with the
// opener's failure text.
std::expected<void, std::string> open_deeplink(const std::string& url, const UrlOpener& open);

// `open_deeplink` {url} → null.
void register_deep_link_command(Dispatcher& dispatcher, UrlOpener open);

} // namespace ulo
