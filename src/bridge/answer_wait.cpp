/*
 * Works out how long to wait for the page's answer. A request that opens a document is recognised
 * by its method and parameters, and the size of the file it names is added as extra seconds; all
 * others get the usual wait.
 */
#include "answer_wait.hpp"

#include "bridge/request_forwarding.hpp"

#include <sys/stat.h>

namespace ulo::bridge {
namespace {

constexpr std::uint64_t mebibyte = 1024 * 1024;

// The path a request opens: the tool `ulo_open_document` or the bridge method `openDocument`.
const nlohmann::json* opened_path(const std::string& method, const nlohmann::json& params) {
    // The result points into `params` and is valid only as long as that is. Anything of an
    // unexpected shape gives null instead of an exception.
    const nlohmann::json* arguments = nullptr;
    if (method == "openDocument")
        arguments = &params;
    else if (method == "callTool" && params.is_object() &&
             params.value("name", nlohmann::json()) == "ulo_open_document")
        arguments = params.contains("args") ? &params["args"] : nullptr;
    if (arguments == nullptr || !arguments->is_object() || !arguments->contains("path"))
        return nullptr;
    const nlohmann::json& path = (*arguments)["path"];
    return path.is_string() ? &path : nullptr;
}

} // namespace

std::chrono::steady_clock::duration time_for_document_bytes(std::uint64_t bytes) {
    // Rounds up to whole seconds: 0 bytes add none, 1 byte adds one, and 1048577 bytes add two.
    return std::chrono::seconds((bytes + mebibyte - 1) / mebibyte);
}

std::chrono::steady_clock::duration answer_wait_for(const std::string& method, const nlohmann::json& params) {
    const nlohmann::json* path = opened_path(method, params);
    struct stat info {};
    // A path that cannot be read, or that names a folder or device, has no useful size and keeps
    // the usual wait.
    if (path == nullptr || ::stat(path->get_ref<const std::string&>().c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return answer_wait;
    return answer_wait + time_for_document_bytes(static_cast<std::uint64_t>(info.st_size));
}

} // namespace ulo::bridge
