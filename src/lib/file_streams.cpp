#include "file_streams.hpp"

#include "lib/file_commands.hpp"
#include "shell/file_access.hpp"

#include <memory>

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
    if (open_.size() >= max_open)
        return std::unexpected("too many files are being written at once (" + std::to_string(max_open) + ")");
    const std::uint64_t stream = next_++;
    open_.emplace(stream, std::move(output));
    return stream;
}

std::expected<void, std::string> FileStreams::write(std::uint64_t stream,
                                                    std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    const auto found = open_.find(stream);
    if (found == open_.end())
        return std::unexpected(unknown_stream(stream));
    auto appended = found->second.file.append(bytes);
    if (!appended)
        open_.erase(found);
    return appended;
}

std::expected<std::string, std::string> FileStreams::finish(std::uint64_t stream) {
    std::unique_lock lock(mutex_);
    const auto found = open_.find(stream);
    if (found == open_.end())
        return std::unexpected(unknown_stream(stream));
    StagedOutput output = std::move(found->second);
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

void register_file_stream_commands(Dispatcher& dispatcher, shell::FileScope& scope,
                                   batch::BatchState& batch) {
    const auto streams = std::make_shared<FileStreams>();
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
        streams->abort(std::get<0>(*values));
        reply->resolve(nullptr);
    });
}

} // namespace ulo
