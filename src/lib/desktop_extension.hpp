#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

namespace ulo {

// The desktop-extension package (an MCP bundle for Claude Desktop) among the application's resources.
inline constexpr std::string_view desktop_extension_name = "uloeditor.mcpb";

// Hands a file to the desktop's opener without waiting for it.
using FileOpener = std::function<std::expected<void, std::string>(const std::string& path)>;

// Hands the package to the application registered for its type. The package is copied first, so
// that the opener gets a file it may keep, into a folder of this run that only the user can enter
// (a fixed name in the shared temporary folder could be planted by someone else); a later call
// replaces the earlier copy. Returns the copy's path.
class DesktopExtensionInstaller {
  public:
    explicit DesktopExtensionInstaller(FileOpener open) : open_(std::move(open)) {}

    std::expected<std::string, std::string>
    install(const std::expected<std::string, std::string>& resource_folder);

  private:
    FileOpener open_;
    std::string copy_folder_; // made on first use
};

} // namespace ulo
