#pragma once

#include "batch/batch_state.hpp"
#include "lib/async_runtime.hpp"

namespace ulo {

// Starts the clock of a batch run: when the interface has not taken the run over within
// `batch::takeover_limit`, the run ends with a failure.
void watch_batch_takeover(AsyncRuntime& runtime, batch::BatchState& batch);

} // namespace ulo
