/*
 * Builds the world that the remote configuration and push tests share: fake accounts, network and
 * database around a headless game. Much of the game's state is static and outlives a test, so
 * SetUp resets it before the world is made and TearDown resets it again once the world is gone. A
 * test normally takes FixtureTree, changes it and passes it to Read, which runs the whole fetch
 * and returns the manager to inspect. Fixtures that derive from this one must call its SetUp
 * before they install their own hooks.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/remote/FirebaseMessageManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/core/SceneSingleton.h"
#include "platform/OutsideServices.h"
#include "platform/PushMessaging.h"
#include "platform/Reachability.h"
#include "platform/database/FakeRealtimeDatabase.h"

namespace test {

// The login state follows from the two id strings, so a new object is signed out until a test
// fills one in.
struct SignedInAccounts : IAccountServices {
    // Completes inside the call with 0 and ignores the data, so callers must cope with a callback
    // that runs before the upload call returns.
    void UseInfoUpload(const std::string&, const UserInfoData&, std::function<void(int)> onComplete) override {
        onComplete(0);
    }
    bool IsLogin() const override { return !userId.empty(); }
    std::string UserID() const override { return userId; }
    bool IsAppleLogin() const override { return false; }
    std::string AppleUserID() const override { return {}; }
    bool IsFacebookLogedIn() const override { return !facebookUserId.empty(); }
    std::string FacebookUserId() const override { return facebookUserId; }

    std::string userId;
    std::string facebookUserId;
};

// The database root of tests/fixtures/remoteconfig: every value differs from its compiled-in default.
inline nlohmann::json FixtureTree() {
    // The file is parsed anew on each call, so a test may change its tree without affecting
    // another.
    return nlohmann::json::parse(
        engine::ReadWholeFile(std::string(VT_TEST_DATA_DIR) + "/remoteconfig/database.json").value_or(""));
}

// A headless world on the small game-data tables, the shipped settings, a reachable network, a player
// (AppManager, its dependency check done) and a fake database as the client.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        engine::Log::SetQuiet(true);
        AppManager::ResetClassValues();
        AppServices::Reset();
        DataManager::hooks = {};
        FirebaseDatabaseManager::hooks = {};
        FirebaseMessageManager::hooks = {};
        // This static outlives the test, so its value is kept here and put back in TearDown.
        _luckyStarCost = UserLuckyCardData::LUCKY_STAR_COST;
        platform::ResetOutsideServices();
        // The fakes go in after the resets, which could otherwise drop them, and before the world
        // is built, so that its objects find them from the start.
        platform::Reachability::SetCurrent(network);
        AppServices::SetAccounts(accounts);
        platform::RealtimeDatabase::SetCurrent(database);
        TestWorld::Options options;
        options.assetsDir = std::string(VT_TEST_DATA_DIR) + "/jsondata";
        _world = std::make_unique<TestWorld>(options);
        app = AppManager::Instance();
        // A fatal failure here makes the test body be skipped, so tests may use app without a
        // check.
        ASSERT_NE(app, nullptr);
        app->SetCompleteDependency(true);
    }

    void TearDown() override {
        // The world goes first, so its objects are destroyed while the fakes and hooks they may
        // still use are in place.
        _world.reset();
        platform::RealtimeDatabase::SetCurrent(nullptr);
        platform::PushMessaging::SetCurrent(nullptr);
        FirebaseDatabaseManager::hooks = {};
        FirebaseMessageManager::hooks = {};
        UserLuckyCardData::LUCKY_STAR_COST = _luckyStarCost;
        AppServices::Reset();
        platform::ResetOutsideServices();
        AppManager::ResetClassValues();
        DataManager::hooks = {};
        engine::Settings::Clear();
        engine::Log::SetQuiet(false);
    }

    // Serves the tree, runs the intro's two calls and lets the frame loop take the result.
    FirebaseDatabaseManager& Read(const nlohmann::json& tree) {
        // EXPECT is used throughout because ASSERT needs a function that returns void. A failed
        // read is therefore reported, but the manager is still returned.
        EXPECT_TRUE(database->SetRoot(tree.dump()));
        FirebaseDatabaseManager& manager = *FirebaseDatabaseManager::Instance();
        manager.FirebaseDataInit();
        manager.GetConfigData();
        world().RunFrames(1);
        EXPECT_TRUE(manager._getConfigData);
        return manager;
    }

    // Valid only between SetUp and TearDown, as the world does not exist outside them.
    TestWorld& world() { return *_world; }

    std::shared_ptr<platform::FakeReachability> network = std::make_shared<platform::FakeReachability>();
    std::shared_ptr<SignedInAccounts> accounts = std::make_shared<SignedInAccounts>();
    std::shared_ptr<platform::FakeRealtimeDatabase> database = std::make_shared<platform::FakeRealtimeDatabase>();
    AppManager* app = nullptr;

private:
    std::unique_ptr<TestWorld> _world;
    int _luckyStarCost = 0;
};

}  // namespace test
