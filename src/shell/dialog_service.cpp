// The file dialogs of the page: plugin:dialog|open and plugin:dialog|save, arguments {title?,
// filters?: [{name, extensions}], defaultPath?, multiple?, directory?, recursive?}. What the user
// picks joins the file-access scope before the page hears of it: picked files one by one, a
// picked folder with its files (everything below it when the call asked for recursive access),
// the chosen save path as one file. A cancelled dialog answers null.

#include "base/utf8_lossy.hpp"
#include "shell/shell_services.hpp"

namespace ulo::shell {
namespace {

using Reply = std::shared_ptr<platform::Reply>;

// A missing or null "filters" gives an empty list, not a failure. The first malformed part ends
// the reading, and no partial list is returned.
std::expected<std::vector<platform::FileFilter>, std::string> read_filters(const CommandArgs& args) {
    std::vector<platform::FileFilter> filters;
    const nlohmann::json* value = args.find("filters");
    if (value == nullptr || value->is_null())
        return filters;
    // The message describes the very value that did not fit: for extensions ["png", 5] it speaks
    // of the 5, not of the filter around it.
    const auto refuse = [&](const nlohmann::json& found) {
        return std::unexpected(args.invalid("filters", "invalid type: " + describe_json_value(found) +
                                                           ", expected a sequence of {name, extensions}"));
    };
    if (!value->is_array())
        return refuse(*value);
    for (const nlohmann::json& item : *value) {
        // The order of these tests matters: indexing a const JSON object with an absent key is
        // undefined, so contains has to come before each lookup.
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            !item.contains("extensions") || !item["extensions"].is_array())
            return refuse(item);
        platform::FileFilter filter{item["name"].get<std::string>(), {}};
        for (const nlohmann::json& extension : item["extensions"]) {
            if (!extension.is_string())
                return refuse(extension);
            filter.extensions.push_back(extension.get<std::string>());
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

// Reads the options that both dialogs share. "recursive" is left to the open handler, since a save
// has no use for it.
std::expected<platform::FileDialogRequest, std::string> read_request(const CommandArgs& args,
                                                                     platform::FileDialogRequest::Kind kind) {
    auto values = extract(args, OptionalText{"title"}, OptionalText{"defaultPath"}, OptionalBool{"multiple"},
                          OptionalBool{"directory"});
    if (!values)
        return std::unexpected(values.error());
    auto filters = read_filters(args);
    if (!filters)
        return std::unexpected(filters.error());
    const auto& [title, default_path, multiple, directory] = *values;
    platform::FileDialogRequest request;
    request.kind = kind;
    // Absent options turn into empty text or false here, so the request carries plain values.
    request.title = title.value_or("");
    request.default_path = default_path.value_or("");
    request.multiple = multiple.value_or(false);
    request.directory = directory.value_or(false);
    request.filters = std::move(*filters);
    return request;
}

// The reply is used here only when there is no application, and then done is never called.
// Otherwise answering the page is left entirely to done.
void show(AppHandle& app, platform::FileDialogRequest request,
          std::function<void(std::optional<std::vector<std::string>>)> done, const Reply& reply) {
    platform::Application* application = app.get();
    if (application == nullptr)
        return reply->reject("the window is not ready");
    application->show_file_dialog(std::move(request), std::move(done));
}

} // namespace

// The callbacks may run long after the handler has returned. They own a share of the reply but
// only refer to the scope, which must outlive them.
void register_dialog_service(Dispatcher& dispatcher, ShellServices& services, AppHandle& app) {
    FileScope& scope = services.scope();
    dispatcher.add(
        service_call_name("dialog", "open"), [&scope, &app](const CommandArgs& args, const Reply& reply) {
            auto request = read_request(args, platform::FileDialogRequest::Kind::open);
            if (!request)
                return reply->reject(request.error());
            // A malformed "recursive" is refused before the dialog appears, so the user is not
            // asked to pick something for a call that fails anyway.
            auto recursive = extract(args, OptionalBool{"recursive"});
            if (!recursive)
                return reply->reject(recursive.error());
            // These flags are copied out because the request is moved into show below and the
            // callback needs them afterwards.
            const bool folders = request->directory;
            const bool multiple = request->multiple;
            const bool below = std::get<0>(*recursive).value_or(false);
            show(
                app, std::move(*request),
                [&scope, reply, folders, multiple, below](std::optional<std::vector<std::string>> chosen) {
                    if (!chosen)
                        return reply->resolve(nullptr);
                    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
                    // The scope takes each path with its exact bytes. The page gets the utf8_lossy
                    // form, because JSON text must be valid UTF-8 while a file name can hold other
                    // bytes.
                    for (const std::string& path : *chosen) {
                        if (folders)
                            scope.allow_directory(path, below);
                        else
                            scope.allow_file(path);
                        paths.push_back(utf8_lossy(path));
                    }
                    // The shape follows what was asked for, not how many were picked: one file
                    // gives ["/a/b.png"] when multiple was set and "/a/b.png" when it was not.
                    reply->resolve(multiple ? paths : paths.front());
                },
                reply);
        });
    dispatcher.add(service_call_name("dialog", "save"),
                   [&scope, &app](const CommandArgs& args, const Reply& reply) {
                       auto request = read_request(args, platform::FileDialogRequest::Kind::save);
                       if (!request)
                           return reply->reject(request.error());
                       // Both options are read from the page but overruled, so a save always asks
                       // for a single file.
                       request->multiple = false;
                       request->directory = false;
                       show(
                           app, std::move(*request),
                           [&scope, reply](std::optional<std::vector<std::string>> chosen) {
                               if (!chosen)
                                   return reply->resolve(nullptr);
                               // Only the first path is used, and the page gets it as plain text,
                               // never as an array.
                               scope.allow_file(chosen->front());
                               reply->resolve(utf8_lossy(chosen->front()));
                           },
                           reply);
                   });
}

} // namespace ulo::shell
