/*
 * Decides what a batch run may write and how it ends. The allowed output roots are worked out once
 * from the parsed arguments; `begin_file` checks a root and a relative path against them before
 * staging a file, and `write_file` puts bytes on top of that. The ending goes through `finish`,
 * which lets one call through to print and exit. Its flag and the takeover flag share one mutex,
 * and `take_over` has to come before `finish_unless_taken_over` for the run to go on.
 */
#include "batch_state.hpp"

#include "base/file_system.hpp"
#include "base/path_components.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace ulo::batch {
namespace {

// The folder of a canonical input path: up to its last "/", or "/" itself.
std::string parent_folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/a.ulo" gives "/", where the plain cut would leave an empty string; "/home/x/a.ulo" gives
    // "/home/x".
    return slash == 0 ? "/" : path.substr(0, slash);
}

// An explicit output folder replaces the input folders as the one root. Otherwise there is one
// root per input file, in input order, so two files from one folder list it twice.
std::vector<std::string> output_roots(const std::optional<BatchArgs>& args) {
    if (!args)
        return {};
    if (args->out)
        return {*args->out};
    std::vector<std::string> roots;
    for (const auto& file : args->files)
        roots.push_back(parent_folder(file));
    return roots;
}

// Plain relative segments: no root, no leading ".", no ".." anywhere, and no NUL byte (the system
// would cut the path there).
bool plain_relative(const std::string& rel) {
    const auto parts = path_components(rel);
    return !parts.empty() && rel.find('\0') == std::string::npos &&
           std::ranges::none_of(parts,
                                [](const std::string& p) { return p == "/" || p == "." || p == ".."; });
}

void exit_process(int code) {
    std::_Exit(code);
}

} // namespace

// `args_` is declared before `allowed_roots_` and so is initialised first; the roots are read from
// the member, because the parameter has been moved from by then.
BatchState::BatchState(std::optional<BatchArgs> args, Exit exit)
    : args_(std::move(args)), allowed_roots_(output_roots(args_)),
      exit_(exit ? std::move(exit) : exit_process) {}

nlohmann::ordered_json BatchState::batch_args() const {
    return args_ ? to_json(*args_) : nullptr;
}

std::expected<StagedOutput, std::string> BatchState::begin_file(const std::string& root,
                                                                const std::string& rel) const {
    if (!args_)
        return std::unexpected("batch_write_file is only available in batch mode");
    if (std::ranges::none_of(allowed_roots_, [&](const auto& r) { return same_path_components(r, root); }))
        return std::unexpected(
            root + " is not an allowed output root (allowed: --out or the folder of each input .ulo)");
    if (rel.empty() || rel.find('\\') != std::string::npos)
        return std::unexpected("target path must be a non-empty '/'-separated relative path");
    if (!plain_relative(rel))
        return std::unexpected(
            "target path must be plain relative segments (no absolute paths, '.', or '..')");
    // The checks so far look at the text alone. Links on disk come to light only in this call,
    // which is why that refusal gets its own message.
    auto file = begin_file_within(root, rel);
    if (!file) {
        if (file.error().refusal == WriteRefusal::leaves_root)
            return std::unexpected(
                "target path must stay inside the output root (a linked folder leads out of " + root + ")");
        return std::unexpected(file.error().message);
    }
    // A root that already ends in "/" gets no second one: "/" and "a/b.png" make "/a/b.png".
    return StagedOutput{std::move(*file), root + (root.ends_with('/') ? "" : "/") + rel};
}

std::expected<std::string, std::string> BatchState::write_file(const std::string& root,
                                                               const std::string& rel,
                                                               std::span<const std::uint8_t> bytes) const {
    auto output = begin_file(root, rel);
    if (!output)
        return std::unexpected(output.error());
    if (auto written = replace_whole(std::move(output->file), bytes); !written)
        return std::unexpected(written.error());
    return std::move(output->path);
}

void BatchState::take_over() {
    std::lock_guard lock(finished_mutex_);
    taken_over_ = true;
}

void BatchState::finish_unless_taken_over() {
    {
        // The lock ends with this block because `finish` takes the same mutex, which is not
        // recursive.
        std::lock_guard lock(finished_mutex_);
        if (taken_over_)
            return;
    }
    finish(1, "",
           "the interface did not take over the batch run within " + std::to_string(takeover_limit.count()) +
               " seconds");
}

void BatchState::finish(int code, const std::string& out, const std::string& err) {
    if (!args_)
        return;
    {
        std::lock_guard lock(finished_mutex_);
        if (finished_)
            return;
        // Set under the lock, so of two threads that arrive together one prints and the other
        // returns. Printing and exiting happen after the lock is given up.
        finished_ = true;
    }
    if (!out.empty())
        std::cout << out << '\n';
    if (!err.empty())
        std::cerr << "uloeditor: " << err << '\n';
    std::cout.flush();
    std::cerr.flush();
    // `std::_Exit` flushes no streams, so whatever is still buffered here would be lost with the
    // process.
    std::fflush(nullptr);
    exit_(code);
}

} // namespace ulo::batch
