#pragma once

#include "platform/platform.hpp"

#include <optional>
#include <string>

namespace ulo::testing {

// Keeps what a command answered so that a test can look at it.
class RecordingReply final : public platform::Reply {
  public:
    void resolve(nlohmann::ordered_json value) override {
        ++settlements;
        result = std::move(value);
    }
    void reject(std::string message) override {
        ++settlements;
        error = std::move(message);
    }

    std::optional<nlohmann::ordered_json> result;
    std::optional<std::string> error;
    int settlements = 0;
};

} // namespace ulo::testing
