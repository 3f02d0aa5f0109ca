#pragma once

#include "base/asio_prelude.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <thread>

namespace ulo::testing {

// An io_context that runs on its own thread for the life of the object, for servers that the test
// reaches as an outside client would.
class BackgroundContext {
  public:
    BackgroundContext() : runner_([this] { context_.run(); }) {}
    ~BackgroundContext() {
        work_.reset();
        context_.stop();
        runner_.join();
    }
    BackgroundContext(const BackgroundContext&) = delete;
    BackgroundContext& operator=(const BackgroundContext&) = delete;

    boost::asio::io_context& context() { return context_; }

    // A listener on 127.0.0.1 at a port the system chooses.
    boost::asio::ip::tcp::acceptor loopback_listener() {
        return boost::asio::ip::tcp::acceptor(
            context_, boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    }

  private:
    boost::asio::io_context context_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_{context_.get_executor()};
    std::thread runner_;
};

} // namespace ulo::testing
