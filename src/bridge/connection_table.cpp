/*
 * Keeps the open connections under a cap by closing the one that has waited longest in line for
 * its client. `admit` adds an entry and hands out a lease; the lease reports whether the
 * connection is waiting, registers how to close it and removes the entry when it goes. Table and
 * leases share the state through shared pointers, so a lease may outlive the table. One mutex
 * guards the list and the entries' changing fields, and close functions run outside it.
 */
#include "connection_table.hpp"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <list>
#include <mutex>

namespace ulo::bridge {

struct ConnectionTable::Entry {
    boost::asio::any_io_executor executor;
    // Guarded by the table's mutex.
    bool waiting_on_client = true;
    // Set once the entry has been picked to make room. It stays in the list until its lease leaves
    // but no longer counts as open.
    bool closing = false;
    std::function<void()> close;
};

struct ConnectionTable::Shared {
    explicit Shared(std::size_t cap) : cap(cap) {}

    const std::size_t cap;
    mutable std::mutex mutex;
    std::list<std::shared_ptr<Entry>> entries; // oldest first
};

namespace {

// Runs on the connection's executor, where its stream lives.
void close_for_room(const std::shared_ptr<ConnectionTable::Shared>& table,
                    const std::shared_ptr<ConnectionTable::Entry>& entry) {
    std::function<void()> close;
    {
        const std::lock_guard lock(table->mutex);
        // Taking the function out means it runs at most once from here. It is called after the
        // lock is released, because closing may end the lease, which locks the same mutex.
        close = std::exchange(entry->close, nullptr);
    }
    if (close)
        close();
}

std::size_t open_entries(const std::list<std::shared_ptr<ConnectionTable::Entry>>& entries) {
    return static_cast<std::size_t>(
        std::ranges::count_if(entries, [](const auto& entry) { return !entry->closing; }));
}

} // namespace

ConnectionTable::ConnectionTable(std::size_t cap) : shared_(std::make_shared<Shared>(cap)) {}

std::optional<ConnectionLease> ConnectionTable::admit(boost::asio::any_io_executor executor) {
    std::shared_ptr<Entry> making_room;
    auto entry = std::make_shared<Entry>();
    entry->executor = std::move(executor);
    {
        const std::lock_guard lock(shared_->mutex);
        // With a cap of 2 and two waiting connections, a third marks the older as closing and is
        // added: two open, three in the list. If both are busy, the new one is turned down.
        if (open_entries(shared_->entries) >= shared_->cap) {
            const auto oldest_waiting = std::ranges::find_if(
                shared_->entries, [](const auto& open) { return open->waiting_on_client && !open->closing; });
            if (oldest_waiting == shared_->entries.end())
                return std::nullopt;
            making_room = *oldest_waiting;
            making_room->closing = true;
        }
        shared_->entries.push_back(entry);
    }
    // Posted and not called directly, as the other connection's stream may be touched only on its
    // own executor.
    if (making_room)
        boost::asio::post(making_room->executor,
                          [table = shared_, making_room] { close_for_room(table, making_room); });
    return ConnectionLease(shared_, std::move(entry));
}

std::size_t ConnectionTable::open_count() const {
    const std::lock_guard lock(shared_->mutex);
    return open_entries(shared_->entries);
}

ConnectionLease& ConnectionLease::operator=(ConnectionLease&& other) noexcept {
    if (this != &other) {
        leave();
        table_ = std::move(other.table_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

ConnectionLease::~ConnectionLease() {
    leave();
}

void ConnectionLease::leave() {
    // A moved-from lease has no table and nothing to remove.
    if (!table_)
        return;
    const std::lock_guard lock(table_->mutex);
    table_->entries.remove(entry_);
    entry_->close = nullptr;
}

void ConnectionLease::set_waiting_on_client(bool waiting) {
    const std::lock_guard lock(table_->mutex);
    entry_->waiting_on_client = waiting;
}

void ConnectionLease::on_close_for_room(std::function<void()> close) {
    {
        const std::lock_guard lock(table_->mutex);
        // The entry may have been picked before its close function was registered; the posted
        // close then found nothing to call, so the function runs right here. An empty function
        // just clears the registered one.
        if (!entry_->closing || !close) {
            entry_->close = std::move(close);
            return;
        }
    }
    close();
}

} // namespace ulo::bridge
