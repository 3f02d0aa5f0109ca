/*
 * Counts body bytes against one capacity shared by all shares, each of which remembers its own
 * part so that it can give exactly that back.
 */
#include "body_budget.hpp"

namespace ulo::bridge {

BodyBudget::Share BodyBudget::share() const {
    return Share(shared_);
}

std::uint64_t BodyBudget::in_use() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->in_use;
}

BodyBudget::Share& BodyBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        // What this share held is given back to its old budget before the pointer to it is
        // overwritten.
        release();
        budget_ = std::move(other.budget_);
        held_ = std::exchange(other.held_, 0);
    }
    return *this;
}

bool BodyBudget::Share::grow_to(std::uint64_t bytes) {
    if (bytes <= held_)
        return true;
    const std::lock_guard lock(budget_->mutex);
    // Only the growth is charged: going from 100 to 300 bytes adds 200 to the total.
    const std::uint64_t more = bytes - held_;
    if (budget_->in_use + more > budget_->capacity)
        return false;
    budget_->in_use += more;
    held_ = bytes;
    return true;
}

void BodyBudget::Share::release() {
    // A moved-from share has no budget, and its destructor still comes through here.
    if (!budget_ || held_ == 0)
        return;
    const std::lock_guard lock(budget_->mutex);
    budget_->in_use -= held_;
    held_ = 0;
}

} // namespace ulo::bridge
