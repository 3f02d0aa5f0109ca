/*
 * Several threads run one Asio context, and a work guard keeps them waiting for tasks while the
 * queue is empty.
 */
#include "async_runtime.hpp"

#include <boost/asio/post.hpp>

namespace ulo {

AsyncRuntime::AsyncRuntime(unsigned threads) : work_(boost::asio::make_work_guard(context_)) {
    // A request for 0 threads still starts one, since otherwise no posted task would run.
    for (unsigned i = 0; i < std::max(1u, threads); ++i) {
        workers_.emplace_back([this] {
            // A throwing task leaves `run()` early, so the loop enters it again. A normal return
            // ends the thread.
            for (;;) {
                try {
                    context_.run();
                    return;
                } catch (...) {
                    // A failed task must not take the worker down with it.
                }
            }
        });
    }
}

AsyncRuntime::~AsyncRuntime() {
    stop();
}

void AsyncRuntime::spawn(std::function<void()> task) {
    boost::asio::post(context_, std::move(task));
}

void AsyncRuntime::stop() {
    work_.reset();
    context_.stop();
    for (auto& worker : workers_) {
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
            worker.join();
    }
    workers_.clear();
}

} // namespace ulo
