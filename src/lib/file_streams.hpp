#pragma once

#include "base/staged_file.hpp"
#include "batch/batch_state.hpp"
#include "lib/dispatcher.hpp"
#include "shell/file_scope.hpp"

#include <cstdint>
#include <expected>
#include <map>
#include <mutex>
#include <span>
#include <string>

namespace ulo {

// Files the page writes a piece at a time (a large document being saved, an export encoded frame
// by frame), so that neither side ever holds the whole file as one message. Each is begun with the
// checks of its one-call counterpart and written to a temporary file beside its place; it replaces
// the old file only when the page ends it, and a failed or abandoned one leaves the old file whole.
class FileStreams {
  public:
    // More streams than this at once can only be a page that leaks them.
    static constexpr std::size_t max_open = 16;

    // The stream's number.
    std::expected<std::uint64_t, std::string> add(StagedOutput output);
    // A failed write ends the stream and leaves the old file.
    std::expected<void, std::string> write(std::uint64_t stream, std::span<const std::uint8_t> bytes);
    // Puts the file in place; the path text of the write.
    std::expected<std::string, std::string> finish(std::uint64_t stream);
    // Drops the stream and its temporary file; an unknown stream is fine.
    void abort(std::uint64_t stream);

  private:
    std::mutex mutex_;
    std::map<std::uint64_t, StagedOutput> open_;
    std::uint64_t next_ = 1;
};

// write_file_begin {path} (a path in the file-access scope, as plugin:fs|write_file),
// batch_write_file_begin {root, rel} (as batch_write_file), agent_write_file_begin {docPath, rel}
// (as agent_write_file): each answers a stream number; write_file_piece {stream, data},
// write_file_end {stream} (answers the written path) and write_file_abort {stream}.
void register_file_stream_commands(Dispatcher& dispatcher, shell::FileScope& scope, batch::BatchState& batch);

} // namespace ulo
