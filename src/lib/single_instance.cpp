/*
 * Settles at startup which process listens on the socket and which hands its documents over.
 * `claim` holds a file lock while it tries `hand_over`, and goes on to bind a listener when nobody
 * answers the connect. `serve` then moves that listener into a `Server`, whose accept loop reads
 * one JSON line per connection, passes the addresses to the callback and writes back "ok" or
 * "refused". Setup errors turn into the standalone role instead of being reported.
 */
#include "single_instance.hpp"

// Boost 1.74's Asio needs <utility> before it.
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace ulo {
namespace {

namespace asio = boost::asio;
using Local = asio::local::stream_protocol;

// Caps the buffer of one connection at 1,048,576 bytes. If no newline turns up within that, the
// read ends with an error and the sender gets no answer.
constexpr std::size_t message_limit = 1 << 20;
// Used on both ends: the sender applies it to each blocking send and receive, the listener to a
// connection as a whole.
constexpr auto answer_time = std::chrono::seconds(5);
constexpr std::string_view socket_name = "/instance.sock";
constexpr std::string_view lock_name = "/instance.lock";

// The folder exists as a real folder of ours that nobody else can enter.
bool private_folder(const std::string& folder) {
    // An existing entry is accepted here whatever it is; the checks below judge it.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // `lstat` does not follow a link, so a link to a folder fails the `S_ISDIR` test. Any group or
    // other bit fails as well: 0750 & 077 leaves 050.
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

// The kernel supplies these credentials, so the other end cannot state a user id of its own
// choosing.
bool peer_is_us(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

std::optional<sockaddr_un> socket_address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // `>=` keeps one byte for the terminating zero, which the zeroed struct already holds. With
    // the 108 bytes Linux gives `sun_path`, 107 characters fit and 108 do not.
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    path.copy(address.sun_path, path.size());
    return address;
}

// Owns one file descriptor and closes it on every return path, unless `release` has passed it on
// and left -1 behind.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

bool send_all(int fd, std::string_view text) {
    while (!text.empty()) {
        // Without `MSG_NOSIGNAL`, writing to a peer that has closed would raise SIGPIPE and could
        // end the process. A short send is normal; the loop goes on with the rest.
        const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Of these, `nobody_there` alone lets `claim` replace the socket; `failed` may mean that a live
// editor is behind it.
enum class HandOver { taken, nobody_there, failed };

// Hands the documents to the editor listening at `address`.
HandOver hand_over(const sockaddr_un& address, const std::vector<std::string>& urls) {
    Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return HandOver::failed;
    // ECONNREFUSED means a socket file without a listener, ENOENT no file at all.
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return errno == ECONNREFUSED || errno == ENOENT ? HandOver::nobody_there : HandOver::failed;
    if (!peer_is_us(fd.get()))
        return HandOver::failed;
    const timeval limit{static_cast<time_t>(answer_time.count()), 0};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (!send_all(fd.get(), nlohmann::json{{"open", urls}}.dump() + "\n"))
        return HandOver::failed;
    std::string answer;
    char chunk[64];
    // The answer may come in pieces, so reading goes on until a newline or 64 bytes. A timeout or
    // an early close leaves it incomplete, which counts as failed.
    while (answer.find('\n') == std::string::npos && answer.size() < sizeof chunk) {
        const ssize_t n = ::recv(fd.get(), chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(chunk, static_cast<std::size_t>(n));
    }
    return answer == "ok\n" ? HandOver::taken : HandOver::failed;
}

std::optional<std::vector<std::string>> document_urls(const std::string& line) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and is refused below. An empty list is valid; a single entry that is no string refuses the
    // whole message.
    const auto message = nlohmann::json::parse(line, nullptr, false);
    if (!message.is_object() || !message.contains("open") || !message["open"].is_array())
        return std::nullopt;
    std::vector<std::string> urls;
    for (const auto& url : message["open"]) {
        if (!url.is_string())
            return std::nullopt;
        urls.push_back(url.get<std::string>());
    }
    return urls;
}

} // namespace

std::string single_instance_folder() {
    // An empty or relative value is passed over.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/')
        return std::string(runtime) + "/uloeditor";
    return "/tmp/uloeditor-" + std::to_string(::getuid());
}

// The accepting side, alive while connections are being served.
struct SingleInstance::Server : std::enable_shared_from_this<SingleInstance::Server> {
    Server(asio::io_context& context, int listener, std::function<void(std::vector<std::string>)> deliver)
        : acceptor(context, Local(), listener), deliver(std::move(deliver)) {}

    void accept() {
        acceptor.async_accept(
            [self = shared_from_this()](const boost::system::error_code& error, Local::socket peer) {
                // Closing the acceptor ends the loop here and drops the handler's hold on the
                // server. Other errors skip one connection and accept again.
                if (error == asio::error::operation_aborted || !self->acceptor.is_open())
                    return;
                if (!error)
                    self->take(std::move(peer));
                self->accept();
            });
    }

    void take(Local::socket peer) {
        if (!peer_is_us(peer.native_handle()))
            return;
        // Shared by the handlers, so it lives until the last of them is done. `answer` is a member
        // because `async_write` does not copy the bytes it sends.
        struct Connection {
            explicit Connection(Local::socket peer) : socket(std::move(peer)), timer(socket.get_executor()) {}
            Local::socket socket;
            asio::streambuf buffer{message_limit};
            asio::steady_timer timer;
            std::string answer;
        };
        auto connection = std::make_shared<Connection>(std::move(peer));
        // A peer that says nothing is let go.
        connection->timer.expires_after(answer_time);
        connection->timer.async_wait([connection](const boost::system::error_code& error) {
            if (!error)
                connection->socket.close();
        });
        asio::async_read_until(connection->socket, connection->buffer, '\n',
                               [self = shared_from_this(), connection](const boost::system::error_code& error,
                                                                       std::size_t size) {
                                   if (error)
                                       return (void)connection->timer.cancel();
                                   // `size` counts up to and including the newline; the buffer may
                                   // hold more after it.
                                   std::string line(asio::buffers_begin(connection->buffer.data()),
                                                    asio::buffers_begin(connection->buffer.data()) +
                                                        static_cast<std::ptrdiff_t>(size));
                                   const auto urls = document_urls(line);
                                   connection->answer = urls ? "ok\n" : "refused\n";
                                   // Runs before the write starts, so the sender reads "ok" after
                                   // `deliver` has returned.
                                   if (urls)
                                       self->deliver(*urls);
                                   asio::async_write(
                                       connection->socket, asio::buffer(connection->answer),
                                       [connection](const boost::system::error_code&, std::size_t) {
                                           connection->timer.cancel();
                                           boost::system::error_code ignored;
                                           connection->socket.close(ignored);
                                       });
                               });
    }

    Local::acceptor acceptor;
    std::function<void(std::vector<std::string>)> deliver;
};

SingleInstance::SingleInstance(Role role, int listener, std::string socket_path)
    : role_(role), listener_(listener), socket_path_(std::move(socket_path)) {
    struct stat info {};
    // `claim` has bound the socket by now, so this records the identity the destructor compares
    // before unlinking.
    if (listener_ >= 0 && ::lstat(socket_path_.c_str(), &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
}

SingleInstance::SingleInstance(SingleInstance&& other) noexcept
    : role_(other.role_), listener_(std::exchange(other.listener_, -1)),
      socket_path_(std::move(other.socket_path_)), device_(other.device_), inode_(other.inode_),
      server_(std::move(other.server_)) {}

SingleInstance::~SingleInstance() {
    if (server_) {
        boost::system::error_code ignored;
        server_->acceptor.close(ignored);
    } else if (listener_ >= 0) {
        ::close(listener_);
    }
    // The socket goes with us, unless a later editor has put its own in its place.
    struct stat info {};
    if (role_ == Role::primary && !socket_path_.empty() && ::lstat(socket_path_.c_str(), &info) == 0 &&
        info.st_dev == device_ && info.st_ino == inode_)
        ::unlink(socket_path_.c_str());
}

SingleInstance SingleInstance::claim(const std::string& folder,
                                     const std::vector<std::string>& document_urls) {
    const std::string path = folder + std::string(socket_name);
    const auto address = socket_address(path);
    if (!address || !private_folder(folder))
        return SingleInstance(Role::standalone, -1, {});
    // Starts that overlap take turns, so that exactly one of them ends up listening.
    const Descriptor lock(
        ::open((folder + std::string(lock_name)).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    // Blocks until another start is done. The lock goes when `lock` closes on return; without it,
    // two starts could both find nobody and one would unlink the other's new socket.
    if (lock.get() < 0 || ::flock(lock.get(), LOCK_EX) != 0)
        return SingleInstance(Role::standalone, -1, {});
    switch (hand_over(*address, document_urls)) {
    case HandOver::taken:
        return SingleInstance(Role::handed_over, -1, {});
    case HandOver::failed:
        return SingleInstance(Role::standalone, -1, {});
    case HandOver::nobody_there:
        break;
    }
    // A socket left behind by an editor that ended without removing it.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        // Anything but a socket is left in place.
        if (!S_ISSOCK(info.st_mode))
            return SingleInstance(Role::standalone, -1, {});
        ::unlink(path.c_str());
    }
    Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (listener.get() < 0 ||
        ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(listener.get(), 16) != 0)
        return SingleInstance(Role::standalone, -1, {});
    // Already listening before the lock is dropped, so a following start can connect and wait in
    // the backlog until `serve` accepts.
    return SingleInstance(Role::primary, listener.release(), path);
}

void SingleInstance::serve(AsyncRuntime& runtime,
                           std::function<void(std::vector<std::string>)> on_hand_over) {
    if (role_ != Role::primary || listener_ < 0 || server_)
        return;
    // The acceptor takes over the descriptor, and the -1 left behind keeps the destructor from
    // closing it twice.
    server_ =
        std::make_shared<Server>(runtime.context(), std::exchange(listener_, -1), std::move(on_hand_over));
    server_->accept();
}

} // namespace ulo
