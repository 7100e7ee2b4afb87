// The tower's people as the game finds them: every guest row has its figure in every pose its animations step
// through (the clerks in the tower atlas, every other row in the guest atlas, the manager with its working frames),
// its portrait and its locked forms in the guest book; the rooftop workers, the balloon, the order bubble, the tap
// coin and the popups' small art are there.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GeneratedAtlas.h"
#include "TestWorld.h"

namespace {

using namespace test::generated;

const char* const kWalkPoses[] = {"",       "_blink", "_walk1", "_walk2", "_walk3",
                                  "_walk4", "_greet", "_jump",  "_happy", "_pay"};
const char* const kWorkPoses[] = {"_action1", "_action2"};
constexpr int kKindClerk = 1, kKindStaff = 6;

class GeneratedGuestArt : public ::testing::Test {
protected:
    void SetUp() override {
        UseGeneratedRoot();
        guests = TableRows("JsonData/ExportCookGuest");
        ASSERT_FALSE(guests.empty());
        for (const auto& store : TableRows("JsonData/ExportCookStore"))
            clerks.insert(store.value("clerk", std::string()));
    }

    test::TestWorld world;
    nlohmann::json guests;
    std::set<std::string> clerks;
};

TEST_F(GeneratedGuestArt, EveryGuestRowHasItsFigureInEveryPose) {
    const Atlas figures = LoadChecked("Tower/Guests");
    const Atlas tower = LoadChecked("Tower/Tower");
    for (const auto& row : guests) {
        const std::string res = row.value("res", std::string());
        const int kind = row.value("kind", 0);
        SCOPED_TRACE("guest " + std::to_string(row.value("id", 0)) + " " + res);
        if (kind == kKindClerk) {
            // A clerk's figure is its floor's clerk, with the greeting wave.
            ASSERT_TRUE(clerks.count(res)) << "a clerk row names no store's clerk";
            EXPECT_TRUE(tower.Has(res));
            EXPECT_TRUE(tower.Has(res + "_wave"));
            continue;
        }
        for (const char* pose : kWalkPoses) EXPECT_TRUE(figures.Has(res + pose)) << "no frame " << res << pose;
        if (kind == kKindStaff)
            for (const char* pose : kWorkPoses) EXPECT_TRUE(figures.Has(res + pose)) << "no frame " << res << pose;
        // Every frame of a figure has one size, so the animation does not jump.
        const Rect idle = figures.sprites.count(res) ? figures.sprites.at(res) : Rect{};
        for (const char* pose : kWalkPoses) {
            if (!figures.Has(res + pose)) continue;
            EXPECT_EQ(figures.sprites.at(res + pose).w, idle.w) << pose;
            EXPECT_EQ(figures.sprites.at(res + pose).h, idle.h) << pose;
        }
        // Small enough to stand in front of a 300-high floor, big enough to tap.
        EXPECT_GE(idle.h, 60);
        EXPECT_LE(idle.h, 140);
    }
}

TEST_F(GeneratedGuestArt, EveryGuestRowHasItsPortraitAndLockedForms) {
    const Atlas book = LoadChecked("Tower/GuestBook");
    for (const auto& row : guests) {
        const std::string res = row.value("res", std::string());
        SCOPED_TRACE("guest " + std::to_string(row.value("id", 0)) + " " + res);
        for (const char* suffix : {"_portrait", "_portrait_hidden", "_hidden"})
            EXPECT_TRUE(book.Has(res + suffix)) << "no " << res << suffix;
        if (book.Has(res + "_portrait")) {
            EXPECT_EQ(book.sprites.at(res + "_portrait").w, 128);
            EXPECT_EQ(book.sprites.at(res + "_portrait").h, 128);
        }
    }
}

TEST_F(GeneratedGuestArt, TheCrewTheBalloonsAndThePopupArtAreThere) {
    const Atlas figures = LoadChecked("Tower/Guests");
    for (const char* worker : {"worker_01", "worker_02", "worker_03"}) {
        for (const char* pose : kWalkPoses) EXPECT_TRUE(figures.Has(std::string(worker) + pose)) << worker << pose;
        for (const char* pose : kWorkPoses) EXPECT_TRUE(figures.Has(std::string(worker) + pose)) << worker << pose;
    }
    for (const char* name : {"ui_talk_balloon", "ui_talk_tail", "ui_order_bubble", "ui_touch_coin", "coin_burst"})
        EXPECT_TRUE(figures.Has(name)) << "Tower/Guests has no " << name;
    const Atlas popups = LoadChecked("Tower/Popups");
    for (const char* name :
         {"bravik_large", "btn_bravik", "ability_double", "manager_clock", "dailyshuffle", "dailymagic", "dailyhint",
          "dailyundo", "guest_card_bg", "btn_sns1", "btn_sns2", "btn_sns3"})
        EXPECT_TRUE(popups.Has(name)) << "Tower/Popups has no " << name;
}

}  // namespace
