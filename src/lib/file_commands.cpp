#include "file_commands.hpp"

#include "base/file_system.hpp"
#include "base/os_error.hpp"
#include "base/path_components.hpp"
#include "base/utf8_lossy.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>

namespace ulo {
namespace {

using Reply = std::shared_ptr<platform::Reply>;

// The extension lower-cased; empty when there is none or it is not UTF-8.
std::string lower_extension(std::string_view path) {
    bool present = false;
    std::string extension = path_extension(path, &present);
    if (!present || utf8_lossy(extension) != extension)
        return {};
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

constexpr std::array<std::string_view, 5> image_extensions = {"png", "jpg", "gif", "jpeg", "webp"};

bool is_one_of(std::string_view extension, std::span<const std::string_view> list) {
    return std::ranges::find(list, extension) != list.end();
}

// The folder of a path as written ("/a/b.png" -> "/a", "/b.png" -> "/"); none for the root alone.
std::optional<std::string> parent_folder(std::string_view path) {
    std::vector<std::string> parts = path_components(path);
    if (parts.empty() || (parts.size() == 1 && parts.front() == "/"))
        return std::nullopt;
    parts.pop_back();
    if (parts.empty())
        return std::string(".");
    std::string folder;
    for (const std::string& part : parts) {
        if (part == "/")
            folder = "/";
        else
            folder += (folder.empty() || folder == "/" ? "" : "/") + part;
    }
    return folder;
}

std::string joined(const std::string& folder, std::string_view name) {
    return folder + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

bool plain_file_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool is_picture_or_document(std::string_view extension) {
    return extension == "ulo" || is_one_of(extension, image_extensions);
}

bool is_export_file(std::string_view path) {
    return is_one_of(lower_extension(path), export_extensions);
}

constexpr std::string_view not_an_export =
    "only export files are written (.png, .gif, .json, .tres, .tsx, .psd, .aseprite or .ase)";

constexpr std::string_view dropped_too_large = "file is too large";

std::string too_large(std::uint64_t size) {
    return "file is too large: " + std::to_string(size) + " bytes (at most " +
           std::to_string(dropped_file_limit) + ")";
}

std::string read_failure(const FileReadError& error) {
    switch (error.refusal) {
    case ReadRefusal::not_a_file:
        return "not a file";
    case ReadRefusal::too_large:
        return too_large(error.size);
    case ReadRefusal::none:
        break;
    }
    return error.message;
}

// The checks every read of a dropped, handed-over or picked file makes before any of its bytes is
// read or granted: the canonical path of what may be read.
std::expected<std::string, std::string> dropped_file_path(const shell::FileScope& scope,
                                                          const std::string& path) {
    if (!is_absolute_path(path))
        return std::unexpected("path must be absolute");
    if (const std::string extension = lower_extension(path); !is_picture_or_document(extension))
        return std::unexpected("unsupported file type: " + extension);
    // The kind of file is judged by what the path leads to, and only what the user dropped, handed
    // over or picked may be read.
    auto real_path = canonical_path(path);
    if (!real_path)
        return std::unexpected(real_path.error());
    if (const std::string extension = lower_extension(*real_path); !is_picture_or_document(extension))
        return std::unexpected("unsupported file type: " + extension);
    if (!scope.is_allowed(*real_path))
        return std::unexpected(shell::forbidden_path(path));
    if (lower_extension(*real_path) == "ulo")
        remove_interrupted_saves(*real_path);
    return real_path;
}

// Why a dropped file was not read, without its size, and a folder named like a picture is "not a
// file" here, not the system's text.
std::string dropped_read_failure(const FileReadError& error) {
    if (error.refusal == ReadRefusal::too_large)
        return std::string(dropped_too_large);
    if (error.message == os_error_text(EISDIR))
        return "not a file";
    return read_failure(error);
}

} // namespace

bool is_image_file(std::string_view path) {
    return is_one_of(lower_extension(path), image_extensions);
}

std::expected<std::vector<std::uint8_t>, std::string> read_dropped_file(const shell::FileScope& scope,
                                                                        const std::string& path) {
    auto real_path = dropped_file_path(scope, path);
    if (!real_path)
        return std::unexpected(real_path.error());
    auto bytes = read_regular_file(*real_path, FinalLink::refuse, dropped_file_limit);
    if (!bytes)
        return std::unexpected(dropped_read_failure(bytes.error()));
    return std::move(*bytes);
}

std::expected<std::string, std::string> dropped_file_to_read(const shell::FileScope& scope,
                                                             const std::string& path) {
    auto real_path = dropped_file_path(scope, path);
    if (!real_path)
        return std::unexpected(real_path.error());
    // The file is opened as a read of it would open it, so that what a read would refuse is
    // refused now, before the page is told where to read it.
    auto opened = open_regular_file(*real_path, FinalLink::refuse);
    if (!opened)
        return std::unexpected(dropped_read_failure(opened.error()));
    // A picture is decoded whole; a document is read a piece at a time, so it may be of any size.
    if (opened->size > dropped_file_limit && lower_extension(*real_path) != "ulo")
        return std::unexpected(std::string(dropped_too_large));
    return real_path;
}

std::expected<std::string, std::string> write_beside(const shell::FileScope& scope, const std::string& anchor,
                                                     const std::string& name, const std::string& text) {
    if (!is_absolute_path(anchor))
        return std::unexpected("anchor must be an absolute path");
    if (!plain_file_name(name))
        return std::unexpected("name must be a plain file name");
    const auto folder = parent_folder(anchor);
    if (!folder)
        return std::unexpected("anchor has no parent folder");
    if (!is_export_file(name))
        return std::unexpected(std::string(not_an_export));
    if (!scope.is_allowed(anchor))
        return std::unexpected("anchor is not an allowed path (pick it with a dialog first)");
    // The anchor is the file the user picked, judged by what it is: a folder in the scope (such as
    // the settings folder) would make its parent writable.
    auto real_anchor = canonical_path(anchor);
    if (!real_anchor)
        return std::unexpected(real_anchor.error());
    struct stat info {};
    if (!scope.is_allowed(*real_anchor) || ::stat(real_anchor->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::unexpected("anchor must be a file the user picked");
    // The file goes beside the file the anchor is; a link in the file's own place is not followed.
    const std::string real_folder = *parent_folder(*real_anchor);
    const std::string target = joined(real_folder, name);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (auto written = write_file_no_follow(target, {bytes, text.size()}); !written)
        return std::unexpected(written.error());
    return utf8_lossy(target);
}

std::expected<StagedOutput, std::string>
begin_agent_file(const shell::FileScope& scope, const std::string& doc_path, const std::string& rel) {
    if (rel.empty())
        return std::unexpected("target path must be non-empty");
    if (rel.find('\\') != std::string::npos)
        return std::unexpected("target path must use '/' separators (no backslashes)");
    const std::vector<std::string> parts = path_components(rel);
    if (parts.empty() || rel.find('\0') != std::string::npos ||
        std::ranges::any_of(parts, [](const std::string& p) { return p == "/" || p == "." || p == ".."; }))
        return std::unexpected(
            "target path must be plain relative segments (no absolute paths, '.', or '..')");
    if (!is_absolute_path(doc_path) || lower_extension(doc_path) != "ulo")
        return std::unexpected("doc_path must be an absolute path to a .ulo file");
    if (!is_export_file(rel))
        return std::unexpected(std::string(not_an_export));
    const auto folder = parent_folder(doc_path);
    if (!folder)
        return std::unexpected("doc path has no parent folder");
    // Exports land only beside a document the user has opened, saved or handed over.
    if (!scope.is_allowed(doc_path))
        return std::unexpected("doc path is not an allowed path (open or save the document first)");

    std::string normal_rel;
    for (const std::string& part : parts)
        normal_rel += (normal_rel.empty() ? "" : "/") + part;
    auto file = begin_file_within(*folder, normal_rel, RootFolder::must_exist);
    if (!file) {
        if (file.error().refusal == WriteRefusal::leaves_root)
            return std::unexpected(
                "target path must stay inside the document's folder (a linked folder leads out of " +
                *folder + ")");
        return std::unexpected(file.error().message);
    }
    return StagedOutput{std::move(*file), utf8_lossy(joined(*folder, normal_rel))};
}

std::expected<std::string, std::string> agent_write_file(const shell::FileScope& scope,
                                                         const std::string& doc_path, const std::string& rel,
                                                         std::span<const std::uint8_t> bytes) {
    auto output = begin_agent_file(scope, doc_path, rel);
    if (!output)
        return std::unexpected(output.error());
    if (auto written = replace_whole(std::move(output->file), bytes); !written)
        return std::unexpected(written.error());
    return std::move(output->path);
}

namespace {

// The canonical path of a document that `agent_read_ulo` and `agent_open_ulo` may read.
std::expected<std::string, std::string> readable_ulo_path(const std::string& path) {
    const std::string_view refusal = "path must be an absolute path to a .ulo file";
    // A document is named like one in any case, as open-with takes it ("B.ULO" too).
    if (!is_absolute_path(path) || lower_extension(path) != "ulo")
        return std::unexpected(std::string(refusal));
    // A link named like a document must lead to a document: the check and the grant both apply to
    // the file it leads to.
    auto real_path = canonical_path(path);
    if (!real_path)
        return std::unexpected(real_path.error());
    if (lower_extension(*real_path) != "ulo")
        return std::unexpected(std::string(refusal));
    remove_interrupted_saves(*real_path);
    return real_path;
}

constexpr std::string_view not_utf8 = "stream did not contain valid UTF-8";

} // namespace

std::expected<std::string, std::string> agent_read_ulo(shell::FileScope& scope, const std::string& path) {
    auto real_path = readable_ulo_path(path);
    if (!real_path)
        return std::unexpected(real_path.error());
    // A pipe or a device named like a document is refused at once instead of being waited on, and a
    // file too large for any document before it is read.
    auto bytes = read_regular_file(*real_path, FinalLink::refuse, dropped_file_limit);
    if (!bytes)
        return std::unexpected(read_failure(bytes.error()));
    std::string text(bytes->begin(), bytes->end());
    if (utf8_lossy(text) != text)
        return std::unexpected(std::string(not_utf8));
    scope.allow_file(*real_path);
    return text;
}

std::expected<std::uint64_t, std::string> agent_open_ulo(shell::FileScope& scope, const std::string& path) {
    auto real_path = readable_ulo_path(path);
    if (!real_path)
        return std::unexpected(real_path.error());
    // The text is checked here as `agent_read_ulo` checks it, a piece at a time, so that an
    // unreadable file is refused before the page reads any of it and is never granted.
    constexpr std::uint64_t piece = 4 * 1024 * 1024;
    std::string pending;
    std::uint64_t size = 0;
    for (;;) {
        auto bytes = read_file_range(*real_path, FinalLink::refuse, size, piece);
        if (!bytes)
            return std::unexpected(read_failure(bytes.error()));
        pending.append(bytes->begin(), bytes->end());
        const Utf8Prefix checked = check_utf8_prefix(pending);
        if (!checked.valid)
            return std::unexpected(std::string(not_utf8));
        pending.erase(0, pending.size() - checked.cut_bytes);
        size += bytes->size();
        if (bytes->size() < piece)
            break;
    }
    if (!pending.empty())
        return std::unexpected(std::string(not_utf8));
    scope.allow_file(*real_path);
    return size;
}

void register_file_commands(Dispatcher& dispatcher, shell::FileScope& scope) {
    dispatcher.add("read_dropped_file", [&scope](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"path"});
        if (!values)
            return reply->reject(values.error());
        settle(*reply, read_dropped_file(scope, std::get<0>(*values)));
    });
    dispatcher.add("write_beside", [&scope](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"anchor"}, Text{"name"}, Text{"text"});
        if (!values)
            return reply->reject(values.error());
        const auto& [anchor, name, text] = *values;
        settle(*reply, write_beside(scope, anchor, name, text));
    });
    // With `pieceBytes`, a larger document is granted but not sent: the answer is {"size"}, and the
    // page reads the file through the file-access service a piece at a time.
    dispatcher.add("agent_read_ulo", [&scope](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"path"}, OptionalU64{"pieceBytes"});
        if (!values)
            return reply->reject(values.error());
        const auto& [path, piece_bytes] = *values;
        if (piece_bytes) {
            auto size = agent_open_ulo(scope, path);
            if (!size)
                return reply->reject(std::move(size.error()));
            if (*size > *piece_bytes)
                return reply->resolve({{"size", *size}});
        }
        settle(*reply, agent_read_ulo(scope, path));
    });
    dispatcher.add("agent_write_file", [&scope](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"docPath"}, Text{"rel"}, Bytes{"bytes"});
        if (!values)
            return reply->reject(values.error());
        const auto& [doc_path, rel, bytes] = *values;
        settle(*reply, agent_write_file(scope, doc_path, rel, bytes));
    });
}

} // namespace ulo
