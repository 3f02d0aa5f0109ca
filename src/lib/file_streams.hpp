#pragma once

#include "base/staged_file.hpp"
#include "batch/batch_state.hpp"
#include "lib/dispatcher.hpp"
#include "platform/platform.hpp"
#include "shell/file_scope.hpp"

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ulo {

// Files the page writes a piece at a time (a large document being saved, an export encoded frame
// by frame), so that neither side ever holds the whole file as one message. Each is begun with the
// checks of its one-call counterpart and written to a temporary file beside its place; it replaces
// the old file only when the page ends it, and a failed or abandoned one leaves the old file whole.
class FileStreams {
  public:
    // More streams than this at once can only be a page that leaks them.
    static constexpr std::size_t max_open = 16;
    // The page sends far smaller pieces; a larger one ends the stream.
    static constexpr std::size_t max_piece = platform::max_posted_bytes;
    // The page posts a stream's pieces to "/.piece/{token}" on its own address: a request body
    // crosses from the page many times faster than the same bytes as text in a command message.
    static constexpr std::string_view prefix = "/.piece/";

    // The stream's number.
    std::expected<std::uint64_t, std::string> add(StagedOutput output);
    // A failed or oversized write ends the stream and leaves the old file.
    std::expected<void, std::string> write(std::uint64_t stream, std::span<const std::uint8_t> bytes);

    // Whether an address path is one of the streams' (and never a page asset).
    static bool claims(std::string_view url_path) { return url_path.starts_with(prefix); }
    // The address path under which the page posts the open stream's pieces: `prefix` and a random
    // token that stands for this stream only.
    std::expected<std::string, std::string> address(std::uint64_t stream);
    // Writes a body posted to an address path to the stream it names as it reads it, a step of
    // `posted_step` bytes at a time, so that no piece is ever held whole; a body that fails to
    // arrive or runs past `max_piece` ends the stream, as a failed `write` does.
    std::expected<void, std::string> write_posted(std::string_view url_path,
                                                  const platform::PostedBodyRead& read);
    static constexpr std::size_t posted_step = 1 << 20;
    // Puts the file in place; the path text of the write.
    std::expected<std::string, std::string> finish(std::uint64_t stream);
    // Drops the stream and its temporary file; an unknown stream is fine.
    void abort(std::uint64_t stream);

  private:
    struct OpenStream {
        StagedOutput output;
        std::string token; // empty until the page asks for the stream's address
    };
    using Streams = std::map<std::uint64_t, OpenStream>;
    // Appends a part of a piece of which `taken` bytes came before it.
    std::expected<void, std::string> write_locked(Streams::iterator stream,
                                                  std::span<const std::uint8_t> bytes, std::size_t taken = 0);

    std::mutex mutex_;
    Streams open_;
    std::uint64_t next_ = 1;
};

// write_file_begin {path} (a path in the file-access scope, as plugin:fs|write_file),
// batch_write_file_begin {root, rel} (as batch_write_file), agent_write_file_begin {docPath, rel}
// (as agent_write_file): each answers a stream number; write_file_piece {stream, data},
// write_file_end {stream} (answers the written path) and write_file_abort {stream}.
// write_file_url {stream} answers the address path to post the stream's pieces to, which carries
// them many times faster than write_file_piece.
void register_file_stream_commands(Dispatcher& dispatcher, FileStreams& streams, shell::FileScope& scope,
                                   batch::BatchState& batch);

// The page's posts to its own address, taken by the file streams.
platform::PostedBodyReceiver receive_stream_pieces(FileStreams& streams);

} // namespace ulo
