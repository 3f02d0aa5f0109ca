#include "child_process.hpp"

#include "agent_proc/owned_fd.hpp"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ulo::agent_proc {
namespace {

namespace asio = boost::asio;

struct Pipe {
    OwnedFd read;
    OwnedFd write;
};

// Both ends close on exec, so that no other child started meanwhile holds them.
std::expected<Pipe, int> make_pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::unexpected(errno);
    return Pipe{OwnedFd(ends[0]), OwnedFd(ends[1])};
}

// A write to a child that has closed its input must fail with an error, not end the host.
// Children get the default action back when they start.
void ignore_broken_pipes() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

class SpawnSettings {
  public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

std::vector<char*> null_terminated(const std::vector<std::string>& texts,
                                   const std::string* first = nullptr) {
    std::vector<char*> pointers;
    if (first != nullptr)
        pointers.push_back(const_cast<char*>(first->c_str()));
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::~ChildProcess() {
    kill();
    ::close(pidfd_);
}

void ChildProcess::kill() {
    const std::lock_guard lock(mutex_);
    if (!reaped_)
        ::kill(-pid_, SIGKILL);
}

std::optional<ChildProcess::Reaped> ChildProcess::try_reap() {
    const std::lock_guard lock(mutex_);
    if (reaped_)
        return Reaped{};
    siginfo_t info{};
    int result;
    do {
        result = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Nobody else reaps our children; should it happen all the same, the id is no longer ours.
        reaped_ = true;
        return Reaped{};
    }
    if (info.si_pid == 0)
        return std::nullopt;
    reaped_ = true;
    if (info.si_code == CLD_EXITED)
        return Reaped{info.si_status};
    return Reaped{};
}

asio::awaitable<std::optional<int>> ChildProcess::wait_for_exit() {
    // The process descriptor turns readable when the child ends.
    const int watched = ::fcntl(pidfd_, F_DUPFD_CLOEXEC, 0);
    if (watched < 0)
        co_return std::nullopt;
    asio::posix::stream_descriptor watch(co_await asio::this_coro::executor, watched);
    for (;;) {
        if (auto reaped = try_reap())
            co_return reaped->exit_code;
        boost::system::error_code error;
        co_await watch.async_wait(asio::posix::descriptor_base::wait_read,
                                  asio::redirect_error(asio::use_awaitable, error));
        if (error)
            co_return std::nullopt;
    }
}

std::expected<SpawnedChild, int> spawn_child(const asio::any_io_executor& executor,
                                             const ProcessDescription& description, StandardInput input) {
    ignore_broken_pipes();
    std::optional<Pipe> in;
    if (input == StandardInput::pipe) {
        auto made = make_pipe();
        if (!made)
            return std::unexpected(made.error());
        in = std::move(*made);
    }
    auto out = make_pipe();
    if (!out)
        return std::unexpected(out.error());
    auto err = make_pipe();
    if (!err)
        return std::unexpected(err.error());

    SpawnSettings settings;
    if (in)
        posix_spawn_file_actions_adddup2(&settings.actions, in->read.get(), STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&settings.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&settings.actions, out->write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&settings.actions, err->write.get(), STDERR_FILENO);
    // Whatever else the host has open (its listening sockets above all) stays with the host, even
    // a descriptor that some library opened without close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&settings.actions, STDERR_FILENO + 1);
    if (description.working_folder)
        posix_spawn_file_actions_addchdir_np(&settings.actions, description.working_folder->c_str());

    sigset_t no_signals;
    sigemptyset(&no_signals);
    sigset_t all_signals;
    sigfillset(&all_signals);
    posix_spawnattr_setflags(&settings.attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&settings.attributes, 0);
    posix_spawnattr_setsigmask(&settings.attributes, &no_signals);
    posix_spawnattr_setsigdefault(&settings.attributes, &all_signals);

    std::vector<char*> argv = null_terminated(description.arguments, &description.program);
    std::vector<char*> envp = null_terminated(description.environment);
    pid_t pid = 0;
    if (const int failed = ::posix_spawn(&pid, description.program.c_str(), &settings.actions,
                                         &settings.attributes, argv.data(), envp.data()))
        return std::unexpected(failed);

    // Called directly: this C library's header declares the wrapper without C linkage.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        const int failed = errno;
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return std::unexpected(failed);
    }
    SpawnedChild spawned{std::make_shared<ChildProcess>(pid, pidfd), std::nullopt,
                         asio::posix::stream_descriptor(executor, out->read.release()),
                         asio::posix::stream_descriptor(executor, err->read.release())};
    if (in)
        spawned.stdin_pipe.emplace(executor, in->write.release());
    // The child's ends close with the pipes here: the host keeps only its own.
    return spawned;
}

} // namespace ulo::agent_proc
