#pragma once

#include "base/asio_prelude.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace ulo::bridge {

class ConnectionLease;

// The open connections of one server, within a cap. A connection that is waiting on its client
// (for a request that is slow to arrive, or idle between requests) may be closed to make room: at
// the cap a new connection takes the place of the oldest such one, so clients that stall cannot
// shut out the others. When every open connection is busy, there is no room.
class ConnectionTable {
  public:
    explicit ConnectionTable(std::size_t cap);

    // A place for a connection served on `executor`, or nothing when there is no room. A new
    // connection counts as waiting on its client.
    std::optional<ConnectionLease> admit(boost::asio::any_io_executor executor);

    // Connections admitted and not yet closed to make room.
    std::size_t open_count() const;

    struct Shared;
    struct Entry;

  private:
    std::shared_ptr<Shared> shared_;
};

// One connection's place in the table, given up when the lease goes. Use it from the connection's
// executor.
class ConnectionLease {
  public:
    ConnectionLease(ConnectionLease&& other) noexcept = default;
    ConnectionLease& operator=(ConnectionLease&& other) noexcept;
    ~ConnectionLease();

    void set_waiting_on_client(bool waiting);

    // What closes the connection when it must make room; it runs on the connection's executor, and
    // at once when the connection was chosen before it said how. An empty function withdraws it.
    void on_close_for_room(std::function<void()> close);

  private:
    friend class ConnectionTable;
    ConnectionLease(std::shared_ptr<ConnectionTable::Shared> table,
                    std::shared_ptr<ConnectionTable::Entry> entry)
        : table_(std::move(table)), entry_(std::move(entry)) {}
    void leave();

    std::shared_ptr<ConnectionTable::Shared> table_;
    std::shared_ptr<ConnectionTable::Entry> entry_;
};

} // namespace ulo::bridge
