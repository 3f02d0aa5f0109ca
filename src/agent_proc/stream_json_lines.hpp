#pragma once

#include <string>
#include <string_view>

namespace ulo::agent_proc {

// The lines the host itself writes to Claude Code's standard input: each one compact JSON object
// on one line, keys in sorted order.

// A user message carrying `text` as its one text entry.
std::string stream_json_user_message(std::string_view text);

// A request to interrupt the current turn, under a new random request id.
std::string stream_json_interrupt_request();

// A random version-4 UUID, hyphenated and lower case.
std::string random_uuid_v4();

} // namespace ulo::agent_proc
