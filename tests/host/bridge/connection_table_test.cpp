#include "bridge/connection_table.hpp"

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

namespace ulo::bridge {
namespace {

class ConnectionTableTest : public ::testing::Test {
  protected:
    // Admits a connection that records its name when it is closed to make room.
    std::optional<ConnectionLease> admit(const std::string& name) {
        auto lease = table.admit(context.get_executor());
        if (lease)
            lease->on_close_for_room([this, name] { closed.push_back(name); });
        return lease;
    }

    // Runs what the table handed to the connections' executors.
    void settle() {
        context.restart();
        context.run();
    }

    boost::asio::io_context context;
    ConnectionTable table{2};
    std::vector<std::string> closed;
};

TEST_F(ConnectionTableTest, AtTheCapTheOldestConnectionWaitingOnItsClientMakesRoom) {
    auto a = admit("a");
    auto b = admit("b");
    settle();
    EXPECT_TRUE(closed.empty());

    a->set_waiting_on_client(false); // busy with a request
    auto c = admit("c");
    ASSERT_TRUE(c);
    settle();
    EXPECT_EQ(closed, std::vector<std::string>{"b"});
    EXPECT_EQ(table.open_count(), 2u);

    // A connection already closing is not counted or chosen again.
    auto d = admit("d");
    ASSERT_TRUE(d);
    settle();
    EXPECT_EQ(closed, (std::vector<std::string>{"b", "c"}));
}

TEST_F(ConnectionTableTest, WhenEveryConnectionIsBusyThereIsNoRoomUntilOneLeaves) {
    auto a = admit("a");
    auto b = admit("b");
    a->set_waiting_on_client(false);
    b->set_waiting_on_client(false);
    EXPECT_FALSE(admit("c"));

    b.reset();
    EXPECT_EQ(table.open_count(), 1u);
    auto c = admit("c");
    ASSERT_TRUE(c);
    c->set_waiting_on_client(false);
    settle();
    EXPECT_TRUE(closed.empty());
    EXPECT_FALSE(admit("d"));

    // Waiting on its client again (between requests), a connection may make room once more.
    a->set_waiting_on_client(true);
    EXPECT_TRUE(admit("d"));
    settle();
    EXPECT_EQ(closed, std::vector<std::string>{"a"});
}

TEST_F(ConnectionTableTest, AConnectionIsClosedOnlyWhileItCanBe) {
    // Chosen before it said how to close: closed as soon as it does.
    auto early = table.admit(context.get_executor());
    auto b = admit("b");
    b->set_waiting_on_client(false);
    auto c = admit("c");
    settle();
    EXPECT_TRUE(closed.empty());
    early->on_close_for_room([this] { closed.push_back("early"); });
    EXPECT_EQ(closed, std::vector<std::string>{"early"});
    early.reset();

    // Gone, or having withdrawn its way of closing, before the table's call came: nothing runs.
    c->on_close_for_room(nullptr);
    auto d = admit("d");
    b->set_waiting_on_client(true);
    auto e = admit("e");
    b.reset();
    settle();
    EXPECT_EQ(closed, std::vector<std::string>{"early"});
    EXPECT_EQ(table.open_count(), 2u);
}

} // namespace
} // namespace ulo::bridge
