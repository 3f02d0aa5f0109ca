/*
 * Queues texts under a mutex and writes them one by one in a chain of asynchronous writes on the
 * pipe's executor. `send` and `close_sending` start the chain if none is running, and each
 * completed write leads to the next. The chain closes the pipe after a failed write, or once the
 * queue is empty and sending is closed.
 */
#include "stdin_writer.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

namespace ulo::agent_proc {

namespace asio = boost::asio;

bool StdinWriter::send(std::string text) {
    std::unique_lock lock(mutex_);
    if (ended_)
        return false;
    text += '\n';
    queue_.push_back(std::move(text));
    start_locked();
    return true;
}

void StdinWriter::close_sending() {
    std::unique_lock lock(mutex_);
    sending_closed_ = true;
    // Needed even with an empty queue: the chain then finds nothing to write and closes the pipe.
    start_locked();
}

// One write chain at a time runs on the executor; it picks up whatever is queued meanwhile.
void StdinWriter::start_locked() {
    if (writing_ || ended_)
        return;
    // Set before posting, so a second `send` cannot start another chain before the first one runs.
    writing_ = true;
    asio::post(pipe_.get_executor(), [self = shared_from_this()] { self->write_next(); });
}

void StdinWriter::write_next() {
    std::unique_lock lock(mutex_);
    if (queue_.empty()) {
        writing_ = false;
        if (sending_closed_)
            end(lock);
        return;
    }
    // Elements of a deque keep their place while others are appended.
    const std::string& text = queue_.front();
    // The text stays at the front until its write completes, because the buffer only refers to its
    // bytes.
    lock.unlock();
    asio::async_write(pipe_, asio::buffer(text),
                      [self = shared_from_this()](boost::system::error_code error, std::size_t) {
                          std::unique_lock lock(self->mutex_);
                          if (error) {
                              self->writing_ = false;
                              self->end(lock);
                              return;
                          }
                          self->queue_.pop_front();
                          lock.unlock();
                          self->write_next();
                      });
}

void StdinWriter::end(std::unique_lock<std::mutex>& lock) {
    ended_ = true;
    queue_.clear();
    lock.unlock();
    boost::system::error_code ignored;
    pipe_.close(ignored);
}

} // namespace ulo::agent_proc
