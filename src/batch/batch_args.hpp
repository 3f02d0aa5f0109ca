#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ulo::batch {

// The parsed batch command line. The field order is also the key order of its JSON form.
struct BatchArgs {
    std::vector<std::string> files;
    std::vector<std::string> recipes;
    std::optional<std::string> kind;
    std::optional<std::string> tag;
    std::optional<std::string> split;
    std::optional<std::uint32_t> scale;
    std::optional<std::string> template_;
    std::optional<std::string> dir;
    bool json = true;
    std::optional<std::string> out;
    bool list = false;
    // Read by start-up only; never sent to the interface.
    bool help = false;
};

// The JSON the interface receives from `batch_args`: declared key order, absent values as null.
nlohmann::ordered_json to_json(const BatchArgs& args);

} // namespace ulo::batch
