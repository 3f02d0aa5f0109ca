/*
 * Gives the page short-lived addresses for files and answers reads made through them. A command
 * first checks the path, then `grant` pairs it with a new token in a bounded list. Later `serve`
 * returns one range of bytes per request, while `open` hands over a descriptor; both look the
 * token up through `granted_path`. The list is shared between these calls, and the mutex guards it
 * but is not held during file access.
 */
#include "file_read_urls.hpp"

#include "base/file_system.hpp"
#include "bridge/bridge_token.hpp"
#include "lib/file_commands.hpp"
#include "shell/file_access.hpp"

#include <algorithm>
#include <charconv>
#include <functional>

namespace ulo {
namespace {

// A whole decimal number that is the entire text.
std::optional<std::uint64_t> whole_number(std::string_view text) {
    // For unsigned values `from_chars` takes no sign or leading space, and it reports overflow as
    // an error. With "12x" it stops at the "x", so `end` falls short of the text's end and the
    // result is none.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::expected<std::string, std::string> FileReadUrls::grant(std::string path) {
    auto token = bridge::make_bridge_token();
    if (!token)
        return std::unexpected(token.error());
    std::lock_guard lock(mutex_);
    // The oldest grant goes first, however recently it was read: with 16 entries held, the next
    // grant drops the first one, and its address stops working.
    if (granted_.size() >= max_granted)
        granted_.pop_front();
    granted_.emplace_back(*token, std::move(path));
    return std::string(prefix) + *token;
}

std::optional<std::vector<std::uint8_t>> FileReadUrls::serve(std::string_view url_path) const {
    if (!claims(url_path))
        return std::nullopt;
    // {token}/{offset}/{length}
    const std::string_view rest = url_path.substr(prefix.size());
    const auto first = rest.find('/');
    // For "T/4096/100" the slashes are at 1 and 6, giving offset "4096" and length "100". A
    // further slash would end up in the length text, which `whole_number` then turns down.
    const auto second = first == std::string_view::npos ? first : rest.find('/', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto offset = whole_number(rest.substr(first + 1, second - first - 1));
    const auto length = whole_number(rest.substr(second + 1));
    if (!offset || !length)
        return std::nullopt;
    const auto path = granted_path(rest.substr(0, first));
    if (!path)
        return std::nullopt;
    // A length above the cap is shortened, not refused, so the reader must advance by the bytes it
    // received.
    auto bytes = read_file_range(*path, FinalLink::refuse, *offset, std::min(*length, shell::max_read_piece));
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

std::optional<std::string> FileReadUrls::granted_path(std::string_view token) const {
    std::lock_guard lock(mutex_);
    // The comparison's duration does not reveal how much of a wrong token matched.
    const auto found = std::ranges::find_if(
        granted_, [&](const auto& entry) { return bridge::constant_time_equal(entry.first, token); });
    if (found == granted_.end())
        return std::nullopt;
    // Returned as a copy, because once the lock is released another grant may remove the entry.
    return found->second;
}

std::expected<FileDescriptor, std::string> FileReadUrls::open(std::string_view address) const {
    // Everything after the prefix counts as the token, so an address that still carries "/0/10"
    // matches no grant.
    const auto path = claims(address) ? granted_path(address.substr(prefix.size())) : std::nullopt;
    if (!path)
        return std::unexpected("no file is granted at this address");
    auto opened = open_regular_file(*path, FinalLink::refuse);
    if (!opened)
        return std::unexpected(opened.error().refusal == ReadRefusal::not_a_file ? std::string("not a file")
                                                                                 : opened.error().message);
    return std::move(opened->file);
}

AssetServer serve_with_file_reads(AssetServer assets, const FileReadUrls& urls) {
    // `urls` is held by reference and must outlive the returned server.
    return
        [assets = std::move(assets), &urls](std::string_view path) -> std::optional<platform::AssetResponse> {
            // A claimed path never falls through to the assets, even when its read fails.
            if (!FileReadUrls::claims(path))
                return assets(path);
            auto bytes = urls.serve(path);
            if (!bytes)
                return std::nullopt;
            return platform::AssetResponse{std::move(*bytes), "application/octet-stream", ""};
        };
}

void register_file_read_url_commands(Dispatcher& dispatcher, const shell::FileScope& scope,
                                     FileReadUrls& urls) {
    // Each command grants an address for the path its check answers, and only then.
    using Check = std::function<std::expected<std::string, std::string>(const std::string& path)>;
    // The registered handler owns its check but refers to `urls`, and the checks below refer to
    // `scope`, so both must live as long as the dispatcher can call them.
    const auto add_grant = [&dispatcher, &urls](const char* name, Check check) {
        dispatcher.add(name, [&urls, check = std::move(check)](
                                 const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
            auto values = extract(args, Text{"path"});
            if (!values)
                return reply->reject(values.error());
            auto target = check(std::get<0>(*values));
            if (!target)
                return reply->reject(std::move(target.error()));
            settle(*reply, urls.grant(std::move(*target)));
        });
    };
    // The grant is for the target the scope returns, not the path as the page wrote it; a refusal
    // names the page's own path.
    add_grant("file_read_url", [&scope](const std::string& path) -> std::expected<std::string, std::string> {
        auto target = scope.allowed_target(path);
        if (!target)
            return std::unexpected(shell::forbidden_path(path));
        return std::move(*target);
    });
    // A dropped or handed-over file is granted only after every check a whole read of it makes.
    add_grant("dropped_file_read_url",
              [&scope](const std::string& path) { return dropped_file_to_read(scope, path); });
}

} // namespace ulo
