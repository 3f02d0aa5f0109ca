#pragma once

#include <string>
#include <string_view>

namespace ulo {

// A new name for a temporary file that will replace `name` in the same folder: hidden, named after
// the file it replaces (cut short where the whole name would be too long), marked as ours, with the
// writing process's id (so that one left behind by a process that ended can be told from a save
// under way) and a random part.
std::string temporary_name(std::string_view name);

// Removes the temporary files for `name` in the open folder `dir` that a save left behind when its
// process was killed midway. Those of processes that still run (a save under way) stay.
void remove_interrupted_saves_at(int dir, std::string_view name);

// The same for the temporary files of every name in the open folder `dir`.
void remove_interrupted_saves_in(int dir);

} // namespace ulo
