/*
 * Exercises the path of a push gift, from a delivered message's string map through the pending
 * CRecieveItem to the popup, the grants and the stored save. The fixture puts in a fake push
 * service and recording hooks before it starts the manager, so tests can see what was shown and
 * paid, and in which order. A test delivers data, lets a frame or CheckRecieveItem take it, then
 * calls the captured close callback as the popup would. Two plain tests cover the gift's own
 * arithmetic, and one covers the push service used when none is set.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "data/remote/CRecieveItem.h"
#include "data/remote/FirebaseMessageManager.h"
#include "data/remote/RemoteConfigFixture.h"
#include "data/saves/UserStore.h"
#include "platform/PushMessaging.h"

namespace {

using Data = std::map<std::string, std::string>;

TEST(CRecieveItemTest, AddersAddAndMembersReplace) {
    CRecieveItem gift;
    // The setter adds to the count, so two calls with 5 give 10, while writing the member directly
    // replaces it.
    gift.SetStar(5);
    gift.SetStar(5);
    EXPECT_EQ(gift._star, 10);
    gift._star = 5;
    EXPECT_EQ(gift._star, 5);
    // A card id is no count, so the setter replaces it: 12 and then 14 gives 14, not 26.
    gift.SetCardID(12);
    gift.SetCardID(14);
    EXPECT_EQ(gift._cardId, 14);
    // The true sum is 4294966000, which does not fit in an int, so the addition has to stop at the
    // limit instead of wrapping to a negative count.
    gift.SetHint(2147483000);
    gift.SetHint(2147483000);
    EXPECT_EQ(gift._hint, 2147483647) << "a sum stops at the end of int";
    gift.Init();
    EXPECT_EQ(gift, CRecieveItem{});
}

TEST(CRecieveItemTest, OnlyItemsAndStarsMakeAReward) {
    struct Case {
        CRecieveItem gift;
        bool canReward;
    };
    // Coins and a card alone give no reward. The mixed gift has -4 stars and 5 blue stars and
    // still counts, so one negative count does not cancel a positive one.
    CRecieveItem coins, deck, undo, negative, mixed, huge;
    coins.SetCoin(500);
    deck.SetCardID(3);
    undo.SetUndo(1);
    negative.SetStar(-4);
    mixed.SetStar(-4);
    mixed.SetBlueStar(5);
    // Three counts at the int limit have a sum that no int can hold, and the answer must still be
    // true.
    huge._hint = huge._shuffle = huge._undo = 2147483647;
    for (const Case& c : {Case{coins, false}, Case{deck, false}, Case{undo, true}, Case{negative, false},
                          Case{mixed, true}, Case{huge, true}}) {
        EXPECT_EQ(c.gift._canReward(), c.canReward);
    }
}

// The gift popup and the grants, recorded.
class PushGiftTest : public test::RemoteConfigTest {
protected:
    // The base SetUp runs first because it clears the hooks and builds the world that the manager
    // needs. The push service has to be in place before FirebaseMessageInit, which subscribes to
    // it.
    void SetUp() override {
        RemoteConfigTest::SetUp();
        platform::PushMessaging::SetCurrent(push);
        // Both helpers return closures that copy the label, since the helpers and their arguments
        // are gone by the time a hook runs. The captured fixture pointer stays valid because the
        // base TearDown clears the hooks.
        auto record = [this](std::string what) { return [this, what] { grants.push_back(what); }; };
        auto earned = [this](std::string what) {
            return [this, what](int count) { grants.push_back(what + " " + std::to_string(count)); };
        };
        // Returning true reports that the popup opened. The close callback is kept, so a test
        // decides when the popup closes and with which message.
        FirebaseMessageManager::hooks.openGiftPopup = [this](const CRecieveItem& gift,
                                                             std::function<void(int, int)> onClose) {
            shown.push_back(gift);
            close = std::move(onClose);
            return true;
        };
        FirebaseMessageManager::hooks.refreshHint = record("hint bar");
        FirebaseMessageManager::hooks.refreshUndo = record("undo bar");
        FirebaseMessageManager::hooks.refreshShuffle = record("shuffle bar");
        FirebaseMessageManager::hooks.refreshMagic = record("magic bar");
        FirebaseMessageManager::hooks.earnStar = earned("star earned");
        FirebaseMessageManager::hooks.earnBlueStar = earned("blue star earned");
        manager = FirebaseMessageManager::Instance();
        manager->FirebaseMessageInit();
    }

    std::shared_ptr<platform::FakePushMessaging> push = std::make_shared<platform::FakePushMessaging>();
    FirebaseMessageManager* manager = nullptr;
    std::vector<CRecieveItem> shown;
    // Holds the callback of the latest popup only; it is empty until a popup has opened, so call
    // it only after that.
    std::function<void(int, int)> close;
    std::vector<std::string> grants;
};

// One row of the table: the messages are delivered in order with no frame between them, and an
// empty gift means that no popup may open.
struct PushCase {
    std::string name;
    std::vector<Data> messages;
    std::optional<CRecieveItem> shown;
};

// Six ints in a row are easy to swap: the order is hint, undo, shuffle, magic, star, blue star.
CRecieveItem Gift(int hint, int undo, int shuffle, int magic, int star, int blue) {
    CRecieveItem gift;
    gift._hint = hint;
    gift._undo = undo;
    gift._shuffle = shuffle;
    gift._magic = magic;
    gift._star = star;
    gift._blueStar = blue;
    return gift;
}

class PushDataTest : public PushGiftTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushDataTest, TheMessageDataMakesTheGift) {
    const PushCase& c = GetParam();
    for (const Data& data : c.messages) push->Deliver(data);
    world().RunFrames(1);
    manager->CheckRecieveItem();
    // This must be an ASSERT, because shown[0] is read below whenever a gift is expected.
    ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
    // Despite its name, the flag is true while the popup is open and false when none was opened.
    EXPECT_EQ(manager->_isProcEnd(), c.shown.has_value()) << "the lobby waits while the popup is open";
    if (c.shown) EXPECT_EQ(shown[0], *c.shown);
}

// Keys match in upper or lower case, and unknown keys or text that is no number add nothing. A
// later message replaces the pending gift instead of adding to it: nine hints followed by one undo
// leaves just the undo.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushDataTest,
    ::testing::Values(PushCase{"KeysInAnyCase", {{{"H", "2"}, {"star", "10"}, {"x", "5"}}}, Gift(2, 0, 0, 0, 10, 0)},
                      PushCase{"EveryKey",
                               {{{"h", "1"}, {"U", "2"}, {"s", "3"}, {"M", "4"}, {"STAR", "5"}, {"Blue", "6"}}},
                               Gift(1, 2, 3, 4, 5, 6)},
                      PushCase{"NotANumber", {{{"m", "lots"}}}, std::nullopt},
                      PushCase{"OnlyOtherKeys", {{{"coin", "500"}, {"title", "hello"}}}, std::nullopt},
                      PushCase{"NegativeCounts", {{{"blue", "-3"}}}, std::nullopt},
                      PushCase{"TheLastMessageWins", {{{"h", "9"}}, {{"u", "1"}}}, Gift(0, 1, 0, 0, 0, 0)},
                      PushCase{"AnEmptyLastMessageClearsTheGift", {{{"h", "9"}}, {}}, std::nullopt},
                      PushCase{"NoMessage", {}, std::nullopt}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return info.param.name; });

TEST_F(PushGiftTest, TheGiftIsPaidInOrderAndSavedAsItsPopupOpens) {
    // This is a copy, so the grants made to the live items below cannot move the baseline.
    const UserItemData before = *app->UserItem();
    // The map sorts its keys, and the order expected below matches neither that nor the order
    // written here, so it can only come from the payout.
    push->Deliver({{"blue", "2"}, {"star", "3"}, {"m", "1"}, {"s", "4"}, {"u", "5"}, {"h", "6"}});
    manager->CheckRecieveItem();  // takes the message without waiting for a frame
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(manager->_isProcEnd());

    // Stored while the popup still shows: an app ended now has the gift.
    EXPECT_EQ(grants, (std::vector<std::string>{"hint bar", "undo bar", "shuffle bar", "magic bar", "star earned 3",
                                                "blue star earned 2"}));
    // Reads the save back from the store instead of the live items, which proves that the grant
    // was written and not just held in memory.
    const UserItemData stored = *UserStore::LoadUserInfo(AppLanguage::ENG).userInfo.item;
    EXPECT_EQ(stored.hint, before.hint + 6);
    EXPECT_EQ(stored.undo, before.undo + 5);
    EXPECT_EQ(stored.shuffle, before.shuffle + 4);
    EXPECT_EQ(stored.magic, before.magic + 1);
    EXPECT_EQ(stored.star, before.star + 3);
    EXPECT_EQ(stored._blueStar, before._blueStar + 2);

    close(FirebaseMessageManager::kGrantMsg, FirebaseMessageManager::kGrantParameter);
    EXPECT_FALSE(manager->_isProcEnd());
    EXPECT_EQ(grants.size(), 6u) << "the reward button pays nothing more";
    manager->CheckRecieveItem();
    EXPECT_EQ(shown.size(), 1u) << "nothing is left to show";
    EXPECT_FALSE(manager->_isProcEnd());
}

TEST_F(PushGiftTest, HoweverThePopupClosesTheGiftIsPaidOnce) {
    const int hints = app->UserItem()->hint;
    // The three ways to close are an unrelated message, the grant message with another parameter,
    // and the exact pair. Payment happens as the popup opens, so none of them may add or remove
    // anything.
    for (auto [msg, parameter] :
         {std::pair{1, 0}, std::pair{FirebaseMessageManager::kGrantMsg, 0},
          std::pair{FirebaseMessageManager::kGrantMsg, FirebaseMessageManager::kGrantParameter}}) {
        push->Deliver({{"h", "2"}});
        manager->CheckRecieveItem();
        close(msg, parameter);
        EXPECT_FALSE(manager->_isProcEnd()) << msg << " " << parameter;
        // Either outcome is accepted after closing: no pending gift at all, or one with nothing
        // left to pay.
        EXPECT_FALSE(manager->PendingGift() && manager->PendingGift()->_canReward());
    }
    EXPECT_EQ(app->UserItem()->hint, hints + 6) << "three gifts of two, each once";
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(PushGiftTest, MessagesFromAnotherThreadWaitForTheFrameLoop) {
    // Joining first means the delivery has finished, so a missing gift below shows that it was
    // deferred and not that the thread was late.
    std::thread([&] { push->Deliver({{"h", "4"}}); }).join();
    EXPECT_FALSE(manager->PendingGift()) << "nothing is written off the frame loop";
    world().RunFrames(1);
    ASSERT_TRUE(manager->PendingGift());
    EXPECT_EQ(manager->PendingGift()->_hint, 4);
}

TEST_F(PushGiftTest, WithoutAPopupTheGiftWaits) {
    // The hook is removed after SetUp installed it, so the manager is running but has no way to
    // open a popup.
    FirebaseMessageManager::hooks.openGiftPopup = nullptr;
    push->Deliver({{"blue", "5"}, {"h", "1"}});
    manager->CheckRecieveItem();
    EXPECT_FALSE(manager->_isProcEnd()) << "the lobby does not wait for a popup that never opened";
    ASSERT_TRUE(manager->PendingGift());
    EXPECT_EQ(manager->PendingGift()->_blueStar, 5);
}

TEST_F(PushGiftTest, TheSubscriptionEndsWithTheManager) {
    EXPECT_EQ(push->SubscriberCount(), 1);
    manager->FirebaseMessageInit();
    EXPECT_EQ(push->SubscriberCount(), 1) << "subscribed once";
    // One frame is run after Destroy before the subscriber count is checked, so that the
    // destruction can take effect.
    engine::GameObject::Destroy(&manager->gameObject());
    world().RunFrames(1);
    EXPECT_EQ(push->SubscriberCount(), 0);
}

// No fixture is needed here. Setting a null service makes Current return a fallback object, so
// callers can subscribe without checking for null.
TEST(NoPushMessagingTest, TheDesktopDeliversNothing) {
    platform::PushMessaging::SetCurrent(nullptr);
    const auto service = platform::PushMessaging::Current();
    EXPECT_EQ(service->Kind(), "none");
    // The subscription still gets a nonzero id, and the callback fails the test if it is ever
    // called.
    EXPECT_NE(service->Subscribe([](const platform::PushMessage&) { ADD_FAILURE(); }, nullptr), 0);
}

}  // namespace
