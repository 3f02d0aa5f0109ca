#include "open_with.hpp"

#include "base/path_components.hpp"
#include "base/utf8_lossy.hpp"

#include <algorithm>
#include <cctype>

namespace ulo {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percent_decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_digit(text[i + 1]);
            const int low = hex_digit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool scheme_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

std::optional<std::string> file_url_path(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !std::ranges::all_of(url.substr(0, colon), scheme_char))
        return std::nullopt;
    std::string_view rest = url.substr(colon + 1);
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        const std::string host = lower(rest.substr(0, slash));
        if (!host.empty() && host != "localhost")
            return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    }
    // An address without a hierarchical path ("mailto:x") names no file.
    if (!rest.starts_with('/'))
        return std::nullopt;
    return percent_decoded(rest);
}

std::string file_url(std::string_view path) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += c;
        } else {
            url += '%';
            url += digits[byte >> 4];
            url += digits[byte & 15];
        }
    }
    return url;
}

std::vector<std::string> open_url_filter(const std::vector<std::string>& urls) {
    std::vector<std::string> paths;
    for (const std::string& url : urls) {
        const auto path = file_url_path(url);
        if (!path)
            continue;
        bool present = false;
        if (lower(path_extension(*path, &present)) == "ulo" && present)
            paths.push_back(utf8_lossy(*path));
    }
    return paths;
}

void take_in_opened_documents(const std::vector<std::string>& urls, bool batch_mode, PendingOpen& pending,
                              shell::FileScope& scope, platform::Application* app) {
    const std::vector<std::string> paths = open_url_filter(urls);
    if (paths.empty() || batch_mode)
        return;
    // The page must be able to save what it was handed.
    for (const std::string& path : paths)
        scope.allow_file(path);
    pending.append(paths);
    if (app != nullptr)
        app->emit(open_files_event, paths);
}

void register_open_with_commands(Dispatcher& dispatcher, PendingOpen& pending) {
    dispatcher.add("take_pending_open_files",
                   [&pending](const CommandArgs&, const std::shared_ptr<platform::Reply>& reply) {
                       reply->resolve(pending.take());
                   });
}

} // namespace ulo
