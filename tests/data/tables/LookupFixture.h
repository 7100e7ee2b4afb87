/*
 * Builds a fresh headless world for each lookup test and puts the process-wide state back
 * afterwards. SetUp resets singletons, services, hooks and the locale variables before it creates
 * the world, then borrows the two managers from their singletons. TearDown destroys the world
 * first and resets the statics after it, so one test's sale, theme or language does not reach the
 * next.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/app/AppManager.h"
#include "data/app/AppManagerFixture.h"
#include "data/app/AppServices.h"
#include "data/tables/DataManager.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/core/Culture.h"
#include "framework/core/SceneSingleton.h"

namespace test {

// A headless world on the lookup tables (tests/fixtures/lookups) with a new English player: owns deck 1 and
// table 1, nothing bought, theme 0. Now is 2026-03-02 10:00 local.
class LookupTest : public ::testing::Test {
protected:
    // The statics and the environment are prepared before the world is built, so that it starts
    // from known values.
    void SetUp() override {
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        engine::Log::SetQuiet(true);
        SceneSingletons::ResetAll();
        AppManager::ResetClassValues();
        AppServices::Reset();
        DataManager::hooks = {};
        DataManager::CookMenuSalePercent = 0;
        // These three take precedence over LANG in the usual locale lookup, so they are removed
        // for en_US to take effect.
        env.Set("LANGUAGE", std::nullopt);
        env.Set("LC_ALL", std::nullopt);
        env.Set("LC_MESSAGES", std::nullopt);
        env.Set("LANG", "en_US.UTF-8");
        TestWorld::Options options;
        options.assetsDir = std::string(VT_TEST_DATA_DIR) + "/lookups";
        _world = std::make_unique<TestWorld>(options);
        app = AppManager::Instance();
        data = DataManager::Instance();
        // A fatal failure in SetUp keeps the test body from running with null pointers.
        ASSERT_NE(app, nullptr);
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->IsLoadedData);
    }

    void TearDown() override {
        _world.reset();
        SceneSingletons::ResetAll();
        AppServices::Reset();
        AppManager::ResetClassValues();
        DataManager::hooks = {};
        DataManager::CookMenuSalePercent = 0;
        DataManager::LanguageCode = 0;
        Culture::SetCurrent("en");
        engine::Settings::Clear();
        engine::Log::SetQuiet(false);
    }

    TestWorld& world() { return *_world; }
    UserItemData& item() { return *app->UserItem(); }
    UserCookData& cook() { return *app->UserCook(); }

    void Own(std::initializer_list<int> decks) {
        for (int id : decks) item().cardOwnDeck->push_back(id);
    }
    // Each mid must exist in the menu table, because the lookup result is used without a null
    // test.
    void Clear(std::initializer_list<int> mids) {
        for (int mid : mids) data->GetCookMenuById(mid)->SetIsClear(true);
    }

    // The ids of rows, in the order given.
    template <class Row, class Id>
    static std::vector<int> Ids(const std::vector<Row*>& rows, Id Row::*id) {
        std::vector<int> ids;
        for (const Row* row : rows) ids.push_back(row->*id);
        return ids;
    }

    ScopedEnv env;
    // Both pointers are borrowed from the singletons and hold only until TearDown resets them.
    AppManager* app = nullptr;
    DataManager* data = nullptr;

private:
    std::unique_ptr<TestWorld> _world;
};

}  // namespace test
