#pragma once

#include "base/diagnostic_log.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace ulo::testing {

// Records the host's diagnostic lines for the life of the object, from any thread. A line that a
// server thread is writing while the object goes away lands in the records it shares with the sink.
class CapturedLog {
  public:
    CapturedLog() {
        previous_ = install_log_sink([shared = shared_](const LogRecord& record) {
            const std::lock_guard lock(shared->mutex);
            shared->records.push_back(record);
        });
    }
    ~CapturedLog() { install_log_sink(std::move(previous_)); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<LogRecord> records() const {
        const std::lock_guard lock(shared_->mutex);
        return shared_->records;
    }

    bool has(LogTarget target, LogLevel level, std::string_view message_start) const {
        return std::ranges::any_of(records(), [&](const LogRecord& record) {
            return record.target == target && record.level == level &&
                   record.message.starts_with(message_start);
        });
    }

    // Waits at most `limit` for such a line.
    bool wait_for(LogTarget target, LogLevel level, std::string_view message_start,
                  std::chrono::milliseconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!has(target, level, message_start)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

  private:
    struct Shared {
        std::mutex mutex;
        std::vector<LogRecord> records;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    LogSink previous_;
};

} // namespace ulo::testing
