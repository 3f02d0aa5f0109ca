#include "discovery_file.hpp"

#include "base/file_system.hpp"
#include "base/os_error.hpp"
#include "base/outside_json.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ulo::bridge {
namespace {

constexpr std::size_t discovery_size_limit = 4096;

std::optional<std::string> home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0')
        return std::string(found->pw_dir);
    return std::nullopt;
}

std::string parent_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The folder exists and only its owner can enter it.
std::expected<void, std::string> private_folder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0)
        return {};
    if (errno == ENOENT) {
        if (auto parent = create_dir_all(parent_of(folder)); !parent)
            return parent;
        if (::mkdir(folder.c_str(), 0700) == 0)
            return {};
    }
    if (errno != EEXIST)
        return std::unexpected(os_error_text(errno));
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return std::unexpected(os_error_text(errno));
    if (!S_ISDIR(info.st_mode))
        return std::unexpected(os_error_text(ENOTDIR));
    if (info.st_uid == ::geteuid() && (info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return std::unexpected(os_error_text(errno));
    return {};
}

std::expected<void, std::string> write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(os_error_text(errno));
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// The file's text when it is a small regular file; a symbolic link is not followed.
std::optional<std::string> read_small_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) <= discovery_size_limit) {
        char buffer[discovery_size_limit + 1];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= discovery_size_limit)
            text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (text.empty() || text.size() > discovery_size_limit)
        return std::nullopt;
    return text;
}

// A process of that id exists (perhaps another user's, which may not be signalled).
bool process_runs(const nlohmann::json& pid) {
    if (!pid.is_number_integer())
        return false;
    const auto id = pid.get<std::int64_t>();
    if (id <= 0 || id != static_cast<pid_t>(id))
        return false;
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

} // namespace

nlohmann::json discovery_record(const BridgeDiscovery& discovery) {
    return {{"pid", discovery.pid}, {"port", discovery.port}, {"token", discovery.token}};
}

std::optional<std::string> discovery_file(std::string_view name) {
    auto home = home_folder();
    if (!home)
        return std::nullopt;
    if (home->size() > 1 && home->ends_with('/'))
        home->pop_back();
    return *home + (*home == "/" ? "" : "/") + ".uloeditor/" + std::string(name);
}

std::optional<std::string> bridge_file() {
    return discovery_file("bridge.json");
}

std::string discovery_text(const nlohmann::json& record) {
    return record.dump(2);
}

std::expected<void, std::string> write_discovery_file(const std::string& path, const nlohmann::json& record) {
    const std::string folder = parent_of(path);
    if (auto made = private_folder(folder); !made)
        return made;
    // Written beside its final name and renamed over it: readers never see half a file, and a
    // symbolic link in the file's place is replaced, not followed.
    std::string temporary = folder + "/.discovery.json.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(os_error_text(errno));
    auto written = write_all(fd, discovery_text(record));
    if (written && ::fchmod(fd, 0600) != 0)
        written = std::unexpected(os_error_text(errno));
    if (::close(fd) != 0 && written)
        written = std::unexpected(os_error_text(errno));
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0)
        written = std::unexpected(os_error_text(errno));
    if (!written)
        ::unlink(temporary.c_str());
    return written;
}

void remove_discovery_file_if_ours(const std::string& path, const nlohmann::json& ours) {
    const auto text = read_small_file(path);
    if (!text)
        return;
    const auto record = parse_outside_json(*text);
    if (record && *record == ours)
        ::unlink(path.c_str());
}

bool restore_discovery_file(const std::string& path, const nlohmann::json& ours) {
    if (const auto text = read_small_file(path)) {
        const auto record = parse_outside_json(*text);
        if (record && *record == ours)
            return false;
        const bool someone_else = record && record->is_object() && record->contains("pid") &&
                                  (*record)["pid"] != ours.value("pid", nlohmann::json()) &&
                                  process_runs((*record)["pid"]);
        if (someone_else)
            return false;
    }
    return write_discovery_file(path, ours).has_value();
}

void PublishedDiscovery::add(std::string path, nlohmann::json record) {
    const std::lock_guard lock(mutex_);
    published_.emplace_back(std::move(path), std::move(record));
}

void PublishedDiscovery::remove_if_ours() {
    const std::lock_guard lock(mutex_);
    for (const auto& [path, record] : published_)
        remove_discovery_file_if_ours(path, record);
}

void PublishedDiscovery::restore_lost() {
    const std::lock_guard lock(mutex_);
    for (const auto& [path, record] : published_)
        restore_discovery_file(path, record);
}

} // namespace ulo::bridge
