// A daily coin list of the remote configuration shorter than the game's: the entries it has are taken and the steps
// it lacks keep their defaults (the read stops there, as at any missing value).
#include <gtest/gtest.h>

#include <array>

#include "data/remote/RemoteConfigFixture.h"

namespace {

using test::FixtureTree;
using test::RemoteConfigTest;

TEST_F(RemoteConfigTest, AShortDailyRewardCoinListKeepsTheDefaultsItLacks) {
    nlohmann::json tree = FixtureTree();
    tree["ConfigData"]["COMMON"]["DailyRewardCoin"] = nlohmann::json::array({310, 510});
    FirebaseDatabaseManager& manager = Read(tree);
    EXPECT_EQ(manager._dailyRewardCoin, (std::array<int, 5>{310, 510, 700, 900, 1500}));
}

}  // namespace
