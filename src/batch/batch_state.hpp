#pragma once

#include "base/staged_file.hpp"
#include "batch_args.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ulo::batch {

// The interface takes a batch run over by asking for the batch arguments. A run it has not taken
// over after this long (a page that did not start, or one that cannot run batches) ends with a
// failure instead of waiting forever.
inline constexpr std::chrono::seconds takeover_limit{20};

// Shared host state of batch mode. Batch mode means exactly that `args` is present.
class BatchState {
  public:
    // How the process ends after `finish`; tests replace it.
    using Exit = std::function<void(int code)>;

    explicit BatchState(std::optional<BatchArgs> args, Exit exit = {});

    const std::optional<BatchArgs>& args() const { return args_; }
    const std::vector<std::string>& allowed_roots() const { return allowed_roots_; }

    // The batch arguments for the interface, or null in windowed mode.
    nlohmann::ordered_json batch_args() const;

    // Writes one output file below an allowed root; returns the written path.
    std::expected<std::string, std::string> write_file(const std::string& root, const std::string& rel,
                                                       std::span<const std::uint8_t> bytes) const;

    // Starts writing one output file piece by piece, with the checks of `write_file`: the staged
    // file, and the path that writing it answers.
    std::expected<StagedOutput, std::string> begin_file(const std::string& root,
                                                        const std::string& rel) const;

    // The first call in batch mode prints the report and ends the process with `code`;
    // every other call does nothing.
    void finish(int code, const std::string& out, const std::string& err);

    // The interface has asked for the batch arguments: the run is in its hands.
    void take_over();
    // Ends the run with exit code 1 and a plain message unless the interface has taken it over.
    void finish_unless_taken_over();

  private:
    std::optional<BatchArgs> args_;
    std::vector<std::string> allowed_roots_;
    std::mutex finished_mutex_;
    bool finished_ = false;
    bool taken_over_ = false;
    Exit exit_;
};

} // namespace ulo::batch
