#include "style_files.hpp"

#include "base/file_system.hpp"
#include "base/path_components.hpp"
#include "base/utf8_lossy.hpp"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace ulo {
namespace {

// The folder path that the first `count` components name ("/" for the root alone).
std::string folder_of(const std::vector<std::string>& parts, std::size_t count) {
    std::string folder;
    for (std::size_t i = 0; i < count; ++i) {
        if (parts[i] == "/")
            folder = "/";
        else
            folder += (folder.empty() || folder == "/" ? "" : "/") + parts[i];
    }
    return folder;
}

// The file a style-file name leads to, when an agent may read it: a link only when it stays in the
// folder where the name was found (a link to a private file elsewhere is not read out), and only a
// file of the user's own.
std::optional<std::string> readable_style_file(const std::string& folder, const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    std::string real = path;
    if (S_ISLNK(info.st_mode)) {
        const auto target = canonical_path(path);
        const auto real_folder = canonical_path(folder);
        if (!target || !real_folder ||
            !same_path_components(target->substr(0, target->find_last_of('/')), *real_folder))
            return std::nullopt;
        real = *target;
        if (::lstat(real.c_str(), &info) != 0)
            return std::nullopt;
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return std::nullopt;
    return real;
}

// The style file of one folder, when it is one that may be handed to an agent.
std::optional<StyleFile> style_file_in(const std::string& folder) {
    std::string path = folder + (folder.ends_with('/') ? "" : "/") + std::string(style_file_name);
    const auto real = readable_style_file(folder, path);
    if (!real)
        return std::nullopt;
    // Opened without following a link, so that what was judged is what is read.
    auto bytes = read_regular_file(*real, FinalLink::refuse, style_file_limit);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (utf8_lossy(text) != text)
        return std::nullopt;
    return StyleFile{std::move(path), std::move(text)};
}

// The files as the page takes them: [{path, text}] in that key order.
nlohmann::ordered_json style_files_json(const std::vector<StyleFile>& files) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const StyleFile& file : files)
        list.push_back(nlohmann::ordered_json{{"path", file.path}, {"text", file.text}});
    return list;
}

} // namespace

std::expected<std::vector<StyleFile>, std::string> find_style_files(const std::string& anchor,
                                                                    const std::optional<std::string>& home) {
    if (!is_absolute_path(anchor))
        return std::unexpected("anchor must be an absolute path");
    const std::vector<std::string> parts = path_components(anchor);
    std::vector<StyleFile> files;
    // From the document's own folder upward; the root is the first component and always the last folder.
    for (std::size_t count = parts.size() - 1; count >= 1; --count) {
        const std::string folder = folder_of(parts, count);
        if (auto file = style_file_in(folder))
            files.push_back(std::move(*file));
        if (home && same_path_components(folder, *home))
            break;
    }
    return files;
}

void register_style_file_command(Dispatcher& dispatcher) {
    dispatcher.add("find_style_files",
                   [](const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
                       auto values = extract(args, Text{"anchor"});
                       if (!values)
                           return reply->reject(values.error());
                       std::optional<std::string> home;
                       if (const char* value = std::getenv("HOME"))
                           home = value;
                       auto files = find_style_files(std::get<0>(*values), home);
                       if (!files)
                           return reply->reject(files.error());
                       reply->resolve(style_files_json(*files));
                   });
}

} // namespace ulo
