/*
 * Copies the bundled package into a temporary folder, passes the copy to the opener and returns
 * its path. The folder is made once per installer object and reused by later calls. A failing step
 * returns its message at once, so the opener runs only after a complete copy.
 */
#include "desktop_extension.hpp"

#include "base/os_error.hpp"
#include "base/utf8_lossy.hpp"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace ulo {

std::expected<std::string, std::string>
DesktopExtensionInstaller::install(const std::expected<std::string, std::string>& resource_folder) {
    if (!resource_folder)
        return std::unexpected(resource_folder.error());
    const std::string source = (std::filesystem::path(*resource_folder) / desktop_extension_name).string();
    struct stat info {};
    if (::stat(source.c_str(), &info) != 0)
        return std::unexpected("bundled extension not found at " + utf8_lossy(source));

    if (copy_folder_.empty()) {
        std::error_code error;
        const auto temporary = std::filesystem::temp_directory_path(error);
        if (error)
            return std::unexpected(os_error_text(error));
        std::string pattern = (temporary / "uloeditor-XXXXXX").string();
        // `mkdtemp` replaces the six X's inside `pattern` itself, so afterwards it holds the real
        // folder name. It is stored only on success; after a failure the next call tries again.
        if (::mkdtemp(pattern.data()) == nullptr)
            return std::unexpected(os_error_text(errno));
        copy_folder_ = std::move(pattern);
    }
    const std::string copy = (std::filesystem::path(copy_folder_) / desktop_extension_name).string();
    std::error_code error;
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return std::unexpected(os_error_text(error));
    if (auto opened = open_(copy); !opened)
        return std::unexpected(opened.error());
    return utf8_lossy(copy);
}

} // namespace ulo
