/*
 * Decides which paths the page's file calls may touch, by resolving a path to its canonical form
 * and matching it against a list of allowed and a list of refused entries. A path passes when at
 * least one allowed entry matches and no refused one does, so a refusal outweighs any grant.
 * Configured entries keep their pattern and are resolved anew at each match, while those granted
 * at run time are stored already resolved. One mutex guards both lists and the home folder.
 */
#include "file_scope.hpp"

#include "base/path_components.hpp"
#include "shell/private_work_folders.hpp"

#include <algorithm>
#include <filesystem>

namespace ulo::shell {
namespace {

// The folder of a canonical path.
std::string_view parent_of(std::string_view path) {
    // "/a/b" gives "/a" and "/a" gives "/". The root itself and a name without a slash give an
    // empty view, which equals no canonical folder.
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos || path == "/")
        return {};
    return slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

// Entries are resolved when they are matched, so a granted folder made after start, or replaced
// by a link, is judged by what it is now.
bool matches(const FileScope::Entry& entry, const std::string& target) {
    const auto root =
        entry.resolved ? std::optional(entry.pattern.path) : resolve_scope_path(entry.pattern.path);
    if (!root)
        return false;
    // With the root "/a", `children` matches "/a/b" but not "/a/b/c", and `everything_below`
    // matches both. Neither matches "/a" itself, which needs an `itself` entry of its own.
    switch (entry.pattern.reach) {
    case ScopePattern::Reach::itself:
        return target == *root;
    case ScopePattern::Reach::children:
        return target != *root && parent_of(target) == *root;
    case ScopePattern::Reach::everything_below:
        return target != *root && is_within(*root, target);
    }
    return false;
}

std::vector<FileScope::Entry> with_home(const std::vector<ScopePattern>& patterns, const std::string& home) {
    constexpr std::string_view home_marker = "$HOME";
    std::vector<FileScope::Entry> out;
    for (ScopePattern pattern : patterns) {
        // With the home "/home/u", "$HOME/docs" becomes "/home/u/docs". The loop works on copies,
        // so the caller's patterns keep their marker.
        if (pattern.path.starts_with(home_marker)) {
            // Without a home folder nothing below it is granted.
            if (home.empty() || !home.starts_with('/'))
                continue;
            pattern.path = home + pattern.path.substr(home_marker.size());
        }
        // The false flag marks the entry as configured: `matches` resolves it each time and
        // `configure` knows it may drop it.
        out.push_back({std::move(pattern), false});
    }
    return out;
}

} // namespace

std::optional<std::string> resolve_scope_path(std::string_view path) {
    // System calls end a path at the first zero byte, so a path holding one could be judged as one
    // file and opened as another.
    if (!path.starts_with('/') || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    if (error)
        return std::nullopt;
    // "/data/new/" ends up as "/data/new", so plain string comparison works; the length check
    // keeps "/" from becoming empty.
    std::string text = resolved.string();
    // A trailing separator names the same entry.
    while (text.size() > 1 && text.ends_with('/'))
        text.pop_back();
    return text;
}

std::string forbidden_path(std::string_view path) {
    return "forbidden path: " + std::string(path);
}

FileScope::FileScope(const std::vector<ScopePattern>& allowed, const std::vector<ScopePattern>& refused,
                     const std::string& home)
    : allowed_(with_home(allowed, home)), refused_(with_home(refused, home)), home_(home) {}

void FileScope::configure(const std::vector<ScopePattern>& allowed, const std::vector<ScopePattern>& refused,
                          const std::string& home) {
    std::lock_guard lock(mutex_);
    // Only entries from an earlier `configure` are dropped, so calling it again neither doubles
    // them nor loses what the user granted meanwhile.
    std::erase_if(allowed_, [](const Entry& entry) { return !entry.resolved; });
    auto start = with_home(allowed, home);
    allowed_.insert(allowed_.begin(), start.begin(), start.end());
    // Replaced as a whole, since run-time grants go only into `allowed_`.
    refused_ = with_home(refused, home);
    home_ = home;
}

void FileScope::add(const std::string& path, ScopePattern::Reach reach, bool file) {
    // A path that cannot be resolved cannot be granted; the later file call is refused.
    auto resolved = resolve_scope_path(path);
    if (!resolved)
        return;
    std::lock_guard lock(mutex_);
    allowed_.push_back({{std::move(*resolved), reach}, true, file});
}

void FileScope::allow_file(const std::string& path) {
    add(path, ScopePattern::Reach::itself, true);
}

void FileScope::allow_directory(const std::string& path, bool recursive) {
    // Two entries are needed because the wider reaches leave out the folder itself, and without
    // this one listing the folder would be refused.
    add(path, ScopePattern::Reach::itself, false);
    add(path, recursive ? ScopePattern::Reach::everything_below : ScopePattern::Reach::children, false);
}

std::optional<std::string> FileScope::allowed_target(const std::string& path) const {
    auto target = resolve_scope_path(path);
    if (!target)
        return std::nullopt;
    std::lock_guard lock(mutex_);
    const auto hit = [&](const Entry& entry) { return matches(entry, *target); };
    if (std::ranges::none_of(allowed_, hit) || std::ranges::any_of(refused_, hit))
        return std::nullopt;
    // The caller gets the very path that was judged and should work on it, not on the text it
    // passed in.
    return target;
}

bool FileScope::page_can_write_at(const std::string& path) const {
    auto target = resolve_scope_path(path);
    if (!target)
        return true; // what cannot be judged is not run
    // Must come before the lock below: `is_allowed` takes the same mutex, which is not recursive.
    if (is_allowed(*target))
        return true;
    std::lock_guard lock(mutex_);
    return std::ranges::any_of(allowed_, [&](const Entry& entry) {
        if (!entry.file)
            return false;
        // A granted "/docs/a.txt" makes all of "/docs" count as writable, including
        // "/docs/sub/tool". The stored path is already canonical, because file entries come only
        // from `add`.
        const std::string_view folder = parent_of(entry.pattern.path);
        return !folder.empty() && is_within(folder, *target);
    });
}

bool FileScope::keeps_private(const std::string& target) const {
    std::string home;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the lock is released before the folder is resolved on disk.
        home = home_;
    }
    if (!home.starts_with('/'))
        return false;
    const auto folder = resolve_scope_path(home + "/" + std::string(work_folder));
    return folder && is_within(*folder, target);
}

} // namespace ulo::shell
