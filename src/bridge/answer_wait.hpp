#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace ulo::bridge {

// The time that reading or writing `bytes` of document may take on a loaded machine beyond the
// usual answer wait: a second for every MiB begun.
std::chrono::steady_clock::duration time_for_document_bytes(std::uint64_t bytes);

// How long the page has to answer a request: the usual wait, and for opening a document also the
// time its file's size asks for, so that a large document that opens slowly is not reported as
// failed.
std::chrono::steady_clock::duration answer_wait_for(const std::string& method, const nlohmann::json& params);

} // namespace ulo::bridge
