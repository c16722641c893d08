/*
 * Checks that ending an inner offline scope leaves the outer one in force, and that the network
 * counts as reachable again once both have ended.
 */
#include "engine/web/network_status.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NetworkStatusTest, ReachableUnlessMarkedOffline) {
    EXPECT_TRUE(NetworkStatus::IsReachable());
    {
        ScopedOffline offline;
        EXPECT_FALSE(NetworkStatus::IsReachable());
        {
            ScopedOffline nested;
            EXPECT_FALSE(NetworkStatus::IsReachable());
        }
        EXPECT_FALSE(NetworkStatus::IsReachable());
    }
    EXPECT_TRUE(NetworkStatus::IsReachable());
}

}  // namespace
}  // namespace engine
