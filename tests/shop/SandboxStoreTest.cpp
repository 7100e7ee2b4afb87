// The sandbox store on its own: its dialog's four answers, the ledger that survives a restart, restore, and a
// ledger that cannot be read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/SandboxStore.h"

namespace {

namespace fs = std::filesystem;
using platform::SandboxAnswer;
using platform::SandboxStore;
using platform::StorePurchaseOutcome;

// Writes down each callback in the order it comes. The test shares ownership of it with the caller
// of Initialize, so it can read the lists after the store has gone.
struct Heard : platform::StoreListener {
    void OnStoreInitialized(const std::vector<platform::StoreProduct>& list) override { products = list; }
    void OnPurchaseDelivered(const platform::StorePurchase& purchase) override { delivered.push_back(purchase); }
    void OnPurchaseEnded(const std::string& productId, StorePurchaseOutcome outcome) override {
        ended.emplace_back(productId, outcome);
    }
    void OnRestoreFinished(bool succeeded) override { restoreEnds.push_back(succeeded); }

    std::vector<platform::StoreProduct> products;
    std::vector<platform::StorePurchase> delivered;
    std::vector<std::pair<std::string, StorePurchaseOutcome>> ended;
    std::vector<bool> restoreEnds;
};

class SandboxStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vt_sandbox_XXXXXX").string();
        // mkdtemp replaces the six X in the string itself, hence the writable data(), and the
        // directory name is taken from the pattern afterwards. Each test so gets a directory of
        // its own.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ledger = dir / "store_sandbox.json";
    }
    void TearDown() override {
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir, ec);
    }

    // A new store on the same ledger, as the next start of the game makes it.
    std::unique_ptr<SandboxStore> Start(std::shared_ptr<Heard>& heard) {
        auto store = std::make_unique<SandboxStore>(ledger);
        heard = std::make_shared<Heard>();
        // Set before Initialize, because the product list built there already carries the
        // formatted text: 1.99 becomes $1.99, and with this format "$1.99 (test)".
        store->SetPriceFormat("{0} (test)");
        // Purchases left in the ledger are delivered during this call, so the listener must exist
        // before it, and tests can read its lists as soon as Start returns.
        store->Initialize(
            {{"consumable_hint25", "vl_hint25", true, 1.99}, {"nonconsumable_adskip", "vl_skip", false, 4.99}}, heard);
        return store;
    }

    fs::path dir, ledger;
};

TEST_F(SandboxStoreTest, ListsTheTablePricesAsTestPricesInDollars) {
    std::shared_ptr<Heard> heard;
    auto store = Start(heard);
    EXPECT_TRUE(store->IsInitialized());
    EXPECT_TRUE(store->IsSandbox());
    ASSERT_EQ(heard->products.size(), 2u);
    EXPECT_EQ(heard->products[0].productId, "consumable_hint25");
    EXPECT_EQ(heard->products[0].price, "1.99");
    EXPECT_EQ(heard->products[0].priceText, "$1.99 (test)");
    EXPECT_EQ(heard->products[0].currency, "USD");
}

TEST_F(SandboxStoreTest, EachAnswerOfTheDialogEndsThePurchaseItsOwnWay) {
    struct Case {
        SandboxAnswer answer;
        bool delivered;
        // Empty for a completed purchase, which is reported as a delivery; the list of ended
        // purchases is then not checked.
        std::optional<StorePurchaseOutcome> outcome;
        size_t ledgerEntries;
    };
    const Case cases[] = {
        {SandboxAnswer::Complete, true, std::nullopt, 1},
        {SandboxAnswer::Cancel, false, StorePurchaseOutcome::Cancelled, 0},
        {SandboxAnswer::Fail, false, StorePurchaseOutcome::Failed, 0},
        {SandboxAnswer::LeavePending, false, StorePurchaseOutcome::Pending, 1},
    };
    for (const Case& c : cases) {
        // Each answer starts from an empty ledger. The completed purchase of the first round is
        // never finished, so it would otherwise be delivered again in the next round and spoil the
        // counts.
        fs::remove(ledger);
        std::shared_ptr<Heard> heard;
        auto store = Start(heard);
        std::optional<platform::SandboxPurchaseRequest> shown;
        // The dialog only notes the request and does not answer it. The purchase thus stays open,
        // which is what makes the second one be refused.
        store->SetDialog([&](const platform::SandboxPurchaseRequest& request) { shown = request; });
        ASSERT_TRUE(store->Purchase("vl_hint25"));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->priceText, "$1.99 (test)");
        EXPECT_FALSE(store->Purchase("vl_skip")) << "one purchase at a time";
        ASSERT_TRUE(store->Answer(c.answer));
        EXPECT_EQ(heard->delivered.size(), c.delivered ? 1u : 0u) << int(c.answer);
        if (c.delivered) {
            EXPECT_EQ(heard->delivered[0].productId, "consumable_hint25");
            EXPECT_TRUE(heard->delivered[0].playerStarted);
            EXPECT_FALSE(heard->delivered[0].transactionId.empty());
        }
        if (c.outcome) {
            ASSERT_EQ(heard->ended.size(), 1u);
            EXPECT_EQ(heard->ended[0].second, *c.outcome);
        }
        // A completed purchase stays in the ledger until it is finished, and a pending one until
        // it is settled. Cancelled and failed ones leave no entry.
        EXPECT_EQ(store->Ledger().size(), c.ledgerEntries) << int(c.answer);
        EXPECT_FALSE(store->Answer(SandboxAnswer::Complete)) << "the request was answered";
    }
}

TEST_F(SandboxStoreTest, ARestartDeliversWhatWasCompletedAndNotFinished) {
    std::string unfinished, finished;
    {
        std::shared_ptr<Heard> heard;
        auto store = Start(heard);
        ASSERT_TRUE(store->Purchase("vl_hint25"));
        ASSERT_TRUE(store->Answer(SandboxAnswer::Complete));
        // Only an open dialog blocks a purchase: the first one is answered but not finished, and
        // the same product can be bought again under a new transaction id.
        ASSERT_TRUE(store->Purchase("vl_hint25"));
        ASSERT_TRUE(store->Answer(SandboxAnswer::Complete));
        ASSERT_EQ(heard->delivered.size(), 2u);
        finished = heard->delivered[0].transactionId;
        unfinished = heard->delivered[1].transactionId;
        EXPECT_NE(finished, unfinished);
        EXPECT_TRUE(store->Finish(finished));
    }
    std::shared_ptr<Heard> heard;
    auto store = Start(heard);
    ASSERT_EQ(heard->delivered.size(), 1u);
    EXPECT_EQ(heard->delivered[0].transactionId, unfinished);
    // It was bought in an earlier session, so this delivery does not count as started by the
    // player.
    EXPECT_FALSE(heard->delivered[0].playerStarted);
    EXPECT_TRUE(store->Finish(unfinished));
    std::shared_ptr<Heard> again;
    auto third = Start(again);
    EXPECT_TRUE(again->delivered.empty()) << "a finished purchase is never delivered again";
}

TEST_F(SandboxStoreTest, RestoreDeliversTheOwnedOnceOnlyProductsAgain) {
    std::shared_ptr<Heard> heard;
    auto store = Start(heard);
    // One once-only product and one consumable, so that the restore has to tell them apart.
    for (const char* id : {"vl_skip", "vl_hint25"}) {
        ASSERT_TRUE(store->Purchase(id));
        ASSERT_TRUE(store->Answer(SandboxAnswer::Complete));
    }
    // Runs over a copy, so a delivery recorded during Finish could not invalidate the loop. Once
    // finished, the consumable is used up while the once-only product remains owned.
    for (const auto& purchase : std::vector(heard->delivered)) EXPECT_TRUE(store->Finish(purchase.transactionId));
    heard->delivered.clear();
    store->Restore();
    ASSERT_EQ(heard->delivered.size(), 1u) << "a consumed product is gone";
    EXPECT_EQ(heard->delivered[0].productId, "nonconsumable_adskip");
    EXPECT_TRUE(heard->delivered[0].restored);
    EXPECT_EQ(heard->restoreEnds, std::vector<bool>{true});
}

TEST_F(SandboxStoreTest, PendingPurchasesAreDeliveredOnceSettled) {
    std::shared_ptr<Heard> heard;
    auto store = Start(heard);
    ASSERT_TRUE(store->Purchase("vl_hint25"));
    ASSERT_TRUE(store->Answer(SandboxAnswer::LeavePending));
    EXPECT_TRUE(heard->delivered.empty());
    std::shared_ptr<Heard> restarted;
    // The new store reads the ledger before the assignment destroys the old one, so the pending
    // entry must have been written when it was answered, not when the store closed.
    store = Start(restarted);
    EXPECT_TRUE(restarted->delivered.empty()) << "pending is not completed";
    // Settling returns how many entries it completed and delivers them at once, to the listener of
    // the current session.
    EXPECT_EQ(store->SettlePending(), 1);
    ASSERT_EQ(restarted->delivered.size(), 1u);
    EXPECT_FALSE(restarted->delivered[0].playerStarted);
}

TEST_F(SandboxStoreTest, AnUnreadableLedgerIsKeptAsideAndANewOneStarted) {
    // Three ways to be unreadable: no JSON at all, entries that are not a list, and a well-formed
    // entry whose state is unknown.
    const std::string broken[] = {
        "not json at all {",
        R"({"entries": 5})",
        R"({"entries": [{"transaction": "t1", "product": "consumable_hint25", "store": "vl_hint25",
            "consumable": true, "state": "eaten"}]})",
    };
    for (const std::string& text : broken) {
        // Also removes the file set aside in the round before.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the store opens the file.
        std::ofstream(ledger) << text;
        std::shared_ptr<Heard> heard;
        auto store = Start(heard);
        EXPECT_TRUE(heard->delivered.empty()) << text;
        ASSERT_FALSE(store->SetAsideFile().empty()) << text;
        std::ifstream kept(store->SetAsideFile());
        const std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptText, text) << "kept as it was";
        // Left unfinished on purpose: the next start must deliver it, which proves that the new
        // ledger was written and can be read.
        ASSERT_TRUE(store->Purchase("vl_hint25"));
        ASSERT_TRUE(store->Answer(SandboxAnswer::Complete));
        std::shared_ptr<Heard> next;
        auto restarted = Start(next);
        EXPECT_TRUE(restarted->SetAsideFile().empty()) << "the new ledger reads";
        EXPECT_EQ(next->delivered.size(), 1u);
    }
}

TEST_F(SandboxStoreTest, AReadableEntryBesideABrokenOneIsStillDelivered) {
    std::ofstream(ledger) << R"({"entries": [
        {"transaction": "t1", "product": "consumable_hint25", "store": "vl_hint25", "consumable": true,
         "state": "completed"},
        {"transaction": 7}]})";
    std::shared_ptr<Heard> heard;
    auto store = Start(heard);
    // The second entry has a number as its transaction and lacks the other fields. The file is set
    // aside because of it, yet the good entry t1 is still delivered.
    EXPECT_FALSE(store->SetAsideFile().empty());
    ASSERT_EQ(heard->delivered.size(), 1u);
    EXPECT_EQ(heard->delivered[0].transactionId, "t1");
}

}  // namespace
