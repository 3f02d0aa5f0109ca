#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

namespace ulo::bridge {

// The bytes of request bodies (and WebSocket messages) that one server holds in memory at once,
// across all its connections. Each request has its own size limit; the budget keeps many
// connections that each send a large body slowly from taking the host's memory together. A
// connection takes its share as its body arrives (a declared length at once) and gives it back when
// it is done with the request. Any thread.
class BodyBudget {
  public:
    explicit BodyBudget(std::uint64_t capacity) : shared_(std::make_shared<Shared>(capacity)) {}

    class Share;

    // An empty share, which grows as the body comes in.
    Share share() const;

    std::uint64_t in_use() const;

    struct Shared {
        explicit Shared(std::uint64_t capacity) : capacity(capacity) {}
        const std::uint64_t capacity;
        std::mutex mutex;
        std::uint64_t in_use = 0;
    };

  private:
    std::shared_ptr<Shared> shared_;
};

// One request's part of the budget, given back when the share goes.
class BodyBudget::Share {
  public:
    explicit Share(std::shared_ptr<Shared> budget) : budget_(std::move(budget)) {}
    Share(Share&& other) noexcept : budget_(std::move(other.budget_)), held_(std::exchange(other.held_, 0)) {}
    Share& operator=(Share&& other) noexcept;
    ~Share() { release(); }

    // Grows the share to `bytes` in all; false, with the share unchanged, when the budget has no
    // room for that.
    bool grow_to(std::uint64_t bytes);

    // Gives the whole share back.
    void release();

    std::uint64_t held() const { return held_; }

  private:
    std::shared_ptr<Shared> budget_;
    std::uint64_t held_ = 0;
};

} // namespace ulo::bridge
