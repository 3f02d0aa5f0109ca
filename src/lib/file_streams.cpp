/*
 * Keeps a table of half-written files, keyed by number, with the commands and the post receiver
 * that feed it. A begin command stages an output and stores it; pieces are then appended by
 * number, or by a posted body that names its stream through the token in the address; the end
 * command commits. Both routes meet in `write_locked`, which enforces the size limit. One mutex
 * guards the table, and a stream leaves it when it ends, is aborted or fails a write.
 */
#include "file_streams.hpp"

#include "bridge/bridge_token.hpp"
#include "lib/file_commands.hpp"
#include "shell/file_access.hpp"

#include <memory>
#include <vector>

namespace ulo {
namespace {

using Reply = std::shared_ptr<platform::Reply>;

std::string unknown_stream(std::uint64_t stream) {
    return "unknown file stream " + std::to_string(stream) + " (it ended or was never begun)";
}

// Begins a stream from a staged output or the failure of making one.
void begin(FileStreams& streams, platform::Reply& reply, std::expected<StagedOutput, std::string> output) {
    if (!output)
        return reply.reject(std::move(output.error()));
    settle(reply, streams.add(std::move(*output)));
}

} // namespace

std::expected<std::uint64_t, std::string> FileStreams::add(StagedOutput output) {
    std::lock_guard lock(mutex_);
    // Checked before a number is drawn: with 16 open the 17th is refused and `next_` stays put.
    // Numbers are not reused after an erase, so a late piece for an ended stream cannot land in a
    // newer one.
    if (open_.size() >= max_open)
        return std::unexpected("too many files are being written at once (" + std::to_string(max_open) + ")");
    const std::uint64_t stream = next_++;
    open_.emplace(stream, OpenStream{std::move(output), {}});
    return stream;
}

std::expected<void, std::string> FileStreams::write(std::uint64_t stream,
                                                    std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    const auto found = open_.find(stream);
    if (found == open_.end())
        return std::unexpected(unknown_stream(stream));
    return write_locked(found, bytes);
}

// Needs `mutex_` held by the caller and a valid iterator. On failure the entry is erased, so the
// caller must not touch the iterator again; earlier bytes of the piece may already be in the file,
// and a second try would repeat them.
std::expected<void, std::string>
FileStreams::write_locked(Streams::iterator stream, std::span<const std::uint8_t> bytes, std::size_t taken) {
    // Subtracting cannot wrap, as `taken` counts only bytes that passed this test. If the limit
    // were 8 MiB, 7 MiB taken would leave room for exactly 1 MiB more.
    if (bytes.size() > max_piece - taken) {
        open_.erase(stream);
        return std::unexpected("a file is written at most " + std::to_string(max_piece >> 20) +
                               " MiB at a time; the write was abandoned and the old file left as it was");
    }
    auto appended = stream->second.output.file.append(bytes);
    if (!appended)
        open_.erase(stream);
    return appended;
}

std::expected<std::string, std::string> FileStreams::address(std::uint64_t stream) {
    std::lock_guard lock(mutex_);
    const auto found = open_.find(stream);
    if (found == open_.end())
        return std::unexpected(unknown_stream(stream));
    // Made once and kept, so asking again gives the same address. If no token can be made, the
    // stream stays open and can still be written by number.
    if (found->second.token.empty()) {
        auto token = bridge::make_bridge_token();
        if (!token)
            return std::unexpected(token.error());
        found->second.token = std::move(*token);
    }
    return std::string(prefix) + found->second.token;
}

std::expected<void, std::string> FileStreams::write_posted(std::string_view url_path,
                                                           const platform::PostedBodyRead& read) {
    // A path outside `prefix` and a bare "/.piece/" both give an empty token, which is refused
    // below with the same answer as a wrong one.
    const std::string_view token = claims(url_path) ? url_path.substr(prefix.size()) : std::string_view{};
    std::vector<std::uint8_t> step(posted_step);
    std::lock_guard lock(mutex_);
    // Every open stream's token is compared, each in constant time, so the answer's timing tells
    // nothing about how much of a token was right.
    auto named = open_.end();
    for (auto it = open_.begin(); it != open_.end(); ++it)
        if (!it->second.token.empty() && bridge::constant_time_equal(it->second.token, token))
            named = it;
    if (token.empty() || named == open_.end())
        return std::unexpected("no file is being written at this address (it ended or was never begun)");
    // The lock stays held for the whole body: one piece of a stream lands at a time, in order.
    for (std::size_t taken = 0;;) {
        // `read` runs under `mutex_`, which is not recursive, so it must not call back into these
        // streams.
        auto got = read(step);
        if (!got) {
            open_.erase(named);
            return std::unexpected(got.error() + "; the write was abandoned and the old file left as it was");
        }
        if (*got == 0)
            return {};
        // A body of 2.5 MiB read in full steps passes `taken` as 0, 1 MiB and 2 MiB, so the limit
        // holds for the whole body and not for each step. On failure the entry is already erased,
        // hence the return at once.
        if (auto written = write_locked(named, std::span(step).first(*got), taken); !written)
            return written;
        taken += *got;
    }
}

std::expected<std::string, std::string> FileStreams::finish(std::uint64_t stream) {
    std::unique_lock lock(mutex_);
    const auto found = open_.find(stream);
    if (found == open_.end())
        return std::unexpected(unknown_stream(stream));
    // Taken out of the table before the commit, so the lock is not held during file work and a
    // piece that arrives meanwhile finds no stream. A failed commit therefore ends the stream as
    // well.
    StagedOutput output = std::move(found->second.output);
    open_.erase(found);
    lock.unlock();
    if (auto committed = output.file.commit(); !committed)
        return std::unexpected(committed.error());
    return std::move(output.path);
}

void FileStreams::abort(std::uint64_t stream) {
    std::lock_guard lock(mutex_);
    open_.erase(stream);
}

// The receiver keeps a reference, so `streams` must outlive it. An empty result means the body was
// taken; a text is the reason it was not.
platform::PostedBodyReceiver receive_stream_pieces(FileStreams& streams) {
    return [&streams](std::string_view path,
                      const platform::PostedBodyRead& read) -> std::optional<std::string> {
        if (!FileStreams::claims(path))
            return "nothing is taken at " + std::string(path);
        if (auto written = streams.write_posted(path, read); !written)
            return std::move(written.error());
        return std::nullopt;
    };
}

// The handlers refer to the table, scope and batch without owning them, so all three must outlive
// the handlers. The begin commands differ in how the path is checked and staged; after that a
// stream is handled by number alone.
void register_file_stream_commands(Dispatcher& dispatcher, FileStreams& stream_table, shell::FileScope& scope,
                                   batch::BatchState& batch) {
    FileStreams* const streams = &stream_table;
    dispatcher.add("write_file_begin", [streams, &scope](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"path"});
        if (!values)
            return reply->reject(values.error());
        const std::string& path = std::get<0>(*values);
        auto file = shell::begin_file(scope, path);
        if (!file)
            return reply->reject(std::move(file.error()));
        begin(*streams, *reply, StagedOutput{std::move(*file), path});
    });
    dispatcher.add("batch_write_file_begin", [streams, &batch](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"root"}, Text{"rel"});
        if (!values)
            return reply->reject(values.error());
        const auto& [root, rel] = *values;
        begin(*streams, *reply, batch.begin_file(root, rel));
    });
    dispatcher.add("agent_write_file_begin", [streams, &scope](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"docPath"}, Text{"rel"});
        if (!values)
            return reply->reject(values.error());
        const auto& [doc_path, rel] = *values;
        begin(*streams, *reply, begin_agent_file(scope, doc_path, rel));
    });
    dispatcher.add("write_file_piece", [streams](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, U64{"stream"}, Bytes{"data"});
        if (!values)
            return reply->reject(values.error());
        const auto& [stream, data] = *values;
        if (auto written = streams->write(stream, data); !written)
            return reply->reject(std::move(written.error()));
        reply->resolve(nullptr);
    });
    dispatcher.add("write_file_url", [streams](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, U64{"stream"});
        if (!values)
            return reply->reject(values.error());
        settle(*reply, streams->address(std::get<0>(*values)));
    });
    dispatcher.add("write_file_end", [streams](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, U64{"stream"});
        if (!values)
            return reply->reject(values.error());
        settle(*reply, streams->finish(std::get<0>(*values)));
    });
    dispatcher.add("write_file_abort", [streams](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, U64{"stream"});
        if (!values)
            return reply->reject(values.error());
        // An unknown number still resolves, so the page can abort after a failure that already
        // ended the stream.
        streams->abort(std::get<0>(*values));
        reply->resolve(nullptr);
    });
}

} // namespace ulo
