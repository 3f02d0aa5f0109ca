#include "script_reply.hpp"

#include "main_thread.hpp"

namespace ulo::platform::gtk {

ScriptReply::ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context)
    : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}

ScriptReply::~ScriptReply() {
    // The last owner may be a worker thread; release the web view's objects on the main thread.
    WebKitScriptMessageReply* reply = reply_;
    JSCContext* context = context_;
    const bool answered = settled_.load();
    run_on_main([reply, context, answered] {
        if (!answered)
            webkit_script_message_reply_return_error_message(reply, "command ended without an answer");
        webkit_script_message_reply_unref(reply);
        g_object_unref(context);
    });
}

void ScriptReply::resolve(nlohmann::ordered_json value) {
    if (settled_.exchange(true))
        return;
    WebKitScriptMessageReply* reply = webkit_script_message_reply_ref(reply_);
    JSCContext* context = JSC_CONTEXT(g_object_ref(context_));
    run_on_main([reply, context,
                 text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)] {
        // The page receives the JSON text and parses it itself: a value handed over as an object
        // loses its key order on the way to the web process.
        JSCValue* result = jsc_value_new_string(context, text.c_str());
        webkit_script_message_reply_return_value(reply, result);
        g_object_unref(result);
        webkit_script_message_reply_unref(reply);
        g_object_unref(context);
    });
}

void ScriptReply::reject(std::string message) {
    if (settled_.exchange(true))
        return;
    WebKitScriptMessageReply* reply = webkit_script_message_reply_ref(reply_);
    run_on_main([reply, message = std::move(message)] {
        webkit_script_message_reply_return_error_message(reply, message.c_str());
        webkit_script_message_reply_unref(reply);
    });
}

} // namespace ulo::platform::gtk
