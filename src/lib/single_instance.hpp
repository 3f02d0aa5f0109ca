#pragma once

#include "lib/async_runtime.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ulo {

// One editor per user: the first windowed start listens on a Unix socket in a private folder
// (mode 0700, owned by the user, in the user's runtime folder); a later start connects there, hands
// over the addresses of its documents and ends. Both sides check that the other end belongs to the
// same user. When the folder is not safe to use, or the running editor does not answer, the new
// start simply runs on its own.
class SingleInstance {
  public:
    enum class Role {
        primary,     // listens; hand-overs arrive through `serve`
        handed_over, // the running editor took the documents; this start ends
        standalone,  // no hand-over possible; run without one
    };

    // Claims the socket in `folder`, or hands `document_urls` to the editor that holds it.
    static SingleInstance claim(const std::string& folder, const std::vector<std::string>& document_urls);

    SingleInstance(SingleInstance&&) noexcept;
    SingleInstance& operator=(SingleInstance&&) = delete;
    ~SingleInstance();

    Role role() const { return role_; }

    // Primary only: accepts hand-overs on the runtime. Each one's document addresses (possibly none)
    // are passed on, on a worker thread.
    void serve(AsyncRuntime& runtime, std::function<void(std::vector<std::string>)> on_hand_over);

  private:
    struct Server;
    SingleInstance(Role role, int listener, std::string socket_path);

    Role role_;
    int listener_ = -1;
    std::string socket_path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::shared_ptr<Server> server_;
};

// "$XDG_RUNTIME_DIR/uloeditor", or "/tmp/uloeditor-{uid}" without a runtime folder.
std::string single_instance_folder();

} // namespace ulo
