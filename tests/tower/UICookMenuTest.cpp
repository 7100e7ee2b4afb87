// A menu slot's coin gauge with the prices a table can hold.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "tower/UICookMenu.h"

namespace {

TEST(UICookMenu, TheCoinRateOfAFreeOrBrokenPriceIsAFullGaugeNeverNaN) {
    test::TestWorld world;
    engine::GameObject* object = engine::GameObject::Create("slot");
    UICookMenu* slot = object->AddComponent<UICookMenu>();
    EXPECT_EQ(slot->GetCoinRate(), 1.f) << "no menu";
    ExportCookMenu menu;
    // No player means no coins, so a plain division would be 0 / 0 for the free menu, which is
    // NaN, and 0 / -50 for the negative price. Both must give a full gauge instead.
    for (int cost : {0, -50}) {
        menu.cost = cost;
        slot->SetCookStoreData(&menu);
        const float rate = slot->GetCoinRate();
        EXPECT_FALSE(std::isnan(rate)) << cost;
        EXPECT_EQ(rate, 1.f) << cost;
    }
    menu.cost = 1000;
    // With a valid price the ratio applies: 0 of 1000 coins is an empty gauge.
    EXPECT_EQ(slot->GetCoinRate(), 0.f) << "no coins without a player";
}

}  // namespace
