/*
 * Turns the argument list into one of three results: windowed mode, the batch arguments or an
 * error with its message. A first pass only looks for the batch switch; without it nothing else is
 * examined. The second pass goes left to right, and the first bad argument ends it. Paths are made
 * canonical on the way, so the rest of the batch code gets resolved input files and output folder.
 * Whether a file was given at all is checked last, when the help switch is known.
 */
#include "command_line.hpp"

#include "base/file_system.hpp"
#include "base/os_error.hpp"
#include "base/path_components.hpp"
#include "base/utf8_lossy.hpp"
#include "usage_text.hpp"

#include <algorithm>
#include <cstdlib>
#include <expected>

namespace ulo::batch {
namespace {

bool is_batch_switch(const std::string& arg) {
    return arg == "-b" || arg == "--batch";
}

std::string with_usage(const std::string& message) {
    return message + "\n\n" + std::string(usage_text);
}

// Decimal digits with at most one leading "+", whose value is 1, 2, 4 or 8.
std::optional<std::uint32_t> parse_scale(const std::string& text) {
    std::string_view digits = text;
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Leading zeros do not count: "+08" is cut to "8" and accepted, while "0" or "000" has no
    // other digit and is refused here.
    const auto first_non_zero = digits.find_first_not_of('0');
    if (first_non_zero == std::string_view::npos)
        return std::nullopt;
    digits.remove_prefix(first_non_zero);
    // With the zeros gone, a second digit means at least 10, so the text is refused without
    // converting it and a very long number cannot overflow.
    if (digits.size() != 1)
        return std::nullopt;
    const std::uint32_t value = static_cast<std::uint32_t>(digits[0] - '0');
    if (value == 1 || value == 2 || value == 4 || value == 8)
        return value;
    return std::nullopt;
}

std::expected<std::string, std::string> out_folder(const std::string& value) {
    // The folder is created before its canonical path is asked for, since resolving a path needs
    // something on disk to resolve.
    if (auto made = create_dir_all(value); !made)
        return std::unexpected("--out " + utf8_lossy(value) + ": " + made.error());
    auto canonical = canonical_path(value);
    if (!canonical)
        return std::unexpected("--out " + utf8_lossy(value) + ": " + canonical.error());
    return utf8_lossy(*canonical);
}

std::expected<std::string, std::string> input_file(const std::string& arg) {
    const std::string shown = utf8_lossy(arg);
    // The extension is checked before the disk is touched, so a wrong file type is reported as
    // such even when the file does not exist.
    if (!has_extension(arg, "ulo"))
        return std::unexpected(shown + ": batch mode takes .ulo files");
    auto canonical = canonical_path(arg);
    if (!canonical)
        return std::unexpected(shown + ": " + canonical.error());
    return utf8_lossy(*canonical);
}

} // namespace

ParseResult parse(const std::vector<std::string>& args) {
    // This looks at every argument, also one that the loop below takes as a value: in "--tag -b
    // x.ulo" the "-b" selects batch mode and then becomes the tag.
    if (std::ranges::none_of(args, is_batch_switch))
        return WindowedMode{};

    BatchArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options that take a value take the next argument whatever it looks like.
        const auto value = [&]() -> std::expected<std::string, std::string> {
            if (i + 1 >= args.size())
                return std::unexpected(arg + " needs a value");
            // Advances the loop's own index, so the next turn starts after the value. `arg` stays
            // bound to the option, which the comparisons below still need.
            return args[++i];
        };

        if (is_batch_switch(arg)) {
            continue;
        } else if (arg == "-h" || arg == "--help") {
            // Help does not stop the loop: a bad argument after it still ends in an error.
            parsed.help = true;
        } else if (arg == "--list") {
            parsed.list = true;
        } else if (arg == "--no-json") {
            parsed.json = false;
        } else if (arg == "--recipe" || arg == "--kind" || arg == "--tag" || arg == "--split" ||
                   arg == "--template" || arg == "--dir" || arg == "--scale" || arg == "--out") {
            auto v = value();
            if (!v)
                return CommandLineError{v.error()};
            if (arg == "--recipe") {
                // Recipes add up in the order given. The other options hold one value, so a
                // repeated one replaces the earlier.
                parsed.recipes.push_back(utf8_lossy(*v));
            } else if (arg == "--kind") {
                parsed.kind = utf8_lossy(*v);
            } else if (arg == "--tag") {
                parsed.tag = utf8_lossy(*v);
            } else if (arg == "--split") {
                parsed.split = utf8_lossy(*v);
            } else if (arg == "--template") {
                parsed.template_ = utf8_lossy(*v);
            } else if (arg == "--dir") {
                parsed.dir = utf8_lossy(*v);
            } else if (arg == "--scale") {
                parsed.scale = parse_scale(*v);
                if (!parsed.scale)
                    return CommandLineError{"--scale must be 1, 2, 4 or 8 (got " + utf8_lossy(*v) + ")"};
            } else {
                // This touches the disk at once: the folder stays even if a later argument is
                // refused.
                auto folder = out_folder(*v);
                if (!folder)
                    return CommandLineError{folder.error()};
                parsed.out = *folder;
            }
        } else if (arg.size() >= 2 && arg.starts_with('-')) {
            return CommandLineError{with_usage("unknown option: " + utf8_lossy(arg))};
        } else {
            auto file = input_file(arg);
            if (!file)
                return CommandLineError{file.error()};
            parsed.files.push_back(*file);
        }
    }
    // Asking for help is the one case that needs no input file.
    if (!parsed.help && parsed.files.empty())
        return CommandLineError{with_usage("no .ulo file given")};
    return parsed;
}

} // namespace ulo::batch
