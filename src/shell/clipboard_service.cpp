// The clipboard calls of the page: plugin:clipboard|read_text (the text, or null when the
// clipboard holds none), plugin:clipboard|write_text {text}, plugin:clipboard|read_image (the id of
// the picture, or null), and the picture calls plugin:image|size {rid} -> {width, height},
// plugin:image|rgba {rid} -> bytes (base64 text) and plugin:resources|close {rid}.

#include "base/base64.hpp"
#include "shell/shell_services.hpp"

namespace ulo::shell {
namespace {

using Reply = std::shared_ptr<platform::Reply>;

// On null the reply has already been rejected, so a handler only has to skip its work and must not
// answer again.
platform::Application* application_or_reject(AppHandle& app, const Reply& reply) {
    platform::Application* application = app.get();
    if (application == nullptr)
        reply->reject("the window is not ready");
    return application;
}

// The picture named by the call's "rid", or the failure message.
std::expected<platform::RgbaImage, std::string> picture(const CommandArgs& args,
                                                        const ResourceTable& resources) {
    auto values = extract(args, U64{"rid"});
    if (!values)
        return std::unexpected(values.error());
    // A missing or malformed rid and an id without a picture both end as a message, so the callers
    // have one failure path for either.
    auto image = resources.image(std::get<0>(*values));
    if (!image)
        return std::unexpected(unknown_resource(std::get<0>(*values)));
    return std::move(*image);
}

} // namespace

// The handlers hold references to the app handle and to the resource table inside the services, so
// both must outlive the registered handlers.
void register_clipboard_service(Dispatcher& dispatcher, ShellServices& services, AppHandle& app) {
    ResourceTable& resources = services.resources();
    dispatcher.add(service_call_name("clipboard", "read_text"),
                   [&app](const CommandArgs&, const Reply& reply) {
                       // The application is looked up at each call, not at registration, so
                       // handlers can be added while the handle still gives null. The inner
                       // callback copies the shared reply, which keeps it alive until the
                       // clipboard answers.
                       if (platform::Application* application = application_or_reject(app, reply))
                           application->read_clipboard_text([reply](std::optional<std::string> text) {
                               // An empty string still counts as text; only an absent value
                               // becomes null.
                               if (text)
                                   reply->resolve(*text);
                               else
                                   reply->resolve(nullptr);
                           });
                   });
    dispatcher.add(service_call_name("clipboard", "write_text"),
                   [&app](const CommandArgs& args, const Reply& reply) {
                       // The arguments are checked before the application, so a malformed call
                       // gets its own message even when the window is not ready.
                       auto values = extract(args, Text{"text"});
                       if (!values)
                           return reply->reject(values.error());
                       if (platform::Application* application = application_or_reject(app, reply)) {
                           application->write_clipboard_text(std::get<0>(*values));
                           // The write call hands back no result here, so null tells the page that
                           // the text was passed on, not that it was verified.
                           reply->resolve(nullptr);
                       }
                   });
    dispatcher.add(service_call_name("clipboard", "read_image"), [&app, &resources](const CommandArgs&,
                                                                                    const Reply& reply) {
        if (platform::Application* application = application_or_reject(app, reply))
            application->read_clipboard_image([reply, &resources](std::optional<platform::RgbaImage> image) {
                // The page receives an id instead of the pixels, and passes it back as "rid" to
                // ask for the size or the bytes. The picture enters the table only once the
                // clipboard has delivered one, so an empty clipboard uses up no id.
                if (image)
                    reply->resolve(resources.add(std::move(*image)));
                else
                    reply->resolve(nullptr);
            });
    });
    dispatcher.add(service_call_name("image", "size"),
                   [&resources](const CommandArgs& args, const Reply& reply) {
                       auto image = picture(args, resources);
                       if (!image)
                           return reply->reject(image.error());
                       nlohmann::ordered_json size;
                       size["width"] = image->width;
                       size["height"] = image->height;
                       reply->resolve(std::move(size));
                   });
    dispatcher.add(service_call_name("image", "rgba"),
                   [&resources](const CommandArgs& args, const Reply& reply) {
                       auto image = picture(args, resources);
                       if (!image)
                           return reply->reject(image.error());
                       // The bytes travel as text inside the reply: base64 spends four characters
                       // on three bytes, so 40,000 bytes grow to about 53,300 characters.
                       reply->resolve(encode_base64(image->rgba));
                   });
    dispatcher.add(service_call_name("resources", "close"),
                   [&resources](const CommandArgs& args, const Reply& reply) {
                       auto values = extract(args, U64{"rid"});
                       if (!values)
                           return reply->reject(values.error());
                       // A close that finds nothing is reported as a failure with the same message
                       // that the picture calls give for an unknown id.
                       if (!resources.close(std::get<0>(*values)))
                           return reply->reject(unknown_resource(std::get<0>(*values)));
                       reply->resolve(nullptr);
                   });
}

} // namespace ulo::shell
