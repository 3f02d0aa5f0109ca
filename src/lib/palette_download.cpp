/*
 * Downloads one palette as text over https with libcurl, on a thread per command.
 * `fetch_lospec_palette` checks the slug and the site's origin, then loops: each pass makes one
 * request, and a redirect becomes the next pass only if it stays on the first origin. `receive`
 * collects the body and breaks off a transfer that is not a success or grows too large, leaving a
 * flag in `Transfer` that tells the loop why. One deadline covers all passes.
 */
#include "palette_download.hpp"

#include "base/utf8_lossy.hpp"
#include "lib/http_status_text.hpp"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <thread>

namespace ulo {
namespace {

using Clock = std::chrono::steady_clock;

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

// Splits an address into the parts that `same_origin` compares. An address that does not parse, or
// lacks one of the three parts, gives no origin, and the callers treat that as a refusal.
std::optional<Origin> origin_of(const std::string& address) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    Origin origin;
    for (auto [part, out] :
         {std::pair{CURLUPART_SCHEME, &origin.scheme}, std::pair{CURLUPART_HOST, &origin.host},
          std::pair{CURLUPART_PORT, &origin.port}}) {
        char* text = nullptr;
        const unsigned flags = part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0;
        if (curl_url_get(url.get(), part, &text, flags) != CURLUE_OK)
            return std::nullopt;
        *out = text;
        // libcurl allocates each part's text, and the caller must free it with `curl_free`.
        curl_free(text);
    }
    std::ranges::transform(origin.host, origin.host.begin(), [](unsigned char c) { return std::tolower(c); });
    return origin;
}

bool same_origin(const Origin& a, const Origin& b) {
    return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

// One response: its status, where it redirects, and a body kept only for a success.
struct Transfer {
    CURL* handle = nullptr;
    std::size_t body_limit = 0;
    std::string body;
    bool body_too_large = false;
    bool stopped_for_status = false;
};

long status_of(CURL* handle) {
    long code = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// The write callback: returning less than `length` makes libcurl stop with `CURLE_WRITE_ERROR`,
// and the flag set beforehand records the reason. The status can be read here because the headers
// arrive before the body.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    const long code = status_of(transfer->handle);
    // Only a success is read; any other answer is decided by its status alone.
    if (code < 200 || code > 299) {
        transfer->stopped_for_status = true;
        return 0;
    }
    // A body of exactly `body_limit` bytes still passes; the first chunk that would exceed it is
    // dropped whole.
    if (transfer->body.size() + length > transfer->body_limit) {
        transfer->body_too_large = true;
        return 0;
    }
    transfer->body.append(data, length);
    return length;
}

std::string client_error(CURLcode code, const char* detail) {
    return detail != nullptr && detail[0] != '\0' ? std::string(detail)
                                                  : std::string(curl_easy_strerror(code));
}

} // namespace

// The narrow character set also lets the slug go into the address unescaped: no "/", "." or "%"
// can change the path.
std::optional<std::string> slug_refusal(std::string_view slug) {
    const bool valid = !slug.empty() && slug.size() <= 100 && !slug.starts_with('-') &&
                       std::ranges::all_of(slug, [](char c) {
                           return c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
                       });
    if (valid)
        return std::nullopt;
    return "invalid slug: " + std::string(slug);
}

std::expected<std::string, std::string> fetch_lospec_palette(const std::string& slug,
                                                             const PaletteSource& source) {
    if (auto refusal = slug_refusal(slug))
        return std::unexpected(*refusal);
    const auto home = origin_of(source.origin);
    if (!home || home->scheme != "https")
        return std::unexpected("the palette site must be an https address: " + source.origin);

    // The library's one-time set-up is not safe to race; transfers may start on several threads.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        return std::unexpected("the HTTP client could not be created");
    // Fixed once, before the loop. With a limit of 10 s, a first hop that takes 3 s leaves 7 s for
    // the next.
    const auto deadline = Clock::now() + source.time_limit;
    std::string address = source.origin + "/palette-list/" + slug + ".json";

    for (int redirects = 0;; ++redirects) {
        CURL* easy = handle.get();
        // The reset clears the options but keeps live connections, so a redirect can reuse one.
        // All options must therefore be set again on each pass.
        curl_easy_reset(easy);
        Transfer transfer{.handle = easy, .body_limit = source.body_limit};
        char detail[CURL_ERROR_SIZE] = {};
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // A timeout of 0 means no timeout to libcurl, so a spent deadline, or less than a
        // millisecond left, must fail here and not reach `CURLOPT_TIMEOUT_MS`.
        if (remaining.count() <= 0)
            return std::unexpected(client_error(CURLE_OPERATION_TIMEDOUT, nullptr));
        curl_blob roots{const_cast<char*>(source.root_certificates.data()), source.root_certificates.size(),
                        CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        // libcurl must not follow redirects itself, or the origin check at the end of the loop
        // would be passed by.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &roots);
        // Clears libcurl's default certificate file and directory, so that only the roots given
        // above count.
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
        // Without this, libcurl may use signals for timeouts, which does not suit transfers
        // running on several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "UloEditor/0.19.0");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);

        const CURLcode result = curl_easy_perform(easy);
        // Tested before the result code, since an oversized body also ends in `CURLE_WRITE_ERROR`.
        // That same code is let through below when `receive` stopped for the status, which then
        // decides the answer.
        if (transfer.body_too_large)
            return std::unexpected("the palette is larger than " + std::to_string(source.body_limit) +
                                   " bytes");
        if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && transfer.stopped_for_status))
            return std::unexpected(client_error(result, detail));

        const long code = status_of(easy);
        if (code >= 200 && code <= 299)
            return utf8_lossy(transfer.body);
        if (code == 404)
            return std::unexpected("not_found");
        char* location = nullptr;
        // libcurl gives the redirect target as an absolute address and keeps ownership of the
        // text, so it is copied before the handle is used again. A 3xx answer without a target is
        // reported as an HTTP error.
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
        if (code < 300 || code > 399 || location == nullptr)
            return std::unexpected("HTTP " + http_status_text(code));
        // Redirects are followed over https to the same site only.
        const std::string next = location;
        const auto target = origin_of(next);
        if (!target || !same_origin(*target, *home))
            return std::unexpected("redirect to another address refused: " + next);
        // With a limit of 10, `redirects` runs from 0 to 9 for the hops that are followed; the
        // eleventh redirect fails, after 11 requests.
        if (redirects >= source.redirect_limit)
            return std::unexpected("too many redirects");
        address = next;
    }
}

void register_palette_download(Dispatcher& dispatcher) {
    dispatcher.add_async("fetch_lospec_palette",
                         [](const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
                             auto values = extract(args, Text{"slug"});
                             if (!values)
                                 return reply->reject(values.error());
                             // The thread is detached and may outlive this handler, so it holds
                             // its own copy of the slug and a share of the reply.
                             std::thread([slug = std::get<0>(*values), reply] {
                                 settle(*reply, fetch_lospec_palette(slug, lospec_palette_source()));
                             }).detach();
                         });
}

} // namespace ulo
