#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/app/AppManager.h"
#include "data/app/AppManagerFixture.h"
#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"
#include "engine/system/Random.h"

namespace test {

// A lobby tower view with a chosen state.
struct FakeTower : ITowerView {
    bool IsExistNextRestaurant() const override { return hasNextRestaurant; }
    int CurrentCookStoreId() const override { return -1; }
    int CurrentCookMenuIndex() const override { return -1; }
    int CurrentCookMenuId() const override { return menuId; }
    void RefreshCookStoreTime() override {}
    void RefreshRibbon(bool) override {}

    bool hasNextRestaurant = true;
    int menuId = -1;
};

// A running AppManager and DataManager on the small record tables of tests/fixtures/records (five chained stores
// with one or two menus each, every daily mission, four main-mission categories, two attendance groups of 15 days,
// four event packages, three music tracks, eight guests), a new player, and the fake clock at a chosen local time.
class UserRecordsTest : public FakedServicesTest {
protected:
    void SetUp() override {
        FakedServicesTest::SetUp();
        NewWorldOn("records");
        app = AppManager::Instance();
        data = DataManager::Instance();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(world().RunUntil([&] { return data->IsLoadedData; }, 10));
        ASSERT_NE(app->UserInfo(), nullptr);
    }

    void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        world().clock().SetLocal(engine::MakeTicks(year, month, day, hour, minute, second));
    }

    // Clears every menu of the stores below `sid`, so that stores 1 to sid are unlocked. The tables cache unlocks
    // for the run, so a test only ever raises it.
    void UnlockStoresUpTo(int sid) {
        for (ExportCookMenu& menu : data->exportCookMenuList) {
            if (menu.sid < sid) menu.isClear = true;
        }
    }

    // Puts a tower view into the lobby.
    FakeTower& InstallTower() {
        auto tower = std::make_shared<FakeTower>();
        AppServices::SetTower(tower);
        _tower = tower;
        return *tower;
    }

    AppManager* app = nullptr;
    DataManager* data = nullptr;

private:
    std::shared_ptr<FakeTower> _tower;
};

}  // namespace test
