#pragma once

#include <cstdint>
#include <expected>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ulo::bridge {

// Local programs find the running editor's servers through small JSON files in `.uloeditor` under
// the home folder, each a record with sorted keys.

// What local programs read to find the bridge: `bridge.json`.
struct BridgeDiscovery {
    std::int64_t pid = 0;
    std::uint16_t port = 0;
    std::string token;
};

// `name` in `.uloeditor` under the home folder; nothing when the home folder cannot be resolved.
std::optional<std::string> discovery_file(std::string_view name);

// The bridge's discovery file.
std::optional<std::string> bridge_file();

nlohmann::json discovery_record(const BridgeDiscovery& discovery);

// A file's text: pretty JSON, two-space indents, keys sorted, no final line break.
std::string discovery_text(const nlohmann::json& record);
inline std::string discovery_text(const BridgeDiscovery& discovery) {
    return discovery_text(discovery_record(discovery));
}

// Replaces the file atomically. The file is readable by its owner only and its folder is private
// too (the bridge's token is a secret).
std::expected<void, std::string> write_discovery_file(const std::string& path, const nlohmann::json& record);
inline std::expected<void, std::string> write_discovery_file(const std::string& path,
                                                             const BridgeDiscovery& discovery) {
    return write_discovery_file(path, discovery_record(discovery));
}

// Removes the file only while it still holds `ours`: a later run may have replaced it.
void remove_discovery_file_if_ours(const std::string& path, const nlohmann::json& ours);

// Writes `ours` again when the file is gone, or holds anything but the record of a process that
// still runs (a record of ours that changed, another editor that ended without removing it, text
// that is no record). A running editor's own file is left to it. True when the file was written.
bool restore_discovery_file(const std::string& path, const nlohmann::json& ours);

// The discovery files this run wrote, kept for their removal at exit. Any thread.
class PublishedDiscovery {
  public:
    void add(std::string path, nlohmann::json record);
    void set(std::string path, const BridgeDiscovery& discovery) {
        add(std::move(path), discovery_record(discovery));
    }
    void remove_if_ours();
    // Restores every file that another run removed or left stale (`restore_discovery_file`), so
    // that this editor can be found again once another one that shares the home folder has ended.
    void restore_lost();

  private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, nlohmann::json>> published_;
};

} // namespace ulo::bridge
