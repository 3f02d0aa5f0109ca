#pragma once

#include "lib/app_handle.hpp"
#include "lib/dispatcher.hpp"
#include "shell/file_scope.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ulo {

// The file the clipboard refers to: the first copied file's address turned into a path, when that
// path exists (a file or a folder).
std::optional<std::string> clipboard_file_path(const std::vector<std::string>& uris);

// {"kind": "none"}, {"kind": "nonImage"}, or {"kind": "image", "path"}; a picture file joins the
// file-access scope so that the page may read it next.
nlohmann::ordered_json clipboard_file_status(shell::FileScope& scope, const std::optional<std::string>& path);

// clipboard_has_image and clipboard_file_status.
void register_clipboard_commands(Dispatcher& dispatcher, shell::FileScope& scope, AppHandle& app);

} // namespace ulo
