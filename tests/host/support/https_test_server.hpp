/*
 * One background thread accepts loopback connections one after another, completes the TLS
 * handshake, reads the request head, records its path and writes back what the handler returns.
 * The constructor finishes the certificate, the TLS context and the listening socket before it
 * starts that thread, so clients can connect as soon as the object exists. The thread and the test
 * share an atomic stop flag and a list of paths guarded by a mutex. The destructor raises the flag
 * and joins the thread before it releases what the thread uses.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ulo::testing {

// A small HTTPS server on a loopback port with a self-signed certificate made for the test. It
// answers one request per connection from the test's handler; a response may stall after its
// head until the server is stopped.
class HttpsTestServer {
  public:
    struct Response {
        std::string head; // "HTTP/1.1 200 OK\r\nHeader: value\r\n" (the server ends the head)
        std::string body;
        // When set, the body is not sent and the head carries no Content-Length; the connection
        // then stays open and silent until the server stops.
        bool stall_after_head = false;
    };
    using Handler = std::function<Response(const std::string& path)>;

    // The handler runs on the server's thread, so state it shares with the test needs its own
    // synchronization.
    explicit HttpsTestServer(Handler handler) : handler_(std::move(handler)) {
        // A client that gave up has closed its end; writing the rest there must fail, not end the
        // test process with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        make_certificate();
        context_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context_, certificate_);
        SSL_CTX_use_PrivateKey(context_, key_);
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in the address is still zero, which lets the system pick a free one;
        // getsockname then reads back the number it chose.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("the test server cannot listen");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~HttpsTestServer() {
        // The flag must be raised before the join: it is what ends both the accept loop and a
        // stalled answer.
        stopping_ = true;
        thread_.join();
        ::close(listener_);
        SSL_CTX_free(context_);
        X509_free(certificate_);
        EVP_PKEY_free(key_);
    }

    std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    // The server's certificate, the one root a test client should trust.
    const std::string& certificate_pem() const { return pem_; }

    // Returns a copy, as the server thread may append meanwhile. A path is recorded before its
    // handler runs, so a client that has its answer will find its path here.
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

  private:
    void make_certificate() {
        key_ = EVP_EC_gen("P-256");
        certificate_ = X509_new();
        // Versions count from zero, so 2 means X.509 v3, the version that allows the extensions
        // added below.
        X509_set_version(certificate_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
        // Validity runs from an hour ago to a day ahead, in seconds, which tolerates a slightly
        // slow clock.
        X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate_), 86400);
        X509_set_pubkey(certificate_, key_);
        X509_NAME* name = X509_get_subject_name(certificate_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate_, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, certificate_, certificate_, nullptr, nullptr, 0);
        // Clients that connect by address check it against the subject alternative name, and
        // CA:TRUE lets the certificate act as its own root.
        for (const auto& [id, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                        std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, id, value);
            X509_add_ext(certificate_, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // The signature covers the fields and extensions, so it has to come after all of them.
        X509_sign(certificate_, key_, EVP_sha256());
        BIO* out = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(out, certificate_);
        char* data = nullptr;
        const long length = BIO_get_mem_data(out, &data);
        // The bytes belong to the BIO, so they are copied before it is freed.
        pem_.assign(data, static_cast<std::size_t>(length));
        BIO_free(out);
    }

    // Polls in slices of 50 ms so that a stop is noticed soon even when no client connects; false
    // means the server is stopping.
    bool wait_readable(int fd) const {
        while (!stopping_) {
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 50) > 0)
                return true;
        }
        return false;
    }

    void serve() {
        while (wait_readable(listener_)) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            answer(client);
            ::close(client);
        }
    }

    void answer(int client) {
        SSL* tls = SSL_new(context_);
        SSL_set_fd(tls, client);
        if (SSL_accept(tls) == 1) {
            std::string request;
            char chunk[4096];
            // The blank line may be split between two reads, so the search covers everything
            // gathered so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int n = SSL_read(tls, chunk, sizeof chunk);
                if (n <= 0)
                    break;
                request.append(chunk, static_cast<std::size_t>(n));
            }
            // For "GET /a.hex HTTP/1.1" the spaces are at 3 and 10, so the path is the 6
            // characters from 4, "/a.hex".
            const auto first_space = request.find(' ');
            const auto second_space = request.find(' ', first_space + 1);
            const std::string path = first_space == std::string::npos
                                         ? std::string()
                                         : request.substr(first_space + 1, second_space - first_space - 1);
            {
                std::lock_guard lock(mutex_);
                paths_.push_back(path);
            }
            const Response response = handler_(path);
            std::string head = response.head;
            if (!response.stall_after_head)
                head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
            head += "Connection: close\r\n\r\n";
            SSL_write(tls, head.data(), static_cast<int>(head.size()));
            if (response.stall_after_head) {
                // This holds the only server thread, so no other connection is answered during a
                // stall.
                while (!stopping_)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            } else if (!response.body.empty()) {
                SSL_write(tls, response.body.data(), static_cast<int>(response.body.size()));
            }
            SSL_shutdown(tls);
        }
        SSL_free(tls);
    }

    Handler handler_;
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
    std::string pem_;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    std::thread thread_;
};

} // namespace ulo::testing
