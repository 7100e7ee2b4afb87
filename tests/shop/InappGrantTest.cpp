// The grant of every product: what it adds, its notice, the fly-ins on the popups open at that moment and the
// reports; once-only products delivered twice; a delivery without the player's record; and the faults of
// deliveries that share state or are finished apart from their save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "InappTestSupport.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "engine/system/PlayerPrefs.h"
#include "framework/core/Culture.h"
#include "platform/Reachability.h"
#include "shop/InappGrantedRecord.h"
#include "shop/InappTexts.h"

namespace {

using test::Holdings;
using K = PURCHASE_KIND;

// Delivers purchases straight to the manager in a launched game and reads four results: the
// player's holdings, the notice on top, the calls on the popup views and the reports sent.
class InappGrantTest : public ::testing::Test {
protected:
    // Store and reports are in place before the launch so that nothing the game does on its way to
    // the lobby goes elsewhere. Popups opened by the lobby are cleared at the end, because the
    // tests take the top popup for the grant's notice.
    void SetUp() override {
        game = std::make_unique<test::GameLaunch>();
        store = std::make_shared<test::RecordingStore>();
        platform::Store::SetCurrent(store);
        reports = std::make_shared<test::RecordingReports>();
        InappManager::SetReports(reports);
        game->LaunchReturningPlayer();
        ASSERT_TRUE(game->RunUntilLobby());
        game->world().RunFrames(5);
        inapp = InappManager::Instance();
        ASSERT_NE(inapp, nullptr);
        UIPopupBase::Clear();
    }
    // The manager is given the addresses of views that belong to this fixture, so they are
    // detached before the fixture goes, whether or not the test attached them.
    void TearDown() override {
        for (int role = 0; role < 4; ++role) InappManager::DetachPopupView(InappPopupRole(role), &views[role]);
        InappManager::SetReports(nullptr);
        game.reset();
    }

    // A missing row gives -1 and not 0, so it cannot pass for a product that grants nothing.
    static int Count(K kind) {
        const ExportIAB* row = DataManager::Existing()->GetIabData(int(kind));
        return row ? row->count : -1;
    }

    // A view's place in the array is its role, which is how the tests know which popup was called.
    void Attach() {
        for (int role = 0; role < 4; ++role) InappManager::AttachPopupView(InappPopupRole(role), &views[role]);
    }

    // Stands in for the store. With withArgs false the delivery lacks the player's purchase
    // record, as one that arrives after a restart does. The price is always 1.99 USD whatever the
    // product, so the reports show which figure came from the record and which from the table.
    void Deliver(K kind, bool withArgs, const std::string& tx) {
        InappDelivery delivery;
        delivery.productId = inapp->GetProductID(kind);
        delivery.transactionId = tx;
        if (withArgs) delivery.m_Args = InappPurchaseArgs{delivery.productId, "1.99", "USD", tx};
        inapp->GiveItmeToUser(delivery);
    }

    // Closes the notice on top (if any) and runs its close; answers its text.
    std::string CloseNotice() {
        // Up to four tries, because another popup can open above the notice while the test waits
        // for it.
        UIPopupBase* top = nullptr;
        for (int tries = 0; tries < 4; ++tries) {
            top = UIPopupBase::CurrentPopup();
            if (!top) return {};
            // A deck that brings guests the player has not met opens the guest book over the notice, a few
            // frames after it: the player sees the book first.
            if (top->PopupTag() == "ui_popup_guestbook") {
                // The book is popped, not answered, and frames run until it is no longer on top;
                // then the search starts again with whatever lies beneath.
                UIPopupBase::Pop(top);
                EXPECT_TRUE(game->world().RunUntil([top] { return UIPopupBase::CurrentPopup() != top; }));
                continue;
            }
            // A false result means this popup did not get to be the open one on top, so the next
            // try looks again at what is there.
            if (test::RunUntilTopPopupOpen(game->world(), top->PopupTag())) break;
        }
        EXPECT_TRUE(top && UIPopupBase::CurrentPopup() == top && top->IsCanTouch());
        if (!top) return {};
        // Read before the OK, since afterwards the text on top would be another popup's or none.
        const std::string text = test::TopPopupText();
        top->OnPopupOk();
        // The pointer is only compared here, never followed, as the popup may be gone by then.
        EXPECT_TRUE(game->world().RunUntil([top] { return UIPopupBase::CurrentPopup() != top; }));
        return text;
    }

    std::unique_ptr<test::GameLaunch> game;
    std::shared_ptr<test::RecordingStore> store;
    std::shared_ptr<test::RecordingReports> reports;
    InappManager* inapp = nullptr;
    test::RecordingView views[4];  // by InappPopupRole
};

// Builds the expected notice from the game's own texts, so the tests check which text is used and
// with which arguments, not its wording.
std::string Text(std::string_view key, std::initializer_list<std::string_view> args = {}) {
    return Format::Text(InappText(key), args);
}

TEST_F(InappGrantTest, EveryProductGrantsItsRowWithItsNoticeFlyInAndReports) {
    // A row of the table holds functions, not fixed values, since the results depend on the
    // product table's count and on what the player holds just before the delivery.
    struct Case {
        K kind;
        std::function<void(Holdings&, int n)> grant;  // applied to the holdings before
        // Left null for a kind that grants nothing; the loop takes this as the sign to expect no
        // notice.
        std::function<std::string(int n)> notice;
        // The calls on the open popups, given the holdings before the grant, by role (shop, super sale, Christmas).
        std::function<std::vector<std::string>(const Holdings&)> shop, superSale, christmas;
        std::vector<std::string> earn;  // the earn and currency reports, n written as {n}
    };
    auto none = [](const Holdings&) { return std::vector<std::string>{}; };
    const Case cases[] = {
        {K::HINT25,
         [](Holdings& h, int n) { h.hint += n; },
         [](int n) { return Text("addhint", {std::to_string(n)}); },
         [](const Holdings&) { return std::vector<std::string>{"CallFlyingItem(1,0)"}; },
         none,
         none,
         {}},
        {K::UNDO5,
         [](Holdings& h, int n) { h.undo += n; },
         [](int n) { return Text("addundo", {std::to_string(n)}); },
         [](const Holdings&) { return std::vector<std::string>{"CallFlyingItem(2,0)"}; },
         none,
         none,
         {}},
        {K::SHUFFLE25,
         [](Holdings& h, int n) { h.shuffle += n; },
         [](int n) { return Text("addshuffle", {std::to_string(n)}); },
         [](const Holdings&) { return std::vector<std::string>{"CallFlyingItem(4,0)"}; },
         none,
         none,
         {}},
        {K::MAGIC25,
         [](Holdings& h, int n) { h.magic += n; },
         [](int n) { return Text("addmagic", {std::to_string(n)}); },
         [](const Holdings&) { return std::vector<std::string>{"CallFlyingItem(6,0)"}; },
         none,
         none,
         {}},
        {K::SPECIAL,
         [](Holdings& h, int n) { h.hint += n, h.undo += n, h.shuffle += n, h.blueStar += 50; },
         [](int n) {
             // The count applies to each of the three items while the blue stars are a fixed 50:
             // with a count of 25 the notice reads 25, 25, 25 and 50.
             const std::string t = std::to_string(n);
             return Text("addspecial", {t, t, t, "50"});
         },
         [](const Holdings& b) {
             // The animation gets the blue stars held before the grant, so it can count up from
             // there; a player with 10 must see a call with 10, not 60.
             return std::vector<std::string>{"CallFlyingItem(8," + std::to_string(b.blueStar) + ")"};
         },
         none,
         none,
         {"earn bluestar 50 special_package", "currency 0 50"}},
        {K::ULTIMATE,
         [](Holdings& h, int n) { h.hint += n, h.undo += n, h.shuffle += n, h.magic += n, h.blueStar += 100; },
         [](int n) {
             // As the special package with magic as a fourth item, and 100 blue stars in place of
             // 50.
             const std::string t = std::to_string(n);
             return Text("addultimate", {t, t, t, t, "100"});
         },
         [](const Holdings& b) {
             return std::vector<std::string>{"CallFlyingItem(9," + std::to_string(b.blueStar) + ")"};
         },
         none,
         none,
         {"earn bluestar 100 ultimate_package", "currency 0 100"}},
        {K::STAR100,
         [](Holdings& h, int n) { h.star += n; },
         [](int n) { return Text("addstar", {std::to_string(n)}); },
         [](const Holdings& b) {
             // Again the amount before the grant, here of stars; the blue star row below passes
             // the blue stars instead through the same call.
             return std::vector<std::string>{"CallFylingStar(" + std::to_string(b.star) + ",11)"};
         },
         none,
         none,
         {"earn star 100 item_shop", "currency 100 0"}},
        {K::BLUESTAR500,
         [](Holdings& h, int n) { h.blueStar += n; },
         [](int n) { return Text("addbluestar", {std::to_string(n)}); },
         [](const Holdings& b) {
             return std::vector<std::string>{"CallFylingStar(" + std::to_string(b.blueStar) + ",25)"};
         },
         none,
         none,
         {"earn bluestar 500 item_shop", "currency 0 500"}},
        {K::ADSKIP,
         [](Holdings& h, int) { h.adSkip = true; },
         [](int) { return Text("adskippurchase"); },
         [](const Holdings&) { return std::vector<std::string>{"RefreshNoneConsumeBtns"}; },
         none,
         none,
         {}},
        {K::Limited01,
         [](Holdings& h, int) { h.blueStar += 70, h.deck12 = true, h.table7 = true; },
         [](int) { return Text("limited01purchase"); },
         [](const Holdings& b) {
             // The order is part of the check, as the lists are compared item by item: the buttons
             // and cards are refreshed before the stars fly.
             return std::vector<std::string>{"CheckItemPos", "RefreshNoneConsumeBtns", "LoadUserViewCardList",
                                             "RefreshLimited01CardGrid",
                                             "CallFylingStar(" + std::to_string(b.blueStar) + ",15)"};
         },
         none,
         none,
         {"earn bluestar 70 card_package", "currency 0 70"}},
        {K::EVENTPACKAGE_01,
         [](Holdings& h, int) { h.star += 30, h.hint += 5, h.undo += 5; },
         [](int) { return Text("packagepurchase", {InappText("supersalepresent")}); },
         none,
         [](const Holdings& b) {
             // Unlike the shop's calls, this one gets the total after the grant: a player with 10
             // stars must see 40.
             return std::vector<std::string>{"PurchaseComplete(" + std::to_string(b.star + 30) + ",17)"};
         },
         none,
         {"earn star 30 super_sale", "currency 30 0"}},
        {K::CHRISTMAS_OZ,
         [](Holdings& h, int) {
             // Written out because the package borrows another product's count; the assertion
             // after the table stops the test if that count is no longer 25.
             const int n = 25;  // SPECIAL's count
             h.star += 100, h.hint += n, h.undo += n, h.shuffle += n, h.deck25 = true, h.table14 = true,
                                                                      h.christmas01 = true;
         },
         [](int) {
             // The argument is itself put together first, from the limited offer's text and the
             // package number.
             return Text("packagepurchase", {Format::Text("{0} {1}", {InappText("christmaslimit"), "1"})});
         },
         none,
         none,
         [](const Holdings& b) {
             return std::vector<std::string>{"PurchaseComplete(" + std::to_string(b.star + 100) + ",22)"};
         },
         {"currency 100 0"}},
        {K::STAR50, [](Holdings&, int) {}, nullptr, none, none, none, {}},
        {K::NONE, [](Holdings&, int) {}, nullptr, none, none, none, {}},
    };
    ASSERT_EQ(Count(K::SPECIAL), 25);
    // Gives each delivery its own transaction id; a repeated one would count as already granted
    // and add nothing.
    int serial = 0;
    // The whole table runs twice. Holdings, notice and reports must be the same both times; only
    // the calls on the popups may differ.
    for (const bool shopOpen : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(shopOpen ? "popups open, " : "popups closed, ") + std::to_string(int(k.kind)));
            // Once-only products are owned after the first round: start each from a player who owns none.
            if (AppManager* app = AppManager::Existing()) {
                UserOptionData* option = app->UserOption();
                // Ownership would turn the second round's delivery into a repeat that grants
                // nothing. The tables are not taken back, which does no harm since the expected
                // holdings set them to true either way.
                option->hasNoAdsItem = option->hasAdsSkip = option->hasEvent03 = option->hasChristmas01 = false;
                if (auto& decks = app->UserItem()->cardOwnDeck)
                    std::erase_if(*decks, [](int id) { return id == 12 || id == 25; });
            }
            for (auto& view : views) view.calls.clear();
            reports->logs.clear();
            if (shopOpen) Attach();
            Holdings expected = Holdings::Now();
            // Kept apart from expected, which the grant changes next, because the expected fly-ins
            // need the amounts from before.
            const Holdings before = expected;
            // The kind NONE is not looked up at all. For STAR50 the result does not matter, as its
            // grant function ignores it.
            const int n = k.kind == K::NONE ? 0 : Count(k.kind);
            k.grant(expected, n);
            const bool grants = k.notice != nullptr;
            // Common to all rows that grant something, so it is added here and not in each row's
            // function.
            if (grants) expected.noAds = true;
            const std::string tx = "tx-" + std::to_string(++serial);
            Deliver(k.kind, true, tx);
            Holdings after = Holdings::Now();
            // Owning a deck brings its guests' coins; the grant itself pays no coins here.
            after.coin = expected.coin;
            EXPECT_EQ(after, expected);
            const std::string notice = CloseNotice();
            // CloseNotice answers an empty text when nothing is open, so this also proves that a
            // kind without a grant opens no popup.
            EXPECT_EQ(notice, grants ? k.notice(n) : std::string());
            const std::vector<std::string> none0;
            EXPECT_EQ(views[0].calls, shopOpen && k.shop ? k.shop(before) : none0);
            EXPECT_EQ(views[1].calls, shopOpen && k.superSale ? k.superSale(before) : none0);
            EXPECT_EQ(views[2].calls, shopOpen && k.christmas ? k.christmas(before) : none0);
            // Reports: the earn events, then (the player's record being there) the purchase reports.
            std::vector<std::string> logs = reports->logs;
            // Null for STAR50 and NONE; then no purchase report is expected and the transaction
            // must stay unfinished.
            const ProductDefine* row = inapp->GetProductDefine(k.kind);
            std::vector<std::string> want;
            // The row's list is split in two because the purchase reports come in between: earn
            // events first, then purchase, af and buy, and the currency reports last.
            for (const std::string& e : k.earn)
                if (e.rfind("earn", 0) == 0) want.push_back(e);
            if (row) {
                const ExportIAB* iab = DataManager::Existing()->GetIabData(int(k.kind));
                // The 199 is the record's 1.99 in cents, the same for each product here.
                want.push_back("purchase " + row->productId + " 199 USD " + tx);
                want.push_back("af " + row->productId + " " + row->adjustEvent + " USD 1.99 1");
                // This one uses the table's price. The half added before the cut to a whole number
                // guards against a float just below the true value: 3.99 times 100 could otherwise
                // come out as 398 and not 399.
                want.push_back("buy " + row->stroeId + " " + std::to_string(int(iab->price * 100 + 0.5f)));
                for (const std::string& e : k.earn)
                    if (e.rfind("currency", 0) == 0) want.push_back(e);
            }
            EXPECT_EQ(logs, want);
            // A product of the catalogue is finished, once; one outside it never.
            const bool finished =
                std::find(store->finished.begin(), store->finished.end(), tx) != store->finished.end();
            EXPECT_EQ(finished, row != nullptr);
            // Neither a grant nor a refused delivery may leave a purchase marked as in flight.
            EXPECT_EQ(inapp->_kind, K::NONE);
            // So that the round with closed popups really starts with no view attached.
            for (int role = 0; role < 4; ++role) InappManager::DetachPopupView(InappPopupRole(role), &views[role]);
        }
    }
}

TEST_F(InappGrantTest, AOnceOnlyProductDeliveredTwiceIsGrantedOnceAndTheSecondShowsNothing) {
    for (const K kind : {K::Limited01, K::ADSKIP, K::EVENTPACKAGE_04, K::CHRISTMAS_ALICE}) {
        SCOPED_TRACE(int(kind));
        // The two deliveries have different transaction ids, so it is the ownership that stops the
        // second grant and not the record of granted transactions.
        Deliver(kind, true, "first-" + std::to_string(int(kind)));
        // The first notice has to be gone, or the check for no popup after the second delivery
        // would find it.
        CloseNotice();
        const Holdings owned = Holdings::Now();
        reports->logs.clear();
        // Attached only now, so calls made by the first grant cannot be mistaken for calls of the
        // second.
        Attach();
        Deliver(kind, true, "second-" + std::to_string(int(kind)));
        EXPECT_EQ(Holdings::Now(), owned);
        EXPECT_EQ(UIPopupBase::CurrentPopup(), nullptr) << "no notice";
        EXPECT_TRUE(reports->logs.empty()) << "no report";
        for (auto& view : views) EXPECT_TRUE(view.calls.empty());
        EXPECT_EQ(store->finished.back(), "second-" + std::to_string(int(kind))) << "finished all the same";
        for (int role = 0; role < 4; ++role) InappManager::DetachPopupView(InappPopupRole(role), &views[role]);
    }
}

TEST_F(InappGrantTest, ARestoredOnceOnlyProductSaysItWasRestored) {
    const std::pair<K, std::string> cases[] = {
        {K::ADSKIP, Text("adskiprestore")},
        {K::Limited02, Text("limited02restore")},
        {K::EVENTPACKAGE_03, Text("packagerestore", {InappText("supersalepresent")})},
    };
    for (const auto& [kind, wording] : cases) {
        // Cleared in each round so that the check at the end speaks for this product and not for
        // the one before.
        inapp->_existRestoreContent = false;
        InappDelivery delivery;
        delivery.productId = inapp->GetProductID(kind);
        delivery.transactionId = "restored-" + std::to_string(int(kind));
        // Only this flag and the missing purchase record set the delivery apart from a bought one;
        // the notice must change from bought to restored because of it.
        delivery.isRestore = true;
        inapp->GiveItmeToUser(delivery);
        EXPECT_EQ(CloseNotice(), wording);
        EXPECT_TRUE(inapp->_existRestoreContent);
    }
    // What a restored package contains may still be reported as earned, so the log need not be
    // empty; it must not begin with a purchase.
    EXPECT_TRUE(reports->logs.empty() || reports->logs.front().rfind("earn", 0) == 0) << "a restore is no purchase";
}

TEST_F(InappGrantTest, ADeliveryWithoutThePlayersRecordGrantsButSendsOnlyTheEarnEvents) {
    const Holdings before = Holdings::Now();
    Deliver(K::STAR500, false, "restart-1");
    EXPECT_EQ(Holdings::Now().star, before.star + Count(K::STAR500));
    EXPECT_EQ(CloseNotice(), Text("addstar", {std::to_string(Count(K::STAR500))}));
    // The whole log is compared, so a purchase or currency report sent without the record would
    // fail here. In the full table the same kind of product also sends those.
    EXPECT_EQ(reports->logs, std::vector<std::string>{"earn star 500 item_shop"});
}

TEST_F(InappGrantTest, AGrantBeforeTheProductListTakesTheProductTablesCount) {
    // The case only means something while no store list has come in, so this is made sure of
    // first.
    ASSERT_EQ(inapp->LogMetaData(K::HINT25), nullptr);
    const Holdings before = Holdings::Now();
    Deliver(K::HINT25, false, "early-1");
    EXPECT_EQ(Holdings::Now().hint, before.hint + 25);
    // The Christmas packages read SPECIAL's count, listed or not.
    Deliver(K::CHRISTMAS_OZ, false, "early-2");
    // The first notice is still open at this point: a delivery does not wait for an earlier one's
    // notice to be closed before it grants.
    EXPECT_EQ(Holdings::Now().undo, before.undo + 25);
}

// A delivery queued while the player's purchase waits in the store must not change what that purchase buys or
// grants.
TEST_F(InappGrantTest, ADeliveryWhileThePlayersPurchaseIsInFlightLeavesThatPurchaseItsOwn) {
    platform::Reachability::SetCurrent(std::make_shared<platform::FakeReachability>());
    // Opens the confirmation and marks the kind as in flight straight away, before the player has
    // answered and before the store is asked.
    inapp->InappPurchase(K::HINT25);
    ASSERT_EQ(inapp->_kind, K::HINT25);
    // Before the player answers the confirmation, an earlier purchase arrives.
    const Holdings before = Holdings::Now();
    // Remembered now because the notice of the other delivery is about to cover it.
    UIPopupBase* confirmation = UIPopupBase::CurrentPopup();
    Deliver(K::STAR100, false, "earlier-1");
    EXPECT_EQ(inapp->_kind, K::HINT25) << "the player's purchase is still in flight";
    // The star notice sits on top of the confirmation; the player closes it, then says OK.
    CloseNotice();
    // The same popup as before, not a new one: the delivery must neither close nor replace the
    // player's open question.
    ASSERT_EQ(UIPopupBase::CurrentPopup(), confirmation);
    ASSERT_TRUE(test::RunUntilTopPopupOpen(game->world(), "ui_popup_common"));
    confirmation->OnPopupOk();
    ASSERT_TRUE(game->world().RunUntil([] { return UIPopupBase::CurrentPopup() == nullptr; }));
    // The store is asked by store id, not by product id. Had the star delivery overwritten the
    // kind in flight, another product would be listed here or none.
    ASSERT_EQ(store->purchases, std::vector<std::string>{"vl_hint25"}) << "the OK buys what it asked about";
    // A second buy tap while the store runs is refused: one purchase of the player's at a time.
    inapp->InappPurchase(K::UNDO5);
    EXPECT_EQ(UIPopupBase::CurrentPopup(), nullptr);
    EXPECT_EQ(inapp->_kind, K::HINT25);
    // The store completes it.
    Deliver(K::HINT25, true, "player-1");
    // Each delivery added its own amount once: 25 hints from the player's purchase and 100 stars
    // from the earlier one.
    EXPECT_EQ(Holdings::Now().hint, before.hint + 25);
    EXPECT_EQ(Holdings::Now().star, before.star + 100);
    // The mark falls only with the delivery of the player's own purchase; the star delivery above
    // left it standing.
    EXPECT_EQ(inapp->_kind, K::NONE);
    platform::Reachability::SetCurrent(nullptr);
}

// The popups cleared under an open confirmation (a restart) must not leave the buy buttons refusing for ever.
TEST_F(InappGrantTest, AConfirmationClearedUnansweredLeavesNoPurchaseInFlight) {
    platform::Reachability::SetCurrent(std::make_shared<platform::FakeReachability>());
    inapp->InappPurchase(K::HINT25);
    ASSERT_TRUE(inapp->IsPurchaseInFlight());
    UIPopupBase::Clear();
    // The popups went without an answer, so no button callback could drop the mark. The test
    // allows two frames before it looks.
    game->world().RunFrames(2);
    EXPECT_FALSE(inapp->IsPurchaseInFlight());
    inapp->InappPurchase(K::UNDO5);
    // The proof that buying works again: a new confirmation is on top and the kind in flight is
    // the new one.
    EXPECT_EQ(test::TopPopupText(), InappText("purchase_check"));
    EXPECT_EQ(inapp->_kind, K::UNDO5);
    platform::Reachability::SetCurrent(nullptr);
}

// Hints can be bought again and again, so ownership cannot stop this repeat; only the record of
// granted transactions can.
TEST_F(InappGrantTest, ARedeliveredGrantedTransactionIsFinishedWithoutASecondGrant) {
    const Holdings before = Holdings::Now();
    Deliver(K::HINT25, false, "again-1");
    CloseNotice();
    // The id must be on record before the second delivery, or that one would be granted like a new
    // purchase.
    ASSERT_TRUE(InappGrantedRecord::Contains("again-1"));
    Deliver(K::HINT25, false, "again-1");
    EXPECT_EQ(Holdings::Now().hint, before.hint + 25);
    EXPECT_EQ(UIPopupBase::CurrentPopup(), nullptr);
    // Listed twice: the repeat grants nothing and shows nothing, but the store is still told that
    // it is done.
    EXPECT_EQ(store->finished, (std::vector<std::string>{"again-1", "again-1"}));
}

TEST_F(InappGrantTest, AProductOutsideTheCatalogueIsNeverFinished) {
    InappDelivery delivery;
    delivery.productId = "vl_hint5";  // a store id, not a product id
    delivery.transactionId = "foreign-1";
    const Holdings before = Holdings::Now();
    inapp->GiveItmeToUser(delivery);
    // Nothing is granted, finished or recorded, so the transaction stays open with the store and
    // no trace claims it was handled.
    EXPECT_EQ(Holdings::Now(), before);
    EXPECT_TRUE(store->finished.empty());
    EXPECT_FALSE(InappGrantedRecord::Contains("foreign-1"));
}

TEST_F(InappGrantTest, TheDefaultStoreAnswersTheConfirmationWithTheNoStoreNotice) {
    platform::Reachability::SetCurrent(std::make_shared<platform::FakeReachability>());
    // Replaces the recording store from the set-up, so this test has no list of purchases to look
    // at and judges by the popups alone.
    platform::Store::SetCurrent(std::make_shared<platform::NoStore>());
    inapp->InappPurchase(K::HINT25);
    UIPopupBase* confirmation = UIPopupBase::CurrentPopup();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(test::TopPopupText(), InappText("purchase_check"));
    ASSERT_TRUE(test::RunUntilTopPopupOpen(game->world(), "ui_popup_common"));
    // Taken before the OK, so that anything added on the way to the notice would show.
    const Holdings before = Holdings::Now();
    confirmation->OnPopupOk();
    ASSERT_TRUE(game->world().RunUntil(
        [&] { return UIPopupBase::CurrentPopup() && UIPopupBase::CurrentPopup() != confirmation; }));
    EXPECT_EQ(CloseNotice(), InappText("nostore"));
    // A purchase the store cannot take up must release the mark as well, or later buy taps would
    // be refused.
    EXPECT_EQ(inapp->_kind, K::NONE);
    EXPECT_EQ(Holdings::Now(), before);
    EXPECT_FALSE(inapp->IsInitialized());
    platform::Reachability::SetCurrent(nullptr);
}

}  // namespace

namespace {

// The running super sale ends with the grant of its own product, with or without its popup open (a purchase
// delivered at the next start lands with the popup closed); the grant of another product leaves it running.
TEST_F(InappGrantTest, TheGrantOfTheRunningOffersProductEndsThatOffer) {
    UserEventData* event = AppManager::Existing()->UserEvent();
    ASSERT_NE(event, nullptr);
    struct Case {
        K delivered;
        EVENT_PACKAGE_ID after;
    };
    // Numbers the transactions, so that none of the three deliveries passes for a repeat.
    int n = 0;
    // The first row is a super sale product too, but not the running one, so belonging to the
    // super sale is not enough. The shop product changes nothing either, and only the product of
    // the running offer ends it.
    for (const auto& [delivered, after] : std::initializer_list<Case>{
             {K::EVENTPACKAGE_05, EVENT_PACKAGE_ID::ID_02},
             {K::STAR100, EVENT_PACKAGE_ID::ID_02},
             {K::EVENTPACKAGE_02, EVENT_PACKAGE_ID::NONE},
         }) {
        SCOPED_TRACE(int(delivered));
        // The offer is set running again in each round, since a round may have ended it.
        event->eventPackage_MaxId = EVENT_PACKAGE_ID::ID_02;
        event->eventPackage_CurrentId = EVENT_PACKAGE_ID::ID_02;
        // An hour ahead, so the offer cannot run out by itself while frames pass and only the
        // grant can end it.
        const engine::Ticks end = AppManager::Now() + 60 * engine::kTicksPerMinute;
        event->eventPackage_ExpireTime = end;
        // No view is attached in this test, so the offer has to end through the grant itself and
        // not through its popup.
        Deliver(delivered, false, "offer-" + std::to_string(++n));
        CloseNotice();
        EXPECT_EQ(event->eventPackage_CurrentId, after);
        EXPECT_EQ(event->eventPackage_ExpireTime, end) << "the end time stays";
    }
}

}  // namespace
