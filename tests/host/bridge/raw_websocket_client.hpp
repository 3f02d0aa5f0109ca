#pragma once

#include "../support/loopback_connection.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace ulo::bridge::testing {

using ulo::testing::LoopbackConnection;

// A bare WebSocket client over a time-limited connection, so that a test decides whether it reads
// at all and whether it answers the server's pings.
class RawWebSocketClient {
  public:
    static constexpr std::uint8_t text_opcode = 0x1;
    static constexpr std::uint8_t close_opcode = 0x8;
    static constexpr std::uint8_t ping_opcode = 0x9;
    static constexpr std::uint8_t pong_opcode = 0xA;

    struct Frame {
        std::uint8_t opcode;
        std::string payload;
    };

    // The upgrade request a client sends.
    static std::string upgrade_request(std::uint16_t port, const std::string& token) {
        return "GET /?token=" + token + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    }

    // Connects and completes the upgrade with `token`; nothing when either fails.
    static std::optional<RawWebSocketClient> connect(std::uint16_t port, const std::string& token) {
        auto connection = LoopbackConnection::open(port);
        if (!connection)
            return std::nullopt;
        const std::string upgrade = upgrade_request(port, token);
        if (!connection->send(upgrade))
            return std::nullopt;
        const auto answer = connection->receive_through("\r\n\r\n", std::chrono::seconds(5));
        if (!answer || !answer->starts_with("HTTP/1.1 101"))
            return std::nullopt;
        return RawWebSocketClient(std::move(*connection));
    }

    // A client frame: final, masked as clients must.
    bool send(std::uint8_t opcode, const std::string& payload) {
        std::string frame(1, static_cast<char>(0x80 | opcode));
        if (payload.size() < 126) {
            frame += static_cast<char>(0x80 | payload.size());
        } else if (payload.size() < 65536) {
            frame += static_cast<char>(0x80 | 126);
            frame += static_cast<char>(payload.size() >> 8);
            frame += static_cast<char>(payload.size() & 0xFF);
        } else {
            frame += static_cast<char>(0x80 | 127);
            for (int shift = 56; shift >= 0; shift -= 8)
                frame += static_cast<char>((payload.size() >> shift) & 0xFF);
        }
        const std::string mask = "\x12\x34\x56\x78";
        frame += mask;
        for (std::size_t i = 0; i < payload.size(); ++i)
            frame += static_cast<char>(payload[i] ^ mask[i % 4]);
        return connection_.send(frame);
    }

    bool send_text(const std::string& text) { return send(text_opcode, text); }

    // The next frame from the server (unmasked, not fragmented).
    std::optional<Frame> receive_frame(LoopbackConnection::Duration limit) {
        const auto start = connection_.receive_exactly(2, limit);
        if (!start)
            return std::nullopt;
        std::size_t length = static_cast<std::uint8_t>((*start)[1]) & 0x7F;
        if (length >= 126) {
            const auto extended = connection_.receive_exactly(length == 126 ? 2 : 8, limit);
            if (!extended)
                return std::nullopt;
            length = 0;
            for (const char byte : *extended)
                length = length << 8 | static_cast<std::uint8_t>(byte);
        }
        auto payload = connection_.receive_exactly(length, limit);
        if (!payload)
            return std::nullopt;
        return Frame{static_cast<std::uint8_t>((*start)[0] & 0x0F), std::move(*payload)};
    }

    // The next text message, answering pings on the way as a live client does; nothing when the
    // connection closes or `limit` passes.
    std::optional<std::string> receive_text(LoopbackConnection::Duration limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            auto frame = receive_frame(deadline - std::chrono::steady_clock::now());
            if (!frame || frame->opcode == close_opcode)
                return std::nullopt;
            if (frame->opcode == text_opcode)
                return std::move(frame->payload);
            if (frame->opcode == ping_opcode && !send(pong_opcode, frame->payload))
                return std::nullopt;
        }
    }

    LoopbackConnection& connection() { return connection_; }

  private:
    explicit RawWebSocketClient(LoopbackConnection connection) : connection_(std::move(connection)) {}

    LoopbackConnection connection_;
};

} // namespace ulo::bridge::testing
