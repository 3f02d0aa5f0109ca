/*
 * Makes the bridge's token from the system's random source and checks whether a request target
 * carries it. `query_carries_token` compares each parameter through `constant_time_equal`.
 */
#include "bridge_token.hpp"

#include "base/os_error.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <sys/random.h>

namespace ulo::bridge {

std::expected<std::string, std::string> make_bridge_token() {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // The call may deliver fewer bytes than asked for or be interrupted by a signal, so the
        // loop asks for the rest until all 16 are there.
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(os_error_text(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
    // The mask keeps the low four bits and the high four become the version: 0xab turns into 0x4b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string token;
    for (const std::uint8_t byte : bytes) {
        token += digits[byte >> 4];
        token += digits[byte & 0x0f];
    }
    return token;
}

bool constant_time_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // `volatile` keeps the compiler from leaving the loop at the first difference; the differing
    // bits are gathered instead and looked at once.
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

bool query_carries_token(std::string_view target, std::string_view token) {
    const auto mark = target.find('?');
    if (mark == std::string_view::npos)
        return false;
    const std::string expected = "token=" + std::string(token);
    std::string_view query = target.substr(mark + 1);
    bool found = false;
    for (;;) {
        const auto amp = query.find('&');
        // Every parameter is compared, so the time taken does not tell which one matched.
        found = constant_time_equal(query.substr(0, amp), expected) || found;
        // Without a further "&" the piece just compared was the last one, since `substr` with npos
        // runs to the end.
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return found;
}

} // namespace ulo::bridge
