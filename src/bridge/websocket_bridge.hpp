#pragma once

#include "base/asio_prelude.hpp"
#include "bridge/discovery_file.hpp"
#include "bridge/request_forwarding.hpp"

#include <boost/asio/io_context.hpp>

namespace ulo::bridge {

// Starts the WebSocket bridge as a task on `context` and returns at once. The bridge listens on
// 127.0.0.1 at a port the system chooses and publishes that port with a fresh token in the
// discovery file; a client sends {id?, method, params?} text frames, which are carried into the
// page through `forward`. A failure to start leaves the host running without a bridge.
void start(boost::asio::io_context& context, Forward forward, PublishedDiscovery& published);

} // namespace ulo::bridge
