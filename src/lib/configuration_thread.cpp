/*
 * Passes the built configuration between threads through a `Job` on the caller's stack. That works
 * because the caller joins the thread before it reads the result or returns.
 */
#include "configuration_thread.hpp"

#include "base/os_error.hpp"

#include <pthread.h>

namespace ulo {
namespace {

struct Job {
    // Starts as a failure, so a job that was never filled in cannot pass for a configuration.
    std::expected<ShellConfiguration, std::string> result = std::unexpected(std::string("not built"));
};

void* build(void* data) {
    auto* job = static_cast<Job*>(data);
    pthread_setname_np(pthread_self(), "gen-config");
    // An exception leaving a thread's start function would end the process, so standard exceptions
    // become failure text.
    try {
        job->result = buildShellConfiguration(embedded_asset_table());
    } catch (const std::exception& error) {
        job->result = std::unexpected(std::string(error.what()));
    }
    return nullptr;
}

} // namespace

std::expected<ShellConfiguration, std::string> build_configuration_on_startup_thread() {
    Job job;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, configuration_stack_size);
    pthread_t thread;
    const int created = pthread_create(&thread, &attributes, &build, &job);
    pthread_attr_destroy(&attributes);
    // `pthread_create` returns its error code and does not set errno, so `created` itself is
    // turned into text.
    if (created != 0)
        return std::unexpected("unable to create thread with 8MiB stack: " + os_error_text(created));
    pthread_join(thread, nullptr);
    if (!job.result)
        return std::unexpected("creating the generated configuration failed: " + job.result.error());
    return job.result;
}

} // namespace ulo
