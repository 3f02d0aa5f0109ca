#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ulo::agent_proc {

// Whether page commands can put a file at a path: a program there may have been written by the
// page, so it is never run on the page's word.
using PageWritable = std::function<bool(const std::string& path)>;

// Why a program is not run as an agent.
enum class ProgramDistrust {
    not_runnable,           // no such program, or not one the user may run
    in_page_writable_place, // it lies where the page can write
    changeable_by_others,   // another user could change it or put another program in its place
};

// Judges a program before it runs with the user's rights, whether the user chose it by hand or
// the search path led to it: an absolute path to a regular file the user may run, outside every
// place the page can write, that no other user can change. The last holds when the file, a link
// standing in its place and every folder above either belong to the user or to the system and
// give no one else write access (a folder with the sticky bit may: others cannot replace what is
// ours in it).
std::optional<ProgramDistrust> distrust_of_program(const std::string& path,
                                                   const PageWritable& page_writable);

} // namespace ulo::agent_proc
