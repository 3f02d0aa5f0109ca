#pragma once

#include "platform/platform.hpp"

#include <atomic>
#include <webkit2/webkit2.h>

namespace ulo::platform::gtk {

// Answers one `postMessage` of the page. The web view's reply object may only be touched on the
// main thread, so settlements from other threads hop there first.
class ScriptReply final : public Reply {
  public:
    ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context);
    ~ScriptReply() override;
    ScriptReply(const ScriptReply&) = delete;
    ScriptReply& operator=(const ScriptReply&) = delete;

    void resolve(nlohmann::ordered_json value) override;
    void reject(std::string message) override;

  private:
    WebKitScriptMessageReply* reply_;
    JSCContext* context_;
    std::atomic<bool> settled_{false};
};

} // namespace ulo::platform::gtk
