// The file-access calls of the page: plugin:fs|{exists, mkdir, read_dir, read_file, read_text_file,
// remove, write_file, write_text_file}. Paths are absolute; "append" adds to a file instead of
// replacing it. A folder's entries come as [{name, isDirectory, isFile, isSymlink}].

#include "shell/file_access.hpp"
#include "shell/shell_services.hpp"

namespace ulo::shell {
namespace {

using Reply = std::shared_ptr<platform::Reply>;

// Settles calls that have no value to give back: success resolves with null, failure rejects with
// the error text. Calls that yield a value go through `settle` instead.
void answer(platform::Reply& reply, const std::expected<void, std::string>& done) {
    if (done)
        reply.resolve(nullptr);
    else
        reply.reject(done.error());
}

// A missing `append` counts as false, so a write replaces the file unless the page explicitly asks
// for appending.
WriteMode write_mode(const std::optional<bool>& append) {
    return append.value_or(false) ? WriteMode::append : WriteMode::replace;
}

} // namespace

// Each handler unpacks its arguments first and returns as soon as it has rejected, so bad
// arguments never reach the disk and the reply is settled once. The handlers hold the scope by
// reference: `services` must outlive them, and a grant added after registration counts from the
// next call on.
void register_file_access_service(Dispatcher& dispatcher, ShellServices& services) {
    FileScope& scope = services.scope();
    dispatcher.add(service_call_name("fs", "mkdir"), [&scope](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"path"}, OptionalBool{"recursive"});
        if (!values)
            return reply->reject(values.error());
        const auto& [path, recursive] = *values;
        // Without `recursive` the parent folder must already be there, since making parents is
        // something the page has to ask for.
        answer(*reply, make_directory(scope, path, recursive.value_or(false)));
    });
    dispatcher.add(service_call_name("fs", "exists"), [&scope](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"path"});
        if (!values)
            return reply->reject(values.error());
        // The reply has three outcomes: true, false, or a rejection for a path outside the scope,
        // so "not there" is never confused with "not allowed".
        settle(*reply, path_exists(scope, std::get<0>(*values)));
    });
    dispatcher.add(service_call_name("fs", "read_dir"),
                   [&scope](const CommandArgs& args, const Reply& reply) {
                       auto values = extract(args, Text{"path"});
                       if (!values)
                           return reply->reject(values.error());
                       auto entries = read_directory(scope, std::get<0>(*values));
                       if (!entries)
                           return reply->reject(entries.error());
                       // Made an array from the start, because a default JSON value is null and an
                       // empty folder would then resolve to null instead of [].
                       nlohmann::ordered_json list = nlohmann::ordered_json::array();
                       // Four pairs that each begin with a string are turned into one JSON object
                       // by the library, and the ordered type keeps the keys in the order written
                       // here.
                       for (const DirectoryEntry& entry : *entries)
                           list.push_back({{"name", entry.name},
                                           {"isDirectory", entry.is_directory},
                                           {"isFile", entry.is_file},
                                           {"isSymlink", entry.is_symlink}});
                       reply->resolve(std::move(list));
                   });
    // With `offset` and `length`, one piece of the file: a large one is read a piece at a time.
    dispatcher.add(service_call_name("fs", "read_file"), [&scope](const CommandArgs& args,
                                                                  const Reply& reply) {
        auto values = extract(args, Text{"path"}, OptionalU64{"offset"}, OptionalU64{"length"});
        if (!values)
            return reply->reject(values.error());
        const auto& [path, offset, length] = *values;
        // Either number alone selects the piece read. An `offset` of 100 without `length` reads up
        // to `max_read_piece` bytes from byte 100, and a `length` of 10 without `offset` reads the
        // first 10. Even an explicit `offset` of 0 counts as given, so that reply is capped at one
        // piece; the whole file is read only when both are absent.
        if (offset || length)
            return settle(*reply,
                          read_file_piece(scope, path, offset.value_or(0), length.value_or(max_read_piece)));
        settle(*reply, read_file(scope, path));
    });
    dispatcher.add(service_call_name("fs", "read_text_file"),
                   [&scope](const CommandArgs& args, const Reply& reply) {
                       auto values = extract(args, Text{"path"});
                       if (!values)
                           return reply->reject(values.error());
                       settle(*reply, read_text_file(scope, std::get<0>(*values)));
                   });
    dispatcher.add(service_call_name("fs", "remove"), [&scope](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"path"}, OptionalBool{"recursive"});
        if (!values)
            return reply->reject(values.error());
        const auto& [path, recursive] = *values;
        // Without `recursive` a folder that still has entries is not removed, so the page must ask
        // explicitly before a whole tree goes.
        answer(*reply, remove_path(scope, path, recursive.value_or(false)));
    });
    dispatcher.add(service_call_name("fs", "write_file"),
                   [&scope](const CommandArgs& args, const Reply& reply) {
                       auto values = extract(args, Text{"path"}, Bytes{"data"}, OptionalBool{"append"});
                       if (!values)
                           return reply->reject(values.error());
                       const auto& [path, data, append] = *values;
                       // `path` and `data` are bindings into `values`, which therefore has to stay
                       // alive until the write has returned.
                       answer(*reply, write_file(scope, path, data, write_mode(append)));
                   });
    dispatcher.add(service_call_name("fs", "write_text_file"),
                   [&scope](const CommandArgs& args, const Reply& reply) {
                       auto values = extract(args, Text{"path"}, Text{"data"}, OptionalBool{"append"});
                       if (!values)
                           return reply->reject(values.error());
                       const auto& [path, data, append] = *values;
                       // The text is written as the bytes it already consists of, with no
                       // conversion and no closing zero. The length comes from `size()`, so "é" in
                       // UTF-8 counts as 2 bytes and a zero byte inside the text does not end it.
                       // The pointer is good only as long as `data` is.
                       const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
                       answer(*reply, write_file(scope, path, {bytes, data.size()}, write_mode(append)));
                   });
}

} // namespace ulo::shell
