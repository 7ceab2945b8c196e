// The parameter packet before anything was built: what a freshly loaded library holds.
#include "orvek/par_packet.h"

#include <gtest/gtest.h>

namespace {

TEST(Par, FreshPacketIsTheEmptyObject) {
    orvek::Par packet;
    EXPECT_EQ(packet.GetCode(), "{}");
    packet.Add("v", 4);
    EXPECT_EQ(packet.GetCode(), R"({"par":[{"value":"v","type":4}]})");
}

}  // namespace
