#pragma once

#include "config/granted_services.hpp"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ulo::shell {

// The files the page may touch through the file-access service. Paths are compared in their
// canonical form ("." and ".." and every symbolic link that exists resolved), so that neither
// "$HOME/.uloeditor/../x" nor a link inside a granted folder leads out of it. The scope only grows
// while the program runs. Safe to use from any thread.
class FileScope {
  public:
    FileScope() = default;
    FileScope(const std::vector<ScopePattern>& allowed, const std::vector<ScopePattern>& refused,
              const std::string& home);

    // Replaces the entries granted at start (patterns may begin with "$HOME"); entries added at run
    // time stay.
    void configure(const std::vector<ScopePattern>& allowed, const std::vector<ScopePattern>& refused,
                   const std::string& home);

    void allow_file(const std::string& path);
    void allow_directory(const std::string& path, bool recursive);
    bool is_allowed(const std::string& path) const { return allowed_target(path).has_value(); }

    // The canonical path that a file operation on `path` must use, or none when `path` is not
    // allowed.
    std::optional<std::string> allowed_target(const std::string& path) const;

    // Whether page commands can put a file at `path` (or anything below it): the scope itself, and
    // the folders of what the user opened, saved, dropped or picked, beside and below which exports
    // land. A program the page names to run must lie elsewhere.
    bool page_can_write_at(const std::string& path) const;

    // Whether the canonical `target` lies in the editor's own folder below the home folder, where
    // what the page makes is for the user's eyes only (`private_work_folders`).
    bool keeps_private(const std::string& target) const;

    // One entry. The configured ones are resolved whenever they are matched (a granted folder may
    // be made after start); entries added at run time keep the canonical path they had when the
    // user granted them, so a link put in their place later does not move the grant.
    struct Entry {
        ScopePattern pattern;
        bool resolved = false;
        bool file = false; // added with `allow_file`
    };

  private:
    void add(const std::string& path, ScopePattern::Reach reach, bool file);

    mutable std::mutex mutex_;
    std::vector<Entry> allowed_;
    std::vector<Entry> refused_;
    std::string home_;
};

// The canonical form of an absolute path that need not exist yet: the longest existing part is
// resolved on disk and the rest is normalised as text. None for a relative path or when the
// existing part cannot be resolved.
std::optional<std::string> resolve_scope_path(std::string_view path);

// The text a file call on a path outside the scope fails with.
std::string forbidden_path(std::string_view path);

} // namespace ulo::shell
