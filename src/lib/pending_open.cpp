/*
 * Holds documents waiting for the page and picks them out of the command line. `append` and `take`
 * may run on different threads, so both lock `mutex_`.
 */
#include "pending_open.hpp"

#include "base/file_system.hpp"
#include "base/path_components.hpp"
#include "base/utf8_lossy.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace ulo {

void PendingOpen::append(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    paths_.insert(paths_.end(), paths.begin(), paths.end());
}

std::vector<std::string> PendingOpen::take() {
    std::lock_guard lock(mutex_);
    // Copying out and emptying happen under one lock, so each path is handed out once.
    return std::exchange(paths_, {});
}

std::vector<std::string> argv_documents(const std::vector<std::string>& args) {
    std::vector<std::string> documents;
    for (const std::string& arg : args) {
        if (arg.starts_with('-'))
            continue;
        bool present = false;
        std::string extension = path_extension(arg, &present);
        std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!present || extension != "ulo")
            continue;
        // A path that cannot be resolved is left out without an error.
        if (auto canonical = canonical_path(arg))
            documents.push_back(utf8_lossy(*canonical));
    }
    return documents;
}

} // namespace ulo
