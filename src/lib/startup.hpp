#pragma once

#include <string>
#include <vector>

namespace ulo {

// The host's whole life: windowed editor or batch exporter, decided by the command line.
// Returns the exit status (2 refused command line, 0 usage shown, 101 the application could not
// be built); batch mode ends the process from `batch_finish` instead.
int run(const std::vector<std::string>& args);

// The process arguments after the program path.
std::vector<std::string> process_arguments(int argc, char** argv);

} // namespace ulo
