/*
 * Starts the game as a returning player with a recording store behind the shop, and gives shop
 * tests short ways to read and tap what a popup shows. SetUp puts the store in place, launches,
 * and runs until the start tap is reached; the test body then works on the running game. The
 * accessors dereference the managers unchecked, so they are valid only after that launch. Lookups
 * go by a path below a popup, and a missing object gives a marker text or false instead of a
 * crash.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/input/UIInput.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "shop/ShopStore.h"
#include "shop/UIPopupShop.h"

namespace test {

// A store that answers as a test tells it and records what was bought.
class FakeShopStore : public IShopStore {
public:
    bool IsInitialized() const override { return ready; }
    // Answers from the map alone, whatever ready says; a kind without an entry has no price.
    std::optional<ShopPrice> Price(PURCHASE_KIND kind) const override {
        auto it = prices.find(kind);
        if (it == prices.end()) return std::nullopt;
        return it->second;
    }
    // Records the request and grants nothing, so a tap on a buy button leaves the player's items
    // as they were.
    void InappPurchase(PURCHASE_KIND kind) override { bought.push_back(kind); }

    bool ready = false;
    std::map<PURCHASE_KIND, ShopPrice> prices;
    std::vector<PURCHASE_KIND> bought;
};

// A returning player in the lobby, the start tap reached, with the fake store in place.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShopStore::Set(store);
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        // A fatal failure in SetUp keeps the test body from running, so tests may rely on the
        // lobby being there.
        ASSERT_NE(stage, nullptr);
        world().RunFrames(30);
    }
    void TearDown() override { ShopStore::Set(nullptr); }

    TestWorld& world() { return game.world(); }
    AppManager& app() { return *AppManager::Existing(); }
    UserItemData& item() { return *app().UserItem(); }
    DataManager& data() { return *DataManager::Existing(); }
    static UIPopupShop* Shop() { return dynamic_cast<UIPopupShop*>(UIPopupBase::GetPopupTagName(UIPopupShop::kTag)); }
    std::string Text(UIPopupBase* popup, const std::string& path) {
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        auto* label = t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text() : std::string("<missing " + path + ">");
    }
    bool Shown(UIPopupBase* popup, const std::string& path) {
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        return t && t->gameObject().activeInHierarchy();
    }
    // A tap through the engine's input on an object found from the popup (frames of several popups share a name).
    bool TapObject(UIPopupBase* popup, const std::string& path) {
        engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
        auto at = t ? engine::UIInput::ScreenPointOf(t->gameObject()) : std::nullopt;
        if (!at) return false;
        // The frame between down and up lets the input see a press and then a release. True means
        // that the touch was sent, not that the object reacted.
        world().TouchDown(*at);
        world().RunFrames(1);
        world().TouchUp(*at);
        world().RunFrames(10);
        return true;
    }
    std::string PathIn(UIPopupBase* popup, const std::string& path) { return popup->gameObject().Path() + "/" + path; }

    // Declared before the game and therefore destroyed after it.
    std::shared_ptr<FakeShopStore> store = std::make_shared<FakeShopStore>();
    GameLaunch game;
    StageManager* stage = nullptr;
};

}  // namespace test
