#pragma once

#include "base/asio_prelude.hpp"
#include "bridge/discovery_file.hpp"

#include <boost/asio/io_context.hpp>
#include <chrono>

namespace ulo::bridge {

// How often a running editor looks after its discovery files.
inline constexpr std::chrono::milliseconds discovery_upkeep_interval{2000};

// Looks after the discovery files this run published, as a task on `context` for as long as it
// runs: every `interval` each file that is gone, or holds the record of an editor that no longer
// runs, gets this run's record again (`PublishedDiscovery::restore_lost`). Two editors that share
// a home folder therefore never leave the one still running undiscoverable.
void keep_discovery_files(boost::asio::io_context& context, PublishedDiscovery& published,
                          std::chrono::milliseconds interval = discovery_upkeep_interval);

} // namespace ulo::bridge
