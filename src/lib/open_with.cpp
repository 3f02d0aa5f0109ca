/*
 * Turns file addresses into local paths and back, and takes in documents handed to a running
 * editor. `take_in_opened_documents` filters the addresses, opens the file scope to each path,
 * queues the paths in `PendingOpen` and then emits the event; the page collects the queue with
 * `take_pending_open_files`.
 */
#include "open_with.hpp"

#include "base/path_components.hpp"
#include "base/percent_decoding.hpp"
#include "base/utf8_lossy.hpp"

#include <algorithm>
#include <cctype>

namespace ulo {
namespace {

// `isalnum` is undefined for a negative `char`, hence the cast for bytes from 0x80 up.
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
    return percent_decode(rest);
}

std::string file_url(std::string_view path) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += c;
        } else {
            // The high half of the byte comes first: a space, 0x20, becomes "%20".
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
        // The call on the left sets `present` before the right side reads it; swapped, `present`
        // would still be false and no document would pass.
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
    // Queued before the event, so a page that answers it by taking the list finds the paths there.
    // With no `app` the queue is the only place they are left.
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
