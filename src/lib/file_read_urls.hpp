#pragma once

#include "base/file_descriptor.hpp"
#include "lib/dispatcher.hpp"
#include "platform/platform.hpp"
#include "shell/file_scope.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ulo {

// Files the page reads through its own address as plain bytes. A command's answer carries bytes
// as base64 text that is copied at every step of its way into the page; a fetch of
// "/.file/{token}/{offset}/{length}" on the page's own address is answered with the bytes
// themselves, many times faster. A token stands for one file of the file-access scope; only the
// page's own commands (`file_read_url`) hand tokens out.
class FileReadUrls {
  public:
    // Older tokens are forgotten beyond this many.
    static constexpr std::size_t max_granted = 16;
    static constexpr std::string_view prefix = "/.file/";

    // The address path for the (canonical) file: `prefix` and a new token.
    std::expected<std::string, std::string> grant(std::string path);

    // Whether an address path is one of these reads (and never a page asset).
    static bool claims(std::string_view url_path) { return url_path.starts_with(prefix); }

    // The bytes an address path asks for (at most `max_read_piece`); none for an unknown token, a
    // malformed path or a failed read.
    std::optional<std::vector<std::uint8_t>> serve(std::string_view url_path) const;

    // The granted file of an address ("/.file/{token}", nothing after the token), opened for
    // reading, for the web view's own process to read pieces of; else why not.
    std::expected<FileDescriptor, std::string> open(std::string_view address) const;

  private:
    std::optional<std::string> granted_path(std::string_view token) const;

    mutable std::mutex mutex_;
    std::deque<std::pair<std::string, std::string>> granted_;
};

// file_read_url {path}: the address path under which the page reads a file in the file-access scope.
// dropped_file_read_url {path}: the same for a dropped or handed-over document or picture, granted
// only after the checks of read_dropped_file.
void register_file_read_url_commands(Dispatcher& dispatcher, const shell::FileScope& scope,
                                     FileReadUrls& urls);

// The page's asset server, with the reads of granted files answered beside it.
using AssetServer = std::function<std::optional<platform::AssetResponse>(std::string_view path)>;
AssetServer serve_with_file_reads(AssetServer assets, const FileReadUrls& urls);

} // namespace ulo
