#pragma once
#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "TestWorld.h"
#include "data/app/AppManager.h"
#include "engine/system/Log.h"

namespace test {

// The game launched on a fresh data folder and settled in its first lobby, for the tests of what the main scene
// holds there.
class FirstLobbyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLobby());
        world.RunFrames(200);
        app = AppManager::Existing();
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    GameLaunch game;
    TestWorld& world = game.world();
    AppManager* app = nullptr;
};

}  // namespace test
