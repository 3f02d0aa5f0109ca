#pragma once

#include "base/asio_prelude.hpp"

#include <boost/asio/posix/stream_descriptor.hpp>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace ulo::agent_proc {

// Copies queued texts into a child's standard input, each followed by "\n", in the order they were
// queued. Queuing never waits. The first failed write ends the writer: the pipe closes, the child
// sees the end of its input, and later texts are refused. When the sending side goes, the texts
// already queued are still written and then the pipe closes.
class StdinWriter : public std::enable_shared_from_this<StdinWriter> {
  public:
    explicit StdinWriter(boost::asio::posix::stream_descriptor pipe) : pipe_(std::move(pipe)) {}

    // False once the writer has ended.
    bool send(std::string text);
    void close_sending();

  private:
    void start_locked();
    void write_next();
    void end(std::unique_lock<std::mutex>& lock);

    boost::asio::posix::stream_descriptor pipe_; // touched only by the one running write chain
    std::mutex mutex_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool sending_closed_ = false;
    bool ended_ = false;
};

// The sending side of a writer, owned by the process table. Dropping it closes the sending side.
class StdinSender {
  public:
    explicit StdinSender(std::shared_ptr<StdinWriter> writer) : writer_(std::move(writer)) {}
    ~StdinSender() {
        if (writer_)
            writer_->close_sending();
    }
    StdinSender(StdinSender&&) noexcept = default;
    StdinSender& operator=(StdinSender&& other) noexcept {
        std::swap(writer_, other.writer_);
        return *this;
    }

    // False when the writer has ended.
    bool send(std::string text) const { return writer_ && writer_->send(std::move(text)); }

  private:
    std::shared_ptr<StdinWriter> writer_;
};

} // namespace ulo::agent_proc
