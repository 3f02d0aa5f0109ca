#pragma once

// Boost 1.74's Asio needs <utility> before it.
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace ulo {

// The host's asynchronous runtime: worker threads running one Asio context, on which the tool
// server, the bridge, agent-process tasks and the asynchronous commands run.
class AsyncRuntime {
  public:
    explicit AsyncRuntime(unsigned threads = 2);
    ~AsyncRuntime();
    AsyncRuntime(const AsyncRuntime&) = delete;
    AsyncRuntime& operator=(const AsyncRuntime&) = delete;

    boost::asio::io_context& context() { return context_; }

    // Runs a detached task on a worker thread. A task that throws is dropped, never propagated.
    void spawn(std::function<void()> task);

    // Ends the workers; tasks not yet started never run. Called by the destructor too.
    void stop();

  private:
    boost::asio::io_context context_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    std::vector<std::thread> workers_;
};

} // namespace ulo
