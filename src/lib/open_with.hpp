#pragma once

#include "lib/dispatcher.hpp"
#include "lib/pending_open.hpp"
#include "platform/platform.hpp"
#include "shell/file_scope.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ulo {

// The event that announces documents handed over while the editor runs; its payload is the list
// of their paths.
inline constexpr std::string_view open_files_event = "ulo://open-files";

// The local path of a file address: the address must have a hierarchical path and no host or the
// host "localhost"; the scheme is not examined. Percent-escapes are decoded.
std::optional<std::string> file_url_path(std::string_view url);

// The file address of an absolute path, every byte outside the plain set percent-escaped.
std::string file_url(std::string_view path);

// The document paths among the addresses of one hand-over, in order: those whose extension is
// "ulo" in any letter case (they need not exist). Invalid UTF-8 is replaced.
std::vector<std::string> open_url_filter(const std::vector<std::string>& urls);

// Documents handed over while the editor runs: they join the file-access scope, wait in the
// pending list and are announced to the page. Nothing happens in batch mode or when no document
// passes the filter.
void take_in_opened_documents(const std::vector<std::string>& urls, bool batch_mode, PendingOpen& pending,
                              shell::FileScope& scope, platform::Application* app);

void register_open_with_commands(Dispatcher& dispatcher, PendingOpen& pending);

} // namespace ulo
