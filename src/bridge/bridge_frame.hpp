#pragma once

#include "base/asio_prelude.hpp"
#include "bridge/request_forwarding.hpp"

#include <boost/asio/awaitable.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace ulo::bridge {

// The reply to one text frame of a bridge client {id?, method, params?}: the page's answer with the
// client's `id` added, or {"error", "id", "ok": false} when the frame or the answer is unusable.
// The client's id is only echoed; the page never sees it.
boost::asio::awaitable<nlohmann::json> answer_frame(std::string text, Forward forward);

} // namespace ulo::bridge
