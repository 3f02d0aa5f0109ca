#pragma once

#include "batch_args.hpp"

#include <string>
#include <variant>
#include <vector>

namespace ulo::batch {

// No "-b" or "--batch" on the command line: the editor starts with its window.
struct WindowedMode {};

struct CommandLineError {
    std::string message;
};

using ParseResult = std::variant<WindowedMode, BatchArgs, CommandLineError>;

// Reads the arguments after the program name. "--out" folders are created while parsing.
ParseResult parse(const std::vector<std::string>& args);

} // namespace ulo::batch
