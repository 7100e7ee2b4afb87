// The lobby queue's own rules over the player's records: the daily reward's time, the first tutorial, the seasonal
// sale's stored flag and the days-in-a-row count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestWorld.h"
#include "data/app/AppManager.h"
#include "data/saves/CheckedPrefs.h"
#include "data/tables/DataManager.h"
#include "engine/system/Log.h"
#include "engine/timing/Clock.h"
#include "match/PopupOpeners.h"
#include "match/lobby/FirstLobbyFixture.h"
#include "match/lobby/LobbyPopupQueue.h"

namespace {

class LobbyRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        app = AppManager::Instance();
    }
    void TearDown() override { engine::Log::SetQuiet(false); }
    static engine::Ticks At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return engine::MakeTicks(year, month, day, hour, minute, second);
    }

    test::TestWorld world;
    AppManager* app = nullptr;
    LobbyFacts facts;
};

// The daily reward is due when its stored time is 0 or not later than now; a time still to come waits.
TEST_F(LobbyRecordsTest, TheDailyRewardIsDueFromItsStoredTime) {
    const engine::Ticks now = AppManager::Now();
    struct Case {
        engine::Ticks stored;
        bool due;
    };
    for (auto [stored, due] : std::initializer_list<Case>{{0, true},
                                                          {-5, true},
                                                          {now - engine::kTicksPerHour, true},
                                                          {now, true},
                                                          {now + engine::kTicksPerSecond, false},
                                                          {now + engine::kTicksPerDay, false}}) {
        app->UserPlay()->dailyRewardTime = stored;
        EXPECT_EQ(facts.DailyRewardDue(), due) << stored - now;
    }
}

// A player is in the first tutorial while its index is 0 or below.
TEST_F(LobbyRecordsTest, TheFirstTutorialLastsWhileItsIndexIsZeroOrBelow) {
    struct Case {
        int index;
        bool first;
    };
    for (auto [index, first] : std::initializer_list<Case>{{-3, true}, {0, true}, {1, false}, {2, false}, {9, false}}) {
        app->UserPlay()->tutorialIndex = index;
        EXPECT_EQ(facts.FirstOpen(), first) << index;
    }
}

// The days played in a row rise once a local day; a skipped day starts them again at 1. The stored mark is the
// midnight that begins the next day to count; one left ahead by a clock that ran ahead and was set back moves to
// this clock's next day, so the count does not stop until that far day.
TEST_F(LobbyRecordsTest, TheDaysInARowRiseOnceADayAndRestartAfterAGap) {
    constexpr int kDaysInARow = 2;
    ASSERT_NE(DataManager::Instance(), nullptr);
    UserMainMissionData& mission = *app->UserMission();
    mission.SyncMainMission();
    ASSERT_NE(mission.Category(kDaysInARow), nullptr);
    mission._appRunningDayTime = 0;
    mission.InitCount(kDaysInARow);
    LobbyPopupQueue queue(std::make_shared<LobbyFacts>());
    struct Entry {
        engine::Ticks local;
        int days;
        engine::Ticks mark;
    };
    for (auto [local, days, mark] : std::initializer_list<Entry>{
             {At(2026, 3, 2, 10), 1, At(2026, 3, 3)},  // the first count
             {At(2026, 3, 2, 23, 59, 59), 1, At(2026, 3, 3)},
             {At(2026, 3, 3), 2, At(2026, 3, 4)},
             {At(2026, 3, 3, 18), 2, At(2026, 3, 4)},
             {At(2026, 3, 4, 23, 59, 59), 3, At(2026, 3, 5)},
             {At(2026, 3, 6, 9), 1, At(2026, 3, 7)},  // the 5th was skipped
             {At(2026, 3, 7, 0, 0, 1), 2, At(2026, 3, 8)},
             {At(2026, 3, 5, 12), 2, At(2026, 3, 6)},  // the clock set back two days
             {At(2026, 3, 5, 23), 2, At(2026, 3, 6)},
             {At(2026, 3, 6, 7), 3, At(2026, 3, 7)},
         }) {
        world.clock().SetLocal(local);
        queue.CheckContinueDayRunningGame();
        EXPECT_EQ(mission.GetCurrentCount(kDaysInARow), days) << engine::ToDateTime(local).day;
        EXPECT_EQ(mission._appRunningDayTime, mark) << engine::ToDateTime(local).day;
    }
}

// The seasonal sale is offered once for ever: the queue stores "CHRISTMAS_PACKAGE" (0) as it offers it, and any
// value stored under that name keeps it away. It needs an event theme running while the base theme shows, and one
// of its two decks still to buy.
class SeasonalSaleTest : public test::FirstLobbyFixture {};

TEST_F(SeasonalSaleTest, TheSaleIsOfferedOnceAndAStoredFlagOfAnyValueKeepsItAway) {
    constexpr std::string_view kFlag = "CHRISTMAS_PACKAGE";
    LobbyFacts facts;
    ASSERT_EQ(app->ThemeID(), 0);
    std::vector<int>& decks = *app->UserItem()->cardOwnDeck;
    struct Case {
        engine::Ticks local;
        std::vector<int> owned;
        const char* stored;  // null: no entry
        bool due;
        const char* what;
    };
    for (const auto& [local, owned, stored, due, what] : std::initializer_list<Case>{
             {engine::MakeTicks(2026, 3, 2, 10), {}, nullptr, false, "no event theme runs"},
             {engine::MakeTicks(2026, 10, 10, 10), {12, 25}, nullptr, false, "both decks owned"},
             {engine::MakeTicks(2026, 10, 10, 10), {}, "7", false, "a flag of any value"},
             {engine::MakeTicks(2026, 10, 10, 10), {}, "", false, "an empty flag"},
             {engine::MakeTicks(2026, 10, 10, 10), {25}, nullptr, true, "one deck still to buy"},
             {engine::MakeTicks(2026, 12, 20, 10), {}, nullptr, true, "the winter event"},
         }) {
        world.clock().SetLocal(local);
        const std::vector<int> before = decks;
        decks.insert(decks.end(), owned.begin(), owned.end());
        CheckedPrefs::DeleteKey(kFlag);
        if (stored) CheckedPrefs::SetString(kFlag, stored);
        EXPECT_EQ(facts.SeasonalSaleDue(), due) << what;
        if (due) {
            EXPECT_EQ(CheckedPrefs::ReadInt(kFlag), 0) << what << ": stored as it is offered";
            EXPECT_FALSE(facts.SeasonalSaleDue()) << what << ": once";
        } else {
            EXPECT_EQ(CheckedPrefs::HasKey(kFlag), stored != nullptr) << what;
            if (stored) EXPECT_EQ(CheckedPrefs::GetString(kFlag), stored) << what << ": kept as it was";
        }
        decks = before;
    }
}

}  // namespace

// The lobby queue starts a super sale only when the store can sell it: an offer started without one would run out
// unbought and use up its row for good. A row whose running time is not positive is never offered.
class SuperSaleStartTest : public test::FirstLobbyFixture {
protected:
    struct Offers : IOfferOpener {
        bool ready = false;
        bool StoreReady() override { return ready; }
    };
    void TearDown() override {
        PopupOpeners::SetOffers(nullptr);
        test::FirstLobbyFixture::TearDown();
    }
    LobbyFacts facts;
};

TEST_F(SuperSaleStartTest, AnOfferStartsOnlyWithAStoreAndARowThatRuns) {
    DataManager* data = DataManager::Existing();
    UserEventData* event = app->UserEvent();
    ASSERT_TRUE(data && event);
    auto offers = std::make_shared<Offers>();
    PopupOpeners::SetOffers(offers);
    // Everyone qualifies for the first two rows, so that only the store and the running time decide.
    for (const EVENT_PACKAGE_ID id : {EVENT_PACKAGE_ID::ID_01, EVENT_PACKAGE_ID::ID_02}) {
        ExportIABEvent* row = data->GetIabEvent(id);
        ASSERT_NE(row, nullptr);
        row->terms = ExportIABEvent::TermsKind::None;
        row->iab_status = ExportIABEvent::IabStatus::None;
    }
    struct Case {
        bool storeReady;
        int firstRowTime;
        int offered;
        const char* what;
    };
    for (const auto& [storeReady, firstRowTime, offered, what] : std::initializer_list<Case>{
             {false, 60, 0, "no store"},
             {true, 0, 2, "the first row has no running time"},
             {true, -5, 2, "the first row runs backwards"},
             {true, 60, 1, "a store and a row that runs"},
         }) {
        event->eventPackage_MaxId = EVENT_PACKAGE_ID::NONE;
        event->eventPackage_CurrentId = EVENT_PACKAGE_ID::NONE;
        event->eventPackage_ExpireTime = 0;
        offers->ready = storeReady;
        data->GetIabEvent(EVENT_PACKAGE_ID::ID_01)->time = firstRowTime;
        const engine::Ticks now = AppManager::Now();
        EXPECT_EQ(facts.NewEventPackage(), offered) << what;
        EXPECT_EQ(static_cast<int>(event->eventPackage_MaxId), offered) << what;
        EXPECT_EQ(static_cast<int>(event->eventPackage_CurrentId), offered) << what;
        if (offered == 0) EXPECT_EQ(event->eventPackage_ExpireTime, 0) << what;
        if (offered == 1) EXPECT_EQ(event->eventPackage_ExpireTime, now + 60 * engine::kTicksPerMinute) << what;
    }
}
