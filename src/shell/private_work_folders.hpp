#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ulo::shell {

// The editor's own folder below the home folder and the folders in it that hold unsaved work
// (recovery copies, which name the document's path) and time-lapse records. Only the user may
// read them: folders 0700, files 0600, whatever the umask or the home folder's mode.
inline constexpr std::string_view work_folder = ".ulo";
inline constexpr std::array<std::string_view, 3> private_work_folders = {".ulo", ".ulo/recovery",
                                                                         ".ulo/timelapse"};

// At start: narrows the modes of those of the folders that exist (a real folder of the user's own,
// never one a link stands in for) and of the files in them to the user's own, and removes from
// the recovery folder the temporary files of recovery copies whose writer no longer runs.
void keep_work_folders_private(const std::string& home);

} // namespace ulo::shell
