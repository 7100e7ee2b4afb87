/*
 * Drives AppManager's wallet, ownership, badge, guest, streak, boost, statistics and cloud-copy
 * operations on a booted headless world and checks what each one writes and reports. The fixture
 * swaps in recorders for accounts, sound and card table and then waits for the game data to load.
 * The tests write rows and records straight into that data, call one operation and read back the
 * record, the broadcast events, the save counter and the recorders. Many tests run a table of
 * cases on one world, so state carries over from case to case unless the loop resets it, and some
 * tables depend on that carry-over and on their order.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "data/app/AppManagerFixture.h"
#include "data/remote/RemoteConfigRecords.h"
#include "data/saves/CheckedPrefs.h"
#include "engine/objects/GameObject.h"
#include "engine/timing/Time.h"
#include "framework/device/NativeManager.h"

namespace test {
namespace {

constexpr engine::Ticks kMinute = engine::kTicksPerMinute;
constexpr engine::Ticks kDay = engine::kTicksPerDay;

// Adds score reports to the accounts fake, which leaves ReportScore to the interface's own body.
// Each report is kept as a pair of score and board name, in call order.
struct RecordingAccounts : FakeAccounts {
    void ReportScore(int64_t score, const std::string& board) override { scores.emplace_back(score, board); }
    std::vector<std::pair<int64_t, std::string>> scores;
};

// Volumes are overwritten by each call, so only the last set can be read, while clips pile up
// until a test clears them.
struct RecordingSound : ISoundVolume {
    void SetUserVolumes(float music, float effect, float voice) override { volumes = {music, effect, voice}; }
    void PlayEFT(SoundClip clip) override { clips.push_back(clip); }
    std::vector<float> volumes;
    std::vector<SoundClip> clips;
};

struct RecordingCardTable : ICardTable {
    void SwitchBgColor() override { ++refreshes; }
    int refreshes = 0;
};

// A booted AppManager on a new user, with recorders for every service the wallet operations call and a few rows
// of decks, tables, menus and guests put straight into the loaded game data.
class AppManagerItemsTest : public AppManagerTest {
protected:
    // The recorders replace the base fixture's fakes before Boot() first asks for AppManager, so
    // calls made during loading reach them too. The game data loads over several steps of the
    // world, and a failed wait ends SetUp before a test can use half-loaded tables. The event
    // callback is added last, which keeps events broadcast during loading out of the list.
    void SetUp() override {
        AppManagerTest::SetUp();
        AppServices::SetAccounts(recAccounts);
        AppServices::SetSound(sound);
        AppServices::SetCardTable(cardTable);
        app = &Boot();
        ASSERT_TRUE(world().RunUntil([] { return DataManager::Instance()->IsLoadedData; }));
        data = DataManager::Instance();
        AppManager::AddAppEventCallabck([this](AppEventType type) { events.push_back(type); });
    }

    // The sale percent, the time scale and the device override are static values that outlive the
    // world, so they are put back here; otherwise a value such as the time scale of 0 would reach
    // the next test.
    void TearDown() override {
        DataManager::CookMenuSalePercent = 0;
        engine::Time::SetTimeScale(1);
        NativeManager::SetDeviceInfoOverride(std::nullopt);
        AppManagerTest::TearDown();
    }

    // Adds one row to the loaded deck table. try_emplace keeps a row that already exists under
    // that sid, so a second call with the same sid changes nothing.
    void AddDeck(int sid, CARD_EFFECT_KIND kind, int effect, CARD_BUFF_KIND buff = CARD_BUFF_KIND::NONE,
                 int buffValue = 0) {
        ExportCardDeck deck;
        deck.sid = sid;
        deck.costkind = CARD_COST_KIND::STAR;
        deck.kind = kind;
        deck.effect = effect;
        deck.buffKind = buff;
        deck.buffValue = buffValue;
        data->exportCardDeckDic.try_emplace(sid, deck);
    }

    // Adds one table row under the same rule as AddDeck: an existing sid keeps its row. The cost
    // kind matters to the badge listing, which passes over rows with NONE.
    void AddTable(int sid, CARD_COST_KIND costkind = CARD_COST_KIND::STAR) {
        ExportTable table;
        table.sid = sid;
        table.costkind = costkind;
        data->exporTableDic.try_emplace(sid, table);
    }

    // A main-mission category the record counts (the fixture's mission table has none).
    CMainMissionData& Category(int category) {
        // A category that is already there is returned as it stands, with its count. A test that
        // asks for the same one again in a loop has to zero the count itself.
        CMainMissionData row;
        row.category = category;
        return app->UserMission()->missionData->try_emplace(category, row).first->second;
    }

    // Dereferences the current record on each call, so it needs the record to exist; a test that
    // has reset the item record must not call it.
    UserItemData& item() { return *app->UserItem(); }
    UserPlayData& play() { return *app->UserPlay(); }
    // The auto-sync change counter serves as the measure of saving: a test notes it, acts, and
    // expects it to be one higher or unchanged.
    int saves() const { return app->autoSyncFlag.changeCount; }
    // Midnight of the app's current day. It moves with the fake clock, so a value taken before an
    // advance differs from one taken after.
    engine::Ticks today() const { return engine::StartOfDay(AppManager::Now()); }

    std::shared_ptr<RecordingAccounts> recAccounts = std::make_shared<RecordingAccounts>();
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    std::shared_ptr<RecordingCardTable> cardTable = std::make_shared<RecordingCardTable>();
    AppManager* app = nullptr;
    DataManager* data = nullptr;
    std::vector<AppEventType> events;
};

// ---- Currencies ----

TEST_F(AppManagerItemsTest, CurrencyAddersChangeTheRightPurseAndBroadcastOnlyWhenAsked) {
    struct Case {
        const char* name;
        // Written to the cook record's themeID before the act; 0 selects the base purse and 1000
        // the seasonal one.
        int theme;
        // The starting total, where -1 marks a total that has not been computed yet and must stay
        // -1 through a gain.
        int totalCoin;
        std::function<void(AppManager&)> act;
        int theme0, theme1000, total, star, blueStar;
        std::vector<AppEventType> events;
    };
    // A new user has no stars, 10 blue stars and a base purse of 0.
    const std::vector<Case> cases = {
        {"base gain, total known",
         0,
         100,
         [](AppManager& a) { a.SetCoinAdd(50, true); },
         50,
         0,
         150,
         0,
         10,
         {AppEventType::CoinChange}},
        {"base gain, total not yet computed",
         0,
         -1,
         [](AppManager& a) { a.SetCoinAdd(50, false); },
         50,
         0,
         -1,
         0,
         10,
         {}},
        {"seasonal gain leaves the base purse and the total",
         1000,
         100,
         [](AppManager& a) { a.SetCoinAdd(70, true); },
         0,
         70,
         100,
         0,
         10,
         {AppEventType::CoinChange}},
        {"spending past the balance is the caller's test",
         0,
         100,
         [](AppManager& a) { a.SetCoinAdd(-30, false); },
         -30,
         0,
         70,
         0,
         10,
         {}},
        {"stars",
         0,
         -1,
         [](AppManager& a) {
             // 0 + 5 - 8 = -3, so stars have no floor at zero. Only the first call asks for a
             // broadcast, hence one StarChange in the expected list.
             a.SetStarAdd(5, true);
             a.SetStarAdd(-8, false);
         },
         0,
         0,
         -1,
         -3,
         10,
         {AppEventType::StarChange}},
        {"blue stars",
         0,
         -1,
         [](AppManager& a) { a.SetBlueStarAdd(-4, true); },
         0,
         0,
         -1,
         0,
         6,
         {AppEventType::BlueStarChange}},
        {"a huge gain stops at the int range",
         0,
         -1,
         [](AppManager& a) {
             // The second gain would overflow a plain int sum, so the adder has to clamp; the
             // expected value is INT_MAX, not a wrapped negative number.
             a.SetStarAdd(INT_MAX, false);
             a.SetStarAdd(INT_MAX, false);
         },
         0,
         0,
         -1,
         INT_MAX,
         10,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy of the record, so only the currency fields are reset for the case and
        // the rest of the user's items stay as they were.
        UserItemData fresh = item();
        fresh.eventCoin = OrderedMap<int, int>{{0, 0}};
        fresh.totalCoin = c.totalCoin;
        fresh.star = 0;
        fresh._blueStar = 10;
        item() = fresh;
        app->UserCook()->themeID = c.theme;
        // Cleared right before the act, so the list holds just this case's broadcasts.
        events.clear();
        const int savesBefore = saves();

        c.act(*app);

        EXPECT_EQ(item().GetCoin(0), c.theme0);
        // A purse with no entry reads as 0: the base cases never create one for theme 1000 and
        // still expect 0 here.
        EXPECT_EQ(item().GetCoin(1000), c.theme1000);
        EXPECT_EQ(item().totalCoin, c.total);
        EXPECT_EQ(item().star, c.star);
        EXPECT_EQ(item()._blueStar, c.blueStar);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(app->GetCoinTheme(), c.theme == 0 ? c.theme0 : c.theme1000);
        EXPECT_EQ(saves(), savesBefore) << "the adders leave saving to the caller";
    }
}

TEST_F(AppManagerItemsTest, TotalCoinIsComputedOnceFromTheClearedBaseMenus) {
    auto menu = [](int mid, int cost, bool clear) {
        ExportCookMenu m;
        m.mid = mid;
        m.cost = cost;
        m.isClear = clear;
        return m;
    };
    // Only the first two rows count, 100 + 200 = 300. Menu 3 is still open and menu 10001 is
    // seasonal, and each would change the sum visibly if it slipped in.
    data->exportCookMenuList = {menu(1, 100, true), menu(2, 200, true), menu(3, 400, false), menu(10001, 5000, true)};
    item().totalCoin = -1;
    app->SetCoinAdd(30, false);
    EXPECT_EQ(item().totalCoin, -1) << "an uncomputed total is not counted up";

    // With the data marked as not loaded, the answer is the purse alone, 30, and the stored total
    // stays at -1 so that a later call can still compute it properly.
    data->IsLoadedData = false;
    EXPECT_EQ(app->GetTotalCoin(), 30) << "without the menu table the total is not fixed";
    EXPECT_EQ(item().totalCoin, -1);

    data->IsLoadedData = true;
    EXPECT_EQ(app->GetClearMenuTotalCost(), 300) << "seasonal menus (ids above 9999) and open menus do not count";
    // The purse of 30 plus the cleared menus' 300. From here on the total is fixed in the record,
    // and a later gain has to reach it as well as the purse: 330 + 20 = 350.
    EXPECT_EQ(app->GetTotalCoin(), 330);
    app->SetCoinAdd(20, false);
    EXPECT_EQ(app->GetTotalCoin(), 350);
}

TEST_F(AppManagerItemsTest, ItemCountsAddAndSpend) {
    // Despite their names these setters add: hints go 3 - 1 = 2, and magic goes 1 - 2 = -1, so
    // spending is not held at zero and the caller has to check the balance first.
    app->SetHintItem(3);
    app->SetUndoItem(2);
    app->SetShuffleItem(5);
    app->SetMagicItem(1);
    app->SetHintItem(-1);
    app->SetMagicItem(-2);
    EXPECT_EQ(item().hint, 2);
    EXPECT_EQ(item().undo, 2);
    EXPECT_EQ(item().shuffle, 5);
    EXPECT_EQ(item().magic, -1);
}

// ---- Ownership ----

TEST_F(AppManagerItemsTest, BuyingADeckSendsItsEventAndBringsItsTable) {
    // The expected events are listed in sending order, the tables are the whole list after the
    // purchase, and gained is the purchase's return value.
    struct Case {
        int deck;
        bool luckyOnIt;
        std::vector<int> events;
        std::vector<int> tables;
        bool gained;
    };
    // In these rows the deck event's number is the deck number plus 94: deck 2 gives 96 and deck
    // 38 gives 132. Decks 12 and 25 also add their tables, 7 and 14, to the owned list.
    const std::vector<Case> cases = {
        {2, false, {96}, {1}, true},
        {12, false, {106}, {1, 7}, true},   // ALICE_CARD; table 7 sends none
        {25, false, {119}, {1, 14}, true},  // OZ_CARD
        {38, false, {132}, {1}, true},
        {5, true, {180, 99}, {1}, true},  // the running lucky card's deck first sends LUCKY_CARD_BUY
        {40, false, {}, {1}, true},       // no event outside 2 to 38
        {1, false, {}, {1}, false},       // owned from the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck);
        // Both lists start again from the first deck and table, so a table gained by an earlier
        // row cannot show up in the next one's result.
        item().cardOwnDeck = std::vector<int>{1};
        item().tableOwn = std::vector<int>{1};
        *app->UserLuckyCard() = UserLuckyCardData{};
        // Puts the lucky-card offer on the very deck about to be bought, which is what adds event
        // 180 ahead of the deck's own.
        if (c.luckyOnIt) app->UserLuckyCard()->SetLuckyCardItem(c.deck, LUCKY_CARD_ITEM::Coin, 10);
        // Mission category 6 counts bought decks. The record is shared by all rows of the loop, so
        // its count is zeroed each time; an already owned deck must leave it at 0.
        CMainMissionData& decksBought = Category(6);
        decksBought.count = 0;
        attribution->sent.clear();
        sound->clips.clear();

        EXPECT_EQ(app->PurchaseCardDeckId(c.deck, true), c.gained);

        EXPECT_EQ(SentAttribution(), c.events);
        EXPECT_EQ(*item().tableOwn, c.tables);
        EXPECT_TRUE(app->IsOwnCard(c.deck));
        EXPECT_EQ(decksBought.count, c.gained ? 1 : 0);
        EXPECT_EQ(sound->clips, c.gained ? std::vector<SoundClip>{SoundClip::CARD_BUY} : std::vector<SoundClip>{})
            << "the deck's own table comes without a sound";
    }
}

TEST_F(AppManagerItemsTest, BuyingADeckWhoseTableIsOwnedSendsOnlyTheDeckEvent) {
    // Deck 12's table is in the list before the purchase. It must not be added a second time, and
    // passing false for the sound must leave the clip list empty.
    item().tableOwn = std::vector<int>{1, 7};
    app->PurchaseCardDeckId(12, false);
    EXPECT_EQ(SentAttribution(), std::vector<int>{106});
    EXPECT_EQ(*item().tableOwn, (std::vector<int>{1, 7}));
    EXPECT_TRUE(sound->clips.empty());
}

TEST_F(AppManagerItemsTest, BuyingATableSendsItsEventOnce) {
    struct Case {
        int table;
        std::vector<int> events;
    };
    // The event numbers run on without a gap while tables 7 and 14 have none, so the offset from
    // the table number shrinks after each of them: 6 gives 168 (+162), 8 gives 169 (+161) and 15
    // gives 175 (+160).
    for (const Case& c : std::vector<Case>{
             {2, {164}}, {6, {168}}, {7, {}}, {8, {169}}, {13, {174}}, {14, {}}, {15, {175}}, {16, {176}}, {1, {}}}) {
        SCOPED_TRACE(c.table);
        attribution->sent.clear();
        sound->clips.clear();
        // Read before the purchase, since buying changes the answer. Table 1 is the row that is
        // owned already and so expects no gain and no sound.
        const bool owned = app->IsOwnTable(c.table);
        EXPECT_EQ(app->PurchaseTableId(c.table, true), !owned);
        EXPECT_EQ(SentAttribution(), c.events);
        EXPECT_EQ(sound->clips.size(), owned ? 0u : 1u);
        attribution->sent.clear();
        EXPECT_FALSE(app->PurchaseTableId(c.table, true)) << "a second purchase changes nothing";
        EXPECT_TRUE(attribution->sent.empty());
    }
    // Ownership is deliberately left to build up over the loop: eight tables bought plus table 1
    // from the start make 9.
    EXPECT_EQ(app->OwnTableCount(), 9);
}

TEST_F(AppManagerItemsTest, APurchaseIsNotLostToAMissingList) {
    // Here the item record exists but its two lists do not. Counting treats an absent list as
    // empty, and a purchase creates the list first, so both the deck and its table 14 are kept.
    item().cardOwnDeck.reset();
    item().tableOwn.reset();
    EXPECT_EQ(app->OwnCardCount(), 0);
    EXPECT_EQ(app->OwnTableCount(), 0);
    EXPECT_TRUE(app->PurchaseCardDeckId(25, false));
    EXPECT_EQ(*item().cardOwnDeck, std::vector<int>{25});
    EXPECT_EQ(*item().tableOwn, std::vector<int>{14});
}

TEST_F(AppManagerItemsTest, EquippingDecks12And25EquipsTheirTables) {
    struct Case {
        int deck;
        int table;
        int refreshes;
    };
    for (const Case& c : std::vector<Case>{{12, 7, 1}, {25, 14, 1}, {5, 3, 0}}) {
        SCOPED_TRACE(c.deck);
        // Table 3 is equipped again before each deck, so deck 5's row shows that an ordinary deck
        // leaves the table alone.
        item().currentTable = 3;
        cardTable->refreshes = 0;
        sound->clips.clear();
        app->SetEquipCardDeckId(c.deck);
        EXPECT_EQ(item().currentCardDeck, c.deck);
        EXPECT_EQ(item().currentTable, c.table);
        EXPECT_EQ(cardTable->refreshes, c.refreshes);
        // One clip only, even where the table changed as well: the table that comes with a deck is
        // equipped silently, unlike a direct SetEquipTableId.
        EXPECT_EQ(sound->clips, std::vector<SoundClip>{SoundClip::CARD_EQUIP});
    }
    sound->clips.clear();
    // Table 9 is not among a new user's tables, so equipping does not test ownership; that is left
    // to the caller.
    app->SetEquipTableId(9);
    EXPECT_EQ(item().currentTable, 9);
    EXPECT_EQ(sound->clips, std::vector<SoundClip>{SoundClip::CARD_EQUIP});
}

TEST_F(AppManagerItemsTest, OwnedDecksSetTheMenuDiscountOwnedBeforeOrNot) {
    AddDeck(30, CARD_EFFECT_KIND::NONE, 0, CARD_BUFF_KIND::SALE_MENU, 5);
    AddDeck(31, CARD_EFFECT_KIND::NONE, 0, CARD_BUFF_KIND::SALE_MENU, 10);
    AddDeck(32, CARD_EFFECT_KIND::NONE, 0, CARD_BUFF_KIND::SALE_MENU, 90);
    // Deck 30 is owned without going through a purchase, so the discount is still 0 and only a
    // recomputation can bring it to 5.
    item().cardOwnDeck = std::vector<int>{1, 30};
    DataManager::CookMenuSalePercent = 0;
    app->PurchaseCardDeckId(30, false);
    EXPECT_EQ(DataManager::CookMenuSalePercent, 5) << "an owned deck still recomputes the discount";
    app->PurchaseCardDeckId(31, false);
    EXPECT_EQ(DataManager::CookMenuSalePercent, 15);
    // The owned decks' sale values add up to 5 + 10 + 90 = 105, which is held at 100 so that a
    // menu's price cannot fall below zero.
    app->PurchaseCardDeckId(32, false);
    EXPECT_EQ(DataManager::CookMenuSalePercent, 100);

    // The list comes back as an optional: it holds the three sale decks here, and is absent rather
    // than empty when no owned deck matches.
    const auto buffed = app->GetUserCardDeckBuffList(CARD_BUFF_KIND::SALE_MENU);
    ASSERT_TRUE(buffed.has_value());
    EXPECT_EQ(buffed->size(), 3u);
    EXPECT_FALSE(app->GetUserCardDeckBuffList(CARD_BUFF_KIND::NONE).has_value()) << "deck 1 is not in the table";
}

TEST_F(AppManagerItemsTest, ResultEffectOfTheOwnedDecks) {
    AddDeck(2, CARD_EFFECT_KIND::COIN, 10);
    AddDeck(3, CARD_EFFECT_KIND::COIN, 30);
    AddDeck(4, CARD_EFFECT_KIND::STAR, 2);
    AddDeck(5, CARD_EFFECT_KIND::STAR, 3);
    AddDeck(6, CARD_EFFECT_KIND::BLUESTAR, 1);
    AddDeck(7, CARD_EFFECT_KIND::BLUESTAR, 2);
    AddDeck(8, CARD_EFFECT_KIND::HINT, 50);
    struct Case {
        std::vector<int> owned;
        int coin, star, blueStar;
        RESULTCOINSTAR kind;
    };
    // Coin effects take the highest value while star effects add up: decks 2 and 3 give 30, not
    // 40, but decks 4 and 5 give 2 + 3 = 5. Blue stars add up too. With decks 2 and 6 the kind is
    // COIN although the blue star is also filled in, so a reader of the result cannot rely on the
    // kind alone. A HINT effect adds nothing here.
    for (const Case& c : std::vector<Case>{
             {{1}, 0, 0, 0, RESULTCOINSTAR::NONE},  // deck 1 is not in the table: skipped
             {{2, 3}, 30, 0, 0, RESULTCOINSTAR::COIN},
             {{4, 5}, 0, 5, 0, RESULTCOINSTAR::STAR},
             {{3, 4}, 30, 2, 0, RESULTCOINSTAR::COINSTAR},
             {{6, 7}, 0, 0, 3, RESULTCOINSTAR::BLUESTAR},
             {{2, 6}, 10, 0, 1, RESULTCOINSTAR::COIN},
             {{8}, 0, 0, 0, RESULTCOINSTAR::NONE},
             {{}, 0, 0, 0, RESULTCOINSTAR::NONE},
         }) {
        item().cardOwnDeck = c.owned;
        const ResultCoinStar result = app->GetResultCardEffect();
        EXPECT_EQ(result._coin, c.coin);
        EXPECT_EQ(result._star, c.star);
        EXPECT_EQ(result._blueStar, c.blueStar);
        EXPECT_EQ(result._resultKind, c.kind);
    }
}

// ---- New badges ----

TEST_F(AppManagerItemsTest, TheNewestDeckAndTableCarryABadgeUntilSeenOrOwned) {
    EXPECT_TRUE(CheckedPrefs::HasKey("card_38")) << "seeded at load";
    EXPECT_TRUE(app->IsNewCard(38));
    EXPECT_FALSE(app->IsNewCard(5)) << "no entry, no badge";
    app->ViewNewCard(5);
    EXPECT_FALSE(CheckedPrefs::HasKey("card_5")) << "seeing a deck without a badge creates none";

    // The deck is owned only for the next check and then taken out again. Were it left in, the
    // later check after ViewNewCard would pass through ownership and prove nothing about the seen
    // state.
    item().cardOwnDeck->push_back(38);
    EXPECT_FALSE(app->IsNewCard(38)) << "an owned deck shows no badge";
    item().cardOwnDeck->pop_back();
    app->ViewNewCard(38);
    EXPECT_FALSE(app->IsNewCard(38));

    AddTable(16);
    AddTable(15, CARD_COST_KIND::NONE);  // never listed
    EXPECT_TRUE(app->IsNewTable(16));
    // Without an argument the question is whether any listed table still has an unseen badge.
    // Table 15 costs NONE and is passed over, so table 16 alone decides the answer.
    EXPECT_TRUE(app->IsNewTable());
    item().tableOwn->push_back(16);
    EXPECT_FALSE(app->IsNewTable(16));
    EXPECT_TRUE(app->IsNewTable()) << "the listing ignores ownership";
    app->ViewNewTable(16);
    EXPECT_FALSE(app->IsNewTable());

    // A later load finds the entries and leaves them as they are.
    app->SetNewCard();
    // Seeding runs a second time over entries that were already seen. Both must still read 1, or
    // every start of the game would bring the badges back.
    app->SetNewTable();
    EXPECT_EQ(CheckedPrefs::GetInt("card_38"), 1);
    EXPECT_EQ(CheckedPrefs::GetInt("table_16"), 1);
}

// ---- Guests ----

TEST_F(AppManagerItemsTest, GuestsCompletedByADeckAreCountedAndSaved) {
    // Two guests with different conditions: 501 is completed by owning deck 12, and 502 by a
    // counter reaching 2.
    ExportCookGuest alice;
    alice.id = 501;
    alice.collect = GUEST_COLLECT::CardOwnerID;
    alice.collect_val = 12;
    ExportCookGuest saver;
    saver.id = 502;
    saver.collect = GUEST_COLLECT::DataSaveCount;
    saver.collect_val = 2;
    data->exportCookGuestList = {alice, saver};

    int before = saves();
    // The purchase itself runs the guest check, so no separate call is needed, and the save
    // counter rises by exactly one.
    app->PurchaseCardDeckId(12, false);
    EXPECT_TRUE(app->UserCook()->IsGuestCollected(501));
    EXPECT_EQ(app->UserGuestCollectAddCount(), 1);
    EXPECT_EQ(saves(), before + 1);

    before = saves();
    // The return value is the number of guests whose counter grew, not of guests completed. Guest
    // 502 stands at 1 of 2, so the check two lines on still finds nobody.
    EXPECT_EQ(app->GuestCollectEvent(GUEST_COLLECT::DataSaveCount, 1), 1);
    EXPECT_EQ(saves(), before + 1) << "a grown counter is saved";
    EXPECT_EQ(app->GuestCollectAllCheck(), 0);
    // The counter now reaches 2, but the event only counts; it is GuestCollectAllCheck that marks
    // the guest as collected and saves.
    EXPECT_EQ(app->GuestCollectEvent(GUEST_COLLECT::DataSaveCount, 1), 1);
    before = saves();
    EXPECT_EQ(app->GuestCollectAllCheck(), 1);
    // The add count runs on over both completions, 501 and 502, until it is reset explicitly.
    EXPECT_EQ(app->UserGuestCollectAddCount(), 2);
    EXPECT_EQ(saves(), before + 1);

    before = saves();
    EXPECT_EQ(app->GuestCollectEvent(GUEST_COLLECT::DataSaveCount, 1), 0) << "a collected guest counts no more";
    EXPECT_EQ(saves(), before);
    app->ResetGuestCollectAddCount();
    EXPECT_EQ(app->UserGuestCollectAddCount(), 0);
}

// ---- Wins in a row ----

TEST_F(AppManagerItemsTest, StreakBonusBands) {
    // The pairs sit on band edges, the last streak of one band and the first of the next. The
    // argument is the number of wins already made, so 4 still answers 10 and 5 answers 15, the
    // bonus for the sixth win. From 10000 on, a band is 1000 wide and adds 5.
    const std::vector<std::pair<int, int>> cases = {
        {0, 10},    {4, 10},    {5, 15},     {19, 25},    {20, 30},     {49, 40},     {50, 45},
        {89, 50},   {90, 55},   {149, 60},   {150, 65},   {249, 70},    {250, 75},    {849, 100},
        {850, 105}, {999, 105}, {1000, 110}, {9999, 195}, {10000, 200}, {10999, 200}, {11000, 205},
    };
    for (const auto& [streak, percent] : cases) {
        EXPECT_EQ(AppManager::GetNextWinningStreakBonus(streak), percent) << streak;
    }
}

TEST_F(AppManagerItemsTest, StreakGaugeOverTheStreakRanges) {
    struct Case {
        int streak;
        float current;
        int next;
        float nextPercent;
        float amount;
    };
    // The fill is (streak - first of band) / (next - first + 1). For a streak of 30 the band
    // starts at 21 and the next at 31, giving 9 / 11, so the gauge is not yet full on a band's
    // last win. The current percent is the bonus for streak - 1, as a streak of 5 still shows 10.
    // At INT_MAX the next band would start beyond the int range, so next is held there while the
    // divisor keeps the full width of 1001.
    for (const Case& c : std::vector<Case>{
             {0, 10, 0, 0, 0},  // below every band: no next step
             {1, 10, 6, 15, 0.f / 6},
             {2, 10, 6, 15, 1.f / 6},
             {5, 10, 6, 15, 4.f / 6},
             {6, 15, 11, 20, 0.f / 6},
             {21, 30, 31, 35, 0.f / 11},
             {30, 30, 31, 35, 9.f / 11},
             {1000, 105, 1001, 110, 149.f / 151},
             {1001, 110, 1501, 115, 0.f / 501},
             {10000, 195, 10001, 200, 499.f / 501},
             // Past the table the bands are 1000 wide.
             {10001, 200, 11001, 205, 0.f / 1001},
             {11000, 200, 11001, 205, 999.f / 1001},
             {11001, 205, 12001, 210, 0.f / 1001},
             {INT_MAX, float(AppManager::GetNextWinningStreakBonus(INT_MAX - 1)), INT_MAX,
              float(AppManager::GetNextWinningStreakBonus(INT_MAX)), 646.f / 1001},
         }) {
        SCOPED_TRACE(c.streak);
        play().winningStreak = c.streak;
        const WINNINGSTREAK_DATA gauge = app->GetWinningStreakPercent();
        EXPECT_EQ(gauge._currentStreak, c.streak);
        EXPECT_FLOAT_EQ(gauge._currentPercent, c.current);
        EXPECT_EQ(gauge._nextStreak, c.next);
        EXPECT_FLOAT_EQ(gauge._nextPercent, c.nextPercent);
        EXPECT_FLOAT_EQ(gauge._amount, c.amount);
    }
}

TEST_F(AppManagerItemsTest, StreakCountsItsMissionsAndReportsEachNewBest) {
    // The category has to exist before the wins, since the fixture's mission table has none for
    // the streak to count in.
    CMainMissionData& streakMission = Category(0);
    app->SetWinningStreak(1);
    app->SetWinningStreak(1);
    app->SetWinningStreak(1);
    // Set by hand to a known non-zero value, so that the 0 expected after InitWinningStreak shows
    // a real reset.
    app->UserDailyMission()->_dailyMissionWinningStreakPoint = 3;
    EXPECT_EQ(play().winningStreak, 3);
    EXPECT_EQ(streakMission.count, 3);
    // Each of the wins 1, 2 and 3 beats the best so far, so each one is posted.
    ASSERT_EQ(recAccounts->scores.size(), 3u);
    EXPECT_EQ(recAccounts->scores.back().first, 3);

    // Ending the streak clears the running count, its mission and the daily point, but keeps the
    // best of 3, which later wins are measured against.
    app->InitWinningStreak();
    EXPECT_EQ(play().winningStreak, 0);
    EXPECT_EQ(play().bestWinningStreak, 3);
    EXPECT_EQ(streakMission.count, 0);
    EXPECT_EQ(app->UserDailyMission()->_dailyMissionWinningStreakPoint, 0);

    app->SetWinningStreak(2);
    EXPECT_EQ(recAccounts->scores.size(), 3u) << "2 is no new best";
    // The argument is added to the streak: 2 + 2 = 4 passes the best of 3, and one more score is
    // posted.
    app->SetWinningStreak(2);
    EXPECT_EQ(recAccounts->scores.size(), 4u);
    EXPECT_EQ(play().bestWinningStreak, 4);
    EXPECT_EQ(recAccounts->scores.back().second, engine::Settings::GetString("services.leaderboards.bestWinningStreak"))
        << "the board named in the settings";

    // The board name is read at posting time, so a changed setting takes effect on the next new
    // best, here a streak of 5. The base TearDown clears the settings, which keeps the change
    // inside this test.
    engine::Settings::Set("services.leaderboards.bestWinningStreak", "streak-board-of-this-build");
    app->SetWinningStreak(1);
    EXPECT_EQ(recAccounts->scores.back().second, "streak-board-of-this-build");
    engine::Settings::Set("services.leaderboards.bestWinningStreak", "");
    app->SetWinningStreak(1);
    EXPECT_EQ(recAccounts->scores.size(), 5u) << "no board named: nothing is posted";
}

TEST_F(AppManagerItemsTest, KeepPriceRisesWithEachPaidKeepOfTheStreak) {
    const CWinsInaRowKeep rule;  // base 25 up to a streak of 10, doubling, at most 800
    // A streak of 8 stays in the base price band, so only the number of keeps moves the price.
    app->SetWinningStreak(8);
    // The price is 25 doubled once per keep: two keeps give 100, five give 800, and six would give
    // 1600 but stop at 800. The targets must rise, because the loop only ever adds keeps.
    const std::vector<std::pair<int, int>> keepsToPrice = {{0, 25}, {2, 100}, {4, 400}, {5, 800}, {6, 800}};
    int keeps = 0;
    for (const auto& [target, price] : keepsToPrice) {
        while (keeps < target) {
            app->AddWinsinarowKeep();
            ++keeps;
        }
        // The rule object is const and was made before the keeps, so it holds no price of its own;
        // it works the price out from the app's current records at each call.
        EXPECT_EQ(rule.GetStartValue(), price) << target << " keeps";
    }
    app->InitWinsinarowKeep();
    EXPECT_EQ(rule.GetStartValue(), 25);
}

// ---- The coin-double boost ----

TEST_F(AppManagerItemsTest, CoinDoubleBoostExtendsFromTheRunningEnd) {
    engine::FakeClock& clock = world().clock();
    const engine::Ticks start = AppManager::Now();
    struct Step {
        const char* what;
        std::function<void()> act;
        engine::Ticks end;  // relative to start
        bool doubled;
    };
    // The steps' lambdas capture this reference, so the item record must stay the same one until
    // the loop is done.
    UserItemData& boost = item();
    // The type of the argument chooses the unit: integers are minutes and floats are seconds, so
    // dropping the f or the cast changes a step's meaning. The first row's end of -start makes the
    // expected stored time 0, meaning no boost. The end itself still counts as doubled. The last
    // start comes one tick after 30 minutes 10 seconds, so 5 more minutes end at 35 minutes 10
    // seconds and one tick.
    const std::vector<Step> steps = {
        {"no boost", [] {}, -start, false},
        {"30 minutes from now", [&] { boost.SetDoublePointTime(int64_t(30)); }, 30 * kMinute, true},
        {"10 minutes on", [&] { clock.Advance(10 * kMinute); }, 30 * kMinute, true},
        {"10 seconds more from the running end", [&] { boost.SetDoublePointTime(10.0f); },
         30 * kMinute + 10 * engine::kTicksPerSecond, true},
        {"exactly at the end", [&] { clock.Advance(20 * kMinute + 10 * engine::kTicksPerSecond); },
         30 * kMinute + 10 * engine::kTicksPerSecond, true},
        {"one tick later", [&] { clock.Advance(1); }, 30 * kMinute + 10 * engine::kTicksPerSecond, false},
        {"after the end it counts from now", [&] { boost.SetDoublePointTime(5); },
         35 * kMinute + 10 * engine::kTicksPerSecond + 1, true},
        {"a damaged amount is ignored", [&] { boost.SetDoublePointTime(std::nanf("")); },
         35 * kMinute + 10 * engine::kTicksPerSecond + 1, true},
    };
    // Each step builds on the clock and boost left by the one before, so the rows cannot be
    // reordered or run alone.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(boost._spinPointDoubleTime, start + step.end);
        EXPECT_EQ(boost.IsCoinDouble(), step.doubled);
    }
    // This many minutes cannot be expressed in ticks, so both the multiplication and the addition
    // to the running end have to saturate.
    boost.SetDoublePointTime(std::numeric_limits<int64_t>::max());
    EXPECT_GT(boost._spinPointDoubleTime, AppManager::Now()) << "a huge amount ends at the end of time, not wrapped";
    EXPECT_TRUE(boost.IsCoinDouble());
}

// ---- Statistics ----

TEST_F(AppManagerItemsTest, GameCountsAndThePlayGraph) {
    engine::FakeClock& clock = world().clock();
    ASSERT_EQ(play().playCountGraph->size(), 7u) << "a new user's week";
    app->SetTotalGameCount();
    // Only games played in this mode raise the three-card count, while the total takes both games.
    app->SwitchGameMode(GameMode::Three);
    app->SetTotalGameCount();
    EXPECT_EQ(play().totalGameCount, 2);
    EXPECT_EQ(play().total3CardGameCount, 1);
    EXPECT_EQ(play().playCountGraph->back().count, 2) << "two games on the same day";
    EXPECT_EQ(play().playCountGraph->back()._dateTime, today());

    // The missing days are filled with empty entries and the oldest ones drop out: the 2 moves
    // from the last place to index 3, two empty days follow, and today's game stands at the end.
    clock.Advance(3 * kDay);
    app->SetTotalGameCount();
    const std::vector<PlayCountGraph>& graph = *play().playCountGraph;
    ASSERT_EQ(graph.size(), 7u);
    std::vector<int> counts;
    for (const PlayCountGraph& day : graph) counts.push_back(day.count);
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 2, 0, 0, 1}));
    for (std::size_t i = 0; i < graph.size(); ++i) {
        // Entry i lies 6 - i days back, so the week has no gaps and ends today.
        EXPECT_EQ(graph[i]._dateTime, today() - engine::Ticks(6 - i) * kDay) << i;
    }
}

TEST_F(AppManagerItemsTest, PlayGraphIsBroughtToTheWeekEndingToday) {
    // Builds a graph from day offsets; a negative offset is a day still to come, so -1 is
    // tomorrow.
    auto graphOf = [](std::vector<std::pair<int, int>> daysAgoAndCount, engine::Ticks today) {
        std::vector<PlayCountGraph> graph;
        for (const auto& [ago, count] : daysAgoAndCount) {
            PlayCountGraph day;
            day._dateTime = today - ago * kDay;
            day.count = count;
            graph.push_back(day);
        }
        return graph;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> before;  // days ago, count
        std::vector<int> counts;                  // the week ending today, oldest first
        bool addTodayGame;
    };
    // A short graph is not padded at the front: two entries up to date stay two, and three days
    // behind makes 2 + 3 = 5. A gap of a week or more gives a fresh empty week. When the last
    // entry lies ahead of today, the week is rebuilt by date: the count from 3 days ago lands at
    // index 3, yesterday's at index 5, and tomorrow's 9 is dropped.
    for (const Case& c : std::vector<Case>{
             {"empty", {}, {0, 0, 0, 0, 0, 0, 0}, false},
             {"up to date", {{1, 4}, {0, 2}}, {4, 2}, false},
             {"three days behind", {{4, 1}, {3, 5}}, {1, 5, 0, 0, 0}, false},
             {"a week or more behind", {{9, 3}, {8, 4}}, {0, 0, 0, 0, 0, 0, 0}, false},
             {"ahead of today after a clock change", {{3, 7}, {1, 2}, {-1, 9}}, {0, 0, 0, 7, 0, 2, 0}, false},
             {"a damaged date", {{0, 0}}, {0, 0, 0, 0, 0, 0, 1}, true},
         }) {
        SCOPED_TRACE(c.name);
        play().playCountGraph = graphOf(c.before, today());
        // The smallest 64-bit value is the hard case for finding the gap in days, because today
        // minus it does not fit into 64 bits.
        if (c.addTodayGame) (*play().playCountGraph)[0]._dateTime = std::numeric_limits<int64_t>::min();
        if (c.addTodayGame) {
            // This call repairs the graph and then counts a game, hence the 1 at the end, whereas
            // InitGraphData only repairs.
            app->SetGraphPlayCount();
        } else {
            app->InitGraphData();
        }
        std::vector<int> counts;
        for (const PlayCountGraph& day : *play().playCountGraph) counts.push_back(day.count);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(play().playCountGraph->back()._dateTime, today());
    }
}

TEST_F(AppManagerItemsTest, MatchRecordsAndBestCoins) {
    struct Game {
        int seconds;
        bool win;
    };
    EXPECT_EQ(app->GetAvgWinTime(), 0) << "no wins yet";
    // The total takes all four games, 60 + 30 + 90 + 45 = 225 seconds. The win figures leave out
    // the lost game of 30, so the best is 45 and the sum is 60 + 90 + 45 = 195.
    for (const Game& g : std::vector<Game>{{60, true}, {30, false}, {90, true}, {45, true}}) {
        app->SetGameRecord(g.seconds, g.win);
    }
    constexpr engine::Ticks s = engine::kTicksPerSecond;
    EXPECT_EQ(play().totalGameTime, 225 * s);
    EXPECT_EQ(play().winGameCount, 3);
    EXPECT_EQ(play().bestWinTime, 45 * s);
    EXPECT_EQ(play().avgWinTime, 195 * s) << "kept as a sum";
    // The field named avgWinTime holds the sum; the average is made on reading, 195 / 3 = 65
    // seconds. Code that shows the time must go through this getter.
    EXPECT_EQ(app->GetAvgWinTime(), 65 * s);

    // 50 does not beat 100, so only 100 and 150 are reported.
    for (int coin : {100, 50, 150}) app->SetBestCoinCount(coin);
    EXPECT_EQ(play().bestCoinCount, 150);
    ASSERT_EQ(recAccounts->scores.size(), 2u);
    EXPECT_EQ(recAccounts->scores[0].first, 100);
    EXPECT_EQ(recAccounts->scores[1].first, 150);
    EXPECT_EQ(recAccounts->scores[1].second, engine::Settings::GetString("services.leaderboards.bestCoin"));

    // A test for zero alone would let this through and give a negative average, so the guard has
    // to cover negative counts as well.
    play().winGameCount = -1;
    EXPECT_EQ(app->GetAvgWinTime(), 0) << "a damaged count has no average";
}

TEST_F(AppManagerItemsTest, WeekendEventsAllClearedAreCountedAndSaved) {
    const int before = saves();
    app->SetAllClearWeekendEvent();
    EXPECT_EQ(play().weekend_event_complete, 1);
    EXPECT_EQ(saves(), before + 1);
}

// ---- Daily reward, review, sprites, consent, screen ----

TEST_F(AppManagerItemsTest, DailyRewardCoinsFollowTheHighestOpenRestaurant) {
    auto menu = [](int mid, int sid) {
        ExportCookMenu m;
        m.mid = mid;
        m.sid = sid;
        return m;
    };
    data->exportCookMenuList = {menu(1, 1), menu(2, 2), menu(3, 3)};
    // Each store gets one menu, found by its sid. The pointers lead into exportCookMenuList, so
    // that list must not grow or be replaced while the stores hold them, and a later isClear
    // change is seen through them.
    for (ExportCookStore& store : data->exportCookStoreList) {
        store.menuDataList = {&data->exportCookMenuList[std::size_t(store.sid - 1)]};
    }
    // Opening only ever goes forward, so the steps run in order.
    const std::vector<int> coinsAfterClearing = {300, 500, 700};
    // Clearing one restaurant's menu opens the next, and each further open restaurant adds 200 to
    // the base of 300.
    for (std::size_t cleared = 0; cleared < coinsAfterClearing.size(); ++cleared) {
        if (cleared > 0) data->exportCookMenuList[cleared - 1].isClear = true;
        EXPECT_EQ(app->GetDailyRewardCoin(), coinsAfterClearing[cleared]) << cleared << " menus cleared";
    }

    for (ExportCookStore& store : data->exportCookStoreList) store.menuDataList.clear();
    EXPECT_EQ(app->GetDailyRewardCoin(), 300) << "no restaurant with menus: the first step, not a read before the list";
}

TEST_F(AppManagerItemsTest, ReviewOpensAtMostOnceALocalDay) {
    engine::FakeClock& clock = world().clock();
    const int before = saves();
    // A yes is not just an answer: it stores the next midnight as the earliest time for another
    // review and saves, so calling this merely to look uses up the day.
    EXPECT_TRUE(app->CanOpenReview());
    EXPECT_EQ(play().reviewOpenTime, today() + kDay);
    EXPECT_EQ(saves(), before + 1);
    EXPECT_FALSE(app->CanOpenReview()) << "the same day";
    // Set to midnight exactly, which shows that the stored time itself already counts as allowed.
    clock.SetLocal(today() + kDay);
    EXPECT_TRUE(app->CanOpenReview()) << "from the next midnight";
    // Moves past the daily limit first, so the refusal that follows can only come from the review
    // having been answered.
    clock.Advance(kDay);
    app->SetReviewCoplete();
    EXPECT_FALSE(app->CanOpenReview()) << "answered";
}

TEST_F(AppManagerItemsTest, CoinSpriteByThemeAndPlace) {
    struct Case {
        int theme;
        COIN_SPR_KIND kind;
        std::string_view sprite;
    };
    for (const Case& c : std::vector<Case>{{0, COIN_SPR_KIND::INGAME, "ingame_coin"},
                                           {0, COIN_SPR_KIND::RESULT, "resultCoin"},
                                           {0, COIN_SPR_KIND::STREAK, "streak_coin"},
                                           {1000, COIN_SPR_KIND::RESULT, "candy"},
                                           {2000, COIN_SPR_KIND::STREAK, "bell"},
                                           {3000, COIN_SPR_KIND::INGAME, ""}}) {
        // The getter is static and takes only the place; it reads the theme from the current
        // user's cook record.
        app->UserCook()->themeID = c.theme;
        EXPECT_EQ(AppManager::GetCoinSprNames(c.kind), c.sprite) << c.theme << " " << int(c.kind);
    }
}

TEST_F(AppManagerItemsTest, ConsentRegionAndScreenSize) {
    // The lower-case code shows that case does not matter, and CH that being in Europe is not
    // enough.
    for (const auto& [country, consent] : std::vector<std::pair<std::string, bool>>{
             {"DE", true}, {"gb", true}, {"SK", true}, {"US", false}, {"CH", false}, {"", false}}) {
        // The device is read once, when the bridge starts.
        if (NativeManager* old = NativeManager::Instance()) engine::GameObject::DestroyImmediate(&old->gameObject());
        // Inside the loop this local hides the fixture's member of the same name; the device used
        // for the density further down is the fixture's fake again.
        DeviceInfo device;
        device.country = country;
        // Has to be in place before IsOpenGdpr brings up a new bridge, since the old one is gone
        // and the next start reads the country.
        NativeManager::SetDeviceInfoOverride(device);
        EXPECT_EQ(app->IsOpenGdpr(), consent) << country;
    }

    // A 3-4-5 triangle: 300 by 400 pixels has a diagonal of 500, and at 100 dots per inch that is
    // 5 inches.
    world().backend().SetScreenSize({300, 400});
    device->dpi = 100;
    EXPECT_FLOAT_EQ(app->DeviceDiagonalSizeInInches(), 5.0f);
    device->dpi = 0;
    EXPECT_EQ(app->DeviceDiagonalSizeInInches(), 0.0f) << "an unknown density gives no size";

    AppManager::SetTimeScale(0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(AppManagerItemsTest, OptionSwitchesReachTheSound) {
    app->SwitchBgm();
    app->SwitchVoice();
    app->SetUserSoundVolume();
    // The order is music, effect, voice, and a new user starts with all three on. Switching music
    // back on and effects off then gives 1, 0, 0, with the voice still off from before.
    EXPECT_EQ(sound->volumes, (std::vector<float>{0, 1, 0}));
    app->SwitchBgm();
    app->SwitchEffect();
    app->SetUserSoundVolume();
    EXPECT_EQ(sound->volumes, (std::vector<float>{1, 0, 0}));
}

// ---- A cloud copy ----

TEST_F(AppManagerItemsTest, ACloudCopyKeepsThePurchasesOfThisDevice) {
    // Written straight into the list, so deck 12's table 7 is not added here; a new user's tables
    // are just table 1.
    item().cardOwnDeck = std::vector<int>{1, 12};
    app->UserOption()->hasNoAdsItem = true;
    app->UserOption()->hasChristmas02 = true;

    UserInfoData copy;
    copy.uid = "cloud";
    copy.item.emplace();
    copy.item->cardOwnDeck = std::vector<int>{1, 25};
    copy.item->tableOwn = std::vector<int>{1, 14};
    copy.item->star = 77;
    copy.option.emplace();
    copy.option->hasEvent03 = true;
    copy.option->bgm = false;
    // A number outside the language list, as damaged saved data might hold. The fixture's device
    // is set to en_US, so the fallback is English.
    copy.option->language = static_cast<AppLanguage>(99);
    copy.cookData.emplace();
    copy.cookData->collectGuest->insert_or_assign(1, UserGuestCollectData{.collected = true});
    copy.cookData->collectGuest->insert_or_assign(5, UserGuestCollectData{.collected = true});

    // A null copy leaves the current record in place instead of clearing it.
    app->UserInfoLoadData(nullptr);
    EXPECT_NE(app->UserInfo()->uid, "cloud") << "nothing to load";

    app->UserInfoLoadData(&copy);
    const UserInfoData& loaded = *app->UserInfo();
    EXPECT_EQ(loaded.uid, "cloud");
    EXPECT_EQ(loaded.item->star, 77);
    // The copy's decks come first in their own order, and this device's missing ones are appended
    // without repeating deck 1.
    EXPECT_EQ(*loaded.item->cardOwnDeck, (std::vector<int>{1, 25, 12}));
    // Table 7 was in neither list: it comes with deck 12, so a deck carried over brings its table
    // just as a bought one does.
    EXPECT_EQ(*loaded.item->tableOwn, (std::vector<int>{1, 14, 7}));
    // The purchase flags are joined, not replaced: two come from this device and one from the
    // copy, while hasAdsSkip was set on neither side and stays off.
    EXPECT_TRUE(loaded.option->hasNoAdsItem);
    EXPECT_TRUE(loaded.option->hasChristmas02);
    EXPECT_TRUE(loaded.option->hasEvent03);
    EXPECT_FALSE(loaded.option->hasAdsSkip);
    EXPECT_FALSE(loaded.option->bgm) << "the copy's settings";
    EXPECT_TRUE(loaded.luckyCard.has_value()) << "the copy was migrated";
    EXPECT_EQ(loaded.option->language, AppLanguage::ENG) << "an unknown language: the device's";
    EXPECT_TRUE(loaded.cookData->collectGuest->contains(1));
    EXPECT_FALSE(loaded.cookData->collectGuest->contains(5)) << "the guest table does not know guest 5";
}

TEST_F(AppManagerItemsTest, ACopyWithoutRecordsIsMigratedBeforeTheFlagsAreWritten) {
    app->UserOption()->hasAdsSkip = true;
    UserInfoData bare;
    bare.item.reset();
    // With no option record in the copy there is nowhere to put this device's hasAdsSkip flag
    // until the migration has created one, so the order of the two steps decides whether the
    // purchase survives.
    bare.option.reset();
    app->UserInfoLoadData(&bare);
    ASSERT_NE(app->UserOption(), nullptr);
    EXPECT_TRUE(app->UserOption()->hasAdsSkip);
}

// ---- Missing records ----

TEST_F(AppManagerItemsTest, OperationsOnMissingRecordsChangeNothingAndAnswerZero) {
    // This reference reaches the optional records directly. Once they are reset, the fixture's
    // item() and play() must not be used, so the rest of the test goes through app alone.
    UserInfoData& info = *app->UserInfo();
    info.item.reset();
    info.option.reset();
    info.playData.reset();
    info.cookData.reset();
    info.mainMission.reset();
    info.dailyMission.reset();
    info.luckyCard.reset();
    // Drops anything broadcast before this point, so the empty list expected below speaks only for
    // the calls in between.
    events.clear();

    app->SetCoinAdd(10, true);
    app->SetStarAdd(10, true);
    app->SetBlueStarAdd(10, true);
    app->SetHintItem(1);
    app->SetEquipCardDeckId(12);
    app->SetEquipTableId(3);
    app->SwitchBgm();
    app->SetCardPos(CardPos::Left);
    app->SetWinningStreak(3);
    app->InitWinningStreak();
    app->SetTotalGameCount();
    app->InitGraphData();
    app->SetGameRecord(10, true);
    app->SetBestCoinCount(100);
    app->SetAllClearWeekendEvent();
    app->SetUserCardBuffData();
    app->SetUserSoundVolume();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(app->GetCoinTheme(), 0);
    EXPECT_EQ(app->GetTotalCoin(), 0);
    EXPECT_EQ(app->OwnCardCount(), 0);
    EXPECT_FALSE(app->IsOwnCard(1));
    // Unlike a missing list inside an existing item record, a missing item record is not created
    // by a purchase: the call reports no gain and must send no event either.
    EXPECT_FALSE(app->PurchaseCardDeckId(12, true));
    EXPECT_FALSE(app->PurchaseTableId(7, true));
    EXPECT_FALSE(app->IsNewCard(38));
    EXPECT_EQ(app->GetTutorialIndex(), 0);
    EXPECT_EQ(app->GetAvgWinTime(), 0);
    EXPECT_FALSE(app->CanOpenReview());
    EXPECT_EQ(app->GuestCollectAllCheck(), 0);
    EXPECT_EQ(app->GuestCollectEvent(GUEST_COLLECT::DataSaveCount, 1), 0);
    EXPECT_EQ(app->GetResultCardEffect()._resultKind, RESULTCOINSTAR::NONE);
    EXPECT_EQ(app->GetWinningStreakPercent()._nextStreak, 0);
    EXPECT_TRUE(attribution->sent.empty());
    EXPECT_TRUE(recAccounts->scores.empty());
}

}  // namespace
}  // namespace test
