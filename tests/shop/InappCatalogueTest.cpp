// The catalogue rows, the lookups by id, the price table the store fills and the prices the player reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "InappTestSupport.h"
#include "data/tables/DataManager.h"
#include "platform/Store.h"

namespace {

using K = PURCHASE_KIND;

// Runs on a fully launched game, so the catalogue is checked against the real product table and
// not against rows made up for the test.
class InappCatalogueTest : public ::testing::Test {
protected:
    // The recording store is made current before the launch, because the game starts the store
    // during its own set-up; put in later, it would have missed the registrations.
    void SetUp() override {
        game = std::make_unique<test::GameLaunch>();
        store = std::make_shared<test::RecordingStore>();
        platform::Store::SetCurrent(store);
        game->LaunchReturningPlayer();
        ASSERT_TRUE(game->RunUntilLobby());
        inapp = InappManager::Instance();
        ASSERT_NE(inapp, nullptr);
    }
    // The game goes down first, while the fixture still holds the store; inapp must not be used
    // after this.
    void TearDown() override { game.reset(); }

    std::unique_ptr<test::GameLaunch> game;
    std::shared_ptr<test::RecordingStore> store;
    // Looked up once the lobby is reached and not owned here.
    InappManager* inapp = nullptr;
};

TEST_F(InappCatalogueTest, HoldsTheTwentyFourRowsInTheirOrder) {
    // The columns are kind, product id, store id, report event and whether the product is
    // consumed. The last cannot be read off the id: nonconsumable_special is consumed and
    // nonconsumable_adskip is not, so a new row needs it set with care.
    const std::vector<ProductDefine> expected = {
        {K::HINT5, "consumable_hint5", "vl_hint5", "HINT_5", true},
        {K::HINT25, "consumable_hint25", "vl_hint25", "HINT_25", true},
        {K::UNDO5, "consumable_undo5", "vl_undo5", "UNDO_5", true},
        {K::UNDO25, "consumable_undo25", "vl_undo25", "UNDO_25", true},
        {K::SHUFFLE5, "consumable_shuffle5", "vl_shuffle5", "SHUFFLE_5", true},
        {K::SHUFFLE25, "consumable_shuffle25", "vl_shuffle25", "SHUFFLE_25", true},
        {K::MAGIC5, "consumable_magic5", "vl_magic5", "MAGIC_5", true},
        {K::MAGIC25, "consumable_magic25", "vl_magic25", "MAGIC_25", true},
        {K::SPECIAL, "nonconsumable_special", "vl_special", "SPECIALPACKAGE", true},
        {K::ULTIMATE, "nonconsumable_ultimate", "vl_ultimate", "ULTIMATEPACKAGE", true},
        {K::STAR100, "consumable_star100", "vl_star100", "STAR_100", true},
        {K::STAR500, "consumable_star500", "vl_star500", "STAR_500", true},
        {K::BLUESTAR100, "consumable_bluestar100", "vl_bluestar100", "BLUESTAR_100", true},
        {K::BLUESTAR500, "consumable_bluestar500", "vl_bluestar500", "BLUESTAR_500", true},
        {K::ADSKIP, "nonconsumable_adskip", "vl_skip", "AD_SKIP", false},
        {K::Limited01, "nonconsumable_package01", "vl_package1", "LIMITED01", false},
        {K::Limited02, "nonconsumable_package02", "vl_package2", "LIMITED02", false},
        {K::EVENTPACKAGE_01, "nonconsumable_event_package01", "vl_event1", "EVENTPACKAGE_01", true},
        {K::EVENTPACKAGE_02, "nonconsumable_event_package02", "vl_event2", "EVENTPACKAGE_02", true},
        {K::EVENTPACKAGE_03, "nonconsumable_event_package03", "vl_event3", "EVENTPACKAGE_03", false},
        {K::EVENTPACKAGE_04, "nonconsumable_event_package04", "vl_event4", "EVENTPACKAGE_04", false},
        {K::EVENTPACKAGE_05, "nonconsumable_event_package05", "vl_event5", "EVENTPACKAGE_05", true},
        {K::CHRISTMAS_OZ, "nonconsumable_christmas_package01", "vl_christmas1", "CHRISTMAS_PACKAGE01", false},
        {K::CHRISTMAS_ALICE, "nonconsumable_christmas_package02", "vl_christmas2", "CHRISTMAS_PACKAGE02", false},
    };
    const std::vector<ProductDefine>& rows = inapp->ProductDefines();
    // Fatal, because the loop indexes expected with the positions of rows; a longer catalogue
    // would read past its end.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].purchaseKind, expected[i].purchaseKind);
        EXPECT_EQ(rows[i].productId, expected[i].productId);
        EXPECT_EQ(rows[i].stroeId, expected[i].stroeId);
        EXPECT_EQ(rows[i].adjustEvent, expected[i].adjustEvent);
        EXPECT_EQ(rows[i].isConsume, expected[i].isConsume);
        // Both lookups must lead back to the row's kind, which also fails if two rows share an id,
        // since the later one would find the earlier kind or the other way round.
        EXPECT_EQ(inapp->GeProductKind(expected[i].productId), expected[i].purchaseKind);
        EXPECT_EQ(inapp->GeProductKindByStoreID(expected[i].stroeId), expected[i].purchaseKind);
    }
    // Kinds that exist in the enum without a catalogue row: callers get a null row and empty ids,
    // so a row must be checked before it is used.
    for (const K kind : {K::NONE, K::STAR50, K::STAR1000}) {
        EXPECT_EQ(inapp->GetProductDefine(kind), nullptr);
        EXPECT_EQ(inapp->GetProductID(kind), "");
        EXPECT_EQ(inapp->GeProductStoreID(kind), "");
    }
    EXPECT_EQ(inapp->GeProductKind(""), K::NONE);
    // The match is exact: a store id is not taken for a product id, and a capital letter is enough
    // to miss.
    EXPECT_EQ(inapp->GeProductKind("vl_hint5"), K::NONE);
    EXPECT_EQ(inapp->GeProductKind("Consumable_hint5"), K::NONE);
}

// The content check: every catalogue product has its product-table row, and only those are offered to the store.
TEST_F(InappCatalogueTest, EveryCatalogueProductHasItsTableRowAndOnlyThoseAreSold) {
    DataManager* data = DataManager::Existing();
    for (const ProductDefine& row : inapp->ProductDefines())
        EXPECT_NE(data->GetIabData(int(row.purchaseKind)), nullptr) << row.productId;
    ASSERT_TRUE(store->started) << "the match's set-up started the store";
    // As many registrations as there are catalogue rows, so with the complete table nothing is
    // held back.
    EXPECT_EQ(store->registered.size(), 24u);
    // A build whose table lacks a row does not sell that product.
    data->exportIABItemDic.erase(int(K::MAGIC25));
    // A fresh recorder, so the 24 registrations made at the launch do not mix with those of the
    // second start.
    auto another = std::make_shared<test::RecordingStore>();
    platform::Store::SetCurrent(another);
    inapp->InappInit();
    // One row removed from the table leaves 24 - 1 = 23, and the loop below checks that the
    // missing one is the right one.
    ASSERT_EQ(another->registered.size(), 23u);
    for (const auto& request : another->registered) EXPECT_NE(request.productId, "consumable_magic25");
}

TEST_F(InappCatalogueTest, PricesAreTheStoresOnceListedAndTheTablesDollarPricesBefore) {
    // No list has arrived yet: there is no store entry, and the price text and the count both come
    // from the product table.
    EXPECT_EQ(inapp->LogMetaData(K::HINT25), nullptr);
    EXPECT_EQ(inapp->PriceText(K::HINT25), "$3.99");
    EXPECT_EQ(inapp->PresentCount(K::HINT25), 25);
    // Called directly in place of the store. The unknown id in the middle belongs to no row, and
    // the entry after it must still be taken: the receipt of the ad skip is checked below.
    inapp->OnInitialized({{"consumable_hint25", "gp_hint25", "4500", "₩4,500", "KRW", false},
                          {"unknown_product", "x", "1", "1", "USD", false},
                          {"nonconsumable_adskip", "gp_skip", "5.49", "€5.49", "EUR", true}});
    // The list did not come through the recording store, so its own state is set by hand to agree.
    store->initialized = true;
    const PRODUCT_INFO* hint = inapp->LogMetaData(K::HINT25);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->_priceString, "₩4,500");
    EXPECT_EQ(hint->_price, "4500");
    EXPECT_EQ(hint->_id, "gp_hint25");
    EXPECT_EQ(hint->_currency, "KRW");
    // The store's entry carries no count; the 25 is filled in from the product table.
    EXPECT_EQ(hint->_presentCount, 25);
    // The entry does not say which kind it belongs to, so code holding one must remember the kind
    // it asked for.
    EXPECT_EQ(hint->_purchaseKind, K::NONE);
    EXPECT_TRUE(inapp->LogMetaData(K::ADSKIP)->_hasReceipt);
    EXPECT_EQ(inapp->PriceText(K::HINT25), "₩4,500");
    EXPECT_EQ(inapp->PriceText(K::UNDO5), "$0.99") << "not listed: the table's price";
    // A later list replaces the table.
    inapp->OnInitialized({{"consumable_undo5", "gp_undo5", "1.10", "$1.10", "USD", false}});
    // Gone with the old list: entries are not merged, so a pointer kept from before must not be
    // used after a new list.
    EXPECT_EQ(inapp->LogMetaData(K::HINT25), nullptr);
    EXPECT_EQ(inapp->PriceText(K::UNDO5), "$1.10");
}

}  // namespace
