// The agent programs are outside programs: their help texts, saved from the pinned versions named in
// fixtures/README.md, show that every option and setting we start them with is one they know.
#include "../support/temp_dir.hpp"
#include "agent_proc/agent_command_lines.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace ulo::agent_proc {
namespace {

std::string fixture(const std::string& name) {
    return testing::read_text(std::string(ULO_AGENT_FIXTURES) + "/" + name);
}

// The option names a help text lists at the start of its option lines, e.g. "-p, --print" gives both.
std::set<std::string> listed_options(const std::string& help) {
    std::set<std::string> options;
    const std::regex option_line(R"(^\s{2,6}(-[A-Za-z0-9-]+(?:, ?-[A-Za-z0-9-]+)*))");
    const std::regex option_name(R"(-[A-Za-z0-9-]+)");
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, option_line))
            continue;
        const std::string names = match[1];
        for (auto it = std::sregex_iterator(names.begin(), names.end(), option_name);
             it != std::sregex_iterator(); ++it)
            options.insert(it->str());
    }
    return options;
}

TEST(AgentProgramOptions, ClaudeCodeKnowsEveryOptionWePass) {
    const std::string help = fixture("claude-code-help.txt");
    const std::set<std::string> options = listed_options(help);
    ASSERT_GT(options.size(), 20u);
    const std::vector<std::string> arguments = claude_arguments(20515, "tab-1", "opus");
    for (const std::string& argument : arguments) {
        if (argument.starts_with("-")) {
            EXPECT_TRUE(options.contains(argument)) << argument;
        }
    }
    // Both formats take the value stream-json from the choices the program lists.
    for (const std::string option : {"--input-format", "--output-format"}) {
        const auto at = std::ranges::find(arguments, option);
        ASSERT_NE(at, arguments.end());
        const std::size_t listed = help.find("  " + option + " ");
        ASSERT_NE(listed, std::string::npos) << option;
        const std::size_t choices_end = help.find(')', help.find("(choices:", listed));
        EXPECT_NE(help.substr(listed, choices_end - listed).find('"' + *(at + 1) + '"'), std::string::npos)
            << option;
    }
}

TEST(AgentProgramOptions, TheOptionListingCatchesAnUnknownOption) {
    const std::set<std::string> options = listed_options(fixture("claude-code-help.txt"));
    EXPECT_TRUE(options.contains("-p"));
    EXPECT_TRUE(options.contains("--print"));
    EXPECT_FALSE(options.contains("--allow-everything"));
    EXPECT_FALSE(options.contains("--prompt"));
}

TEST(AgentProgramOptions, CodexKnowsTheAppServerSettingsAndEveryFeatureWeTurnOff) {
    const std::set<std::string> options = listed_options(fixture("codex-app-server-help.txt"));
    EXPECT_TRUE(options.contains("-c"));

    // "name  stage  enabled" per line; a feature the program no longer has would be turned off in vain.
    std::set<std::string> live_features;
    std::istringstream lines(fixture("codex-features.txt"));
    for (std::string name, stage, rest; lines >> name >> stage && std::getline(lines, rest);)
        if (stage != "removed")
            live_features.insert(name);
    ASSERT_GT(live_features.size(), 50u);

    const std::vector<std::string> arguments = codex_arguments(20516);
    int features_turned_off = 0;
    for (const std::string& setting : arguments) {
        if (!setting.starts_with("features."))
            continue;
        ASSERT_TRUE(setting.ends_with("=false")) << setting;
        const std::string feature = setting.substr(9, setting.size() - 9 - 6);
        EXPECT_TRUE(live_features.contains(feature)) << feature;
        ++features_turned_off;
    }
    EXPECT_EQ(features_turned_off, 7);
}

} // namespace
} // namespace ulo::agent_proc
