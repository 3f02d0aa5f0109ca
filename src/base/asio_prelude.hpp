#pragma once

// Boost 1.74's Asio uses std::exchange without including <utility>. Include this header before any
// Asio or Beast header (a quoted include sorts ahead of them).
#include <utility>
