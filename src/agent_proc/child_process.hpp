#pragma once

#include "base/asio_prelude.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ulo::agent_proc {

// What to run: a program by its path (never searched for), its arguments after the program's own
// name, its whole environment and, when given, the folder it starts in.
struct ProcessDescription {
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::string> environment; // "NAME=value"
    std::optional<std::string> working_folder;
};

// A started child. It leads a process group of its own, so that ending it also ends whatever it
// started. Dropping the last reference kills the group unless the child has already been reaped.
class ChildProcess {
  public:
    ChildProcess(pid_t pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Sends SIGKILL to the child's process group. Once the child is reaped its id may belong to
    // someone else, so nothing is sent any more. Any thread.
    void kill();

    // Waits, without holding a thread, until the child ends and reaps it: its exit status when it
    // exited, nothing when a signal ended it or the wait failed. One waiter at a time.
    boost::asio::awaitable<std::optional<int>> wait_for_exit();

  private:
    struct Reaped {
        std::optional<int> exit_code;
    };
    // Nothing while the child still runs.
    std::optional<Reaped> try_reap();

    std::mutex mutex_;
    const pid_t pid_;
    const int pidfd_;
    bool reaped_ = false;
};

enum class StandardInput { pipe, null_device };

// The child and the host's ends of its pipes, bound to the executor given to `spawn_child`.
struct SpawnedChild {
    std::shared_ptr<ChildProcess> child;
    std::optional<boost::asio::posix::stream_descriptor> stdin_pipe; // with StandardInput::pipe only
    boost::asio::posix::stream_descriptor stdout_pipe;
    boost::asio::posix::stream_descriptor stderr_pipe;
};

// Starts a child with its standard output and error piped and its input from a pipe or from
// /dev/null. The child inherits no other descriptor of the host, starts with default signal
// handling and no blocked signals, and leads its own process group. Failure: the error number.
std::expected<SpawnedChild, int> spawn_child(const boost::asio::any_io_executor& executor,
                                             const ProcessDescription& description, StandardInput input);

} // namespace ulo::agent_proc
