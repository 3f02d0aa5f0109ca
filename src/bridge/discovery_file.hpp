#pragma once

#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <string>

namespace ulo::bridge {

// What local programs read to find the bridge: `bridge.json` in `.uloeditor` under the home folder.
struct BridgeDiscovery {
    std::int64_t pid = 0;
    std::uint16_t port = 0;
    std::string token;
};

// The discovery file's path; nothing when the home folder cannot be resolved.
std::optional<std::string> bridge_file();

// The file's text: pretty JSON, two-space indents, keys sorted, no final line break.
std::string discovery_text(const BridgeDiscovery& discovery);

// Replaces the file atomically. The token is a secret: the file is readable by its owner only and
// its folder is private too.
std::expected<void, std::string> write_discovery_file(const std::string& path,
                                                      const BridgeDiscovery& discovery);

// Removes the file only while it still describes `ours`: a later run may have replaced it.
void remove_discovery_file_if_ours(const std::string& path, const BridgeDiscovery& ours);

// The discovery file this run wrote, kept for its removal at exit. Any thread.
class PublishedDiscovery {
  public:
    void set(std::string path, BridgeDiscovery discovery);
    void remove_if_ours();

  private:
    std::mutex mutex_;
    std::optional<std::pair<std::string, BridgeDiscovery>> published_;
};

} // namespace ulo::bridge
