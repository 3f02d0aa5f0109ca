/*
 * Checks which page calls the access control lets through. The services granted to the main window
 * are turned into an AccessControl, and refusal() then answers with nothing for a permitted call
 * or with the message for a refused one. A call is judged by its name, written
 * plugin:service|command, and by its source: the window's label and whether the page is local.
 */
#include "config/granted_services.hpp"
#include "shell/access_control.hpp"

#include <gtest/gtest.h>

namespace ulo::shell {
namespace {

const CallSource main_page{"main", true};

TEST(AccessControl, GrantsTheInterfacesCallsAndNothingThatDrivesTheWindow) {
    const GrantedServices granted = granted_services("main");
    std::size_t calls = 0;
    // A name with an empty record list is not a grant and is left out of the count.
    for (const auto& [name, records] : granted.allowed)
        calls += records.empty() ? 0 : 1;
    EXPECT_EQ(calls, 112u);

    const AccessControl access(granted);
    for (const char* name :
         {"plugin:fs|write_text_file", "plugin:dialog|save", "plugin:event|listen",
          "plugin:clipboard|read_image", "plugin:window|destroy", "plugin:process|restart"})
        EXPECT_EQ(access.refusal(name, main_page), std::nullopt) << name;
    for (const char* name : {"plugin:window|set_title", "plugin:window|set_size", "plugin:window|close",
                             "plugin:webview|create_webview", "plugin:shell|execute", "plugin:fs|copy_file"})
        EXPECT_EQ(access.refusal(name, main_page), "Command " + std::string(name) + " not allowed by ACL");
}

TEST(AccessControl, OnlyTheLocalPageOfTheMainWindowMayCall) {
    const AccessControl access(granted_services("main"));
    EXPECT_EQ(access.refusal("plugin:fs|read_file", {"preview", true}),
              "Command plugin:fs|read_file not allowed by ACL");
    EXPECT_EQ(access.refusal("plugin:fs|read_file", {"main", false}),
              "Command plugin:fs|read_file not allowed by ACL");
    EXPECT_EQ(AccessControl().refusal("plugin:fs|read_file", main_page),
              "Command plugin:fs|read_file not allowed by ACL")
        << "nothing is allowed before the grant is applied";
}

TEST(AccessControl, ACallWithoutACommandIsNoCommand) {
    const AccessControl access(granted_services("main"));
    // The bar is missing, nothing follows it, or no service stands before it; each is reported as
    // not found rather than not allowed.
    for (const char* name : {"plugin:fs", "plugin:fs|", "plugin:|read_file"})
        EXPECT_EQ(access.refusal(name, main_page), "Command " + std::string(name) + " not found");
    EXPECT_TRUE(AccessControl::is_service_call("plugin:fs|read_file"));
    EXPECT_FALSE(AccessControl::is_service_call("agent_read_ulo"));
}

TEST(AccessControl, RefusalsOverrideGrants) {
    GrantedServices granted = granted_services("main");
    // The refusal is put in before the AccessControl is built from the lists.
    granted.refused["plugin:fs|remove"].push_back({true, {"main"}});
    EXPECT_EQ(AccessControl(granted).refusal("plugin:fs|remove", main_page),
              "Command plugin:fs|remove not allowed by ACL");
}

} // namespace
} // namespace ulo::shell
