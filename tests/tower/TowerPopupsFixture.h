/*
 * Brings a returning player to a lobby where a match could start, and gives tests the steps they
 * build on. A test typically buys stores to shape the tower, pushes a popup by its tag, then taps
 * or inspects children by transform path. The accessors dereference live singletons, so they hold
 * only once SetUp has passed. A missing popup or child reaches the caller as null or false, for
 * the test to assert on.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "TowerDriver.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "tower/UIVellotide.h"

namespace test {

// A returning player in the lobby, the queue done, with helpers to build up the tower and to tap inside popups.
class TowerPopups : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        ASSERT_TRUE(world().RunUntil([] { return GameLaunch::Stage()->CanStart(); }, 1500));
        ASSERT_NE(UIVellotide::Instance(), nullptr);
        world().RunFrames(30);
    }
    TestWorld& world() { return game.world(); }
    UIVellotide& tower() { return *UIVellotide::Instance(); }
    AppManager& app() { return *AppManager::Existing(); }

    // Buys every menu of the given theme's stores below `sid` and rebuilds the tower.
    void BuyStores(int theme, int below) {
        for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList) {
            ExportCookStore* store = DataManager::Existing()->GetCookStoreById(menu.sid);
            // The bound is exclusive: BuyStores(0, 5) clears stores 1 to 4 of theme 0 and leaves
            // store 5 as the next to buy.
            if (!store || store->theme != theme || menu.sid >= below) continue;
            // The clear is written twice, to the player's record and to the loaded table row, so
            // that the two agree when the tower is rebuilt.
            app().UserCook()->AddMenuClear(menu.mid);
            menu.SetIsClear(true);
        }
        app().UserInfoSave();
        tower().LoadCookStore(true);
        world().RunFrames(2);
    }

    UIPopupBase* Open(const std::string& tag) {
        UIPopupBase* popup = UIPopupBase::Push(tag, true);
        if (!popup) return nullptr;
        popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        world().RunFrames(30);  // its opening
        return popup;
    }
    static bool IsOpen(const std::string& tag) { return UIPopupBase::GetPopupTagName(tag) != nullptr; }
    bool TapIn(UIPopupBase* popup, const std::string& path) {
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        return driver.TapObject(t ? &t->gameObject() : nullptr);
    }
    bool Shown(UIPopupBase* popup, const std::string& path) {
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        return t && t->gameObject().activeInHierarchy();
    }

    GameLaunch game;
    // Declared after game because its initializer takes game, and members are built in declaration
    // order.
    TowerDriver driver{game};
};

}  // namespace test
