/*
 * Runs the coupon popup inside a launched game whose server is a fake, and compares the player's
 * items before and after a redemption. A test launches to the lobby with Start, sets the server's
 * answer in reply, opens the popup and presses OK, in that order. The fake reads reply through the
 * fixture, so the answer has to be in place before the press. A few frames later the test reads
 * the wallet, the popup's code field and the text of the topmost popup.
 */
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>
#include <string>

#include "GameLaunch.h"
#include "OnlineGame.h"
#include "WonMatch.h"
#include "account/coupon/CouponReward.h"
#include "account/coupon/UIPopupCoupon.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "framework/core/Culture.h"
#include "platform/GameServices.h"
#include "platform/Reachability.h"
#include "platform/http/HttpClient.h"

namespace test {
namespace {

using Replies = ServerReplies;

// A snapshot taken by value: one read before a redemption keeps its numbers while the live item
// record changes, so gains are plain differences.
struct Wallet {
    int coin = 0, star = 0, hint = 0, magic = 0;
    static Wallet Now() {
        const UserItemData* item = AppManager::Existing()->UserItem();
        return {item->GetCoin(0), item->star, item->hint, item->magic};
    }
};

class CouponPopupTest : public ::testing::Test {
protected:
    // The fake server's answers read this fixture: it must not outlive it into the next test.
    void TearDown() override {
        // TearDown also runs after a test that stopped at a failed ASSERT, so an early exit leaves
        // no fake current either.
        platform::HttpClient::SetCurrent(nullptr);
        platform::Reachability::SetCurrent(nullptr);
        platform::GameServices::SetCurrent(nullptr);
    }

    // An ASSERT in here leaves just this helper, not the test that called it. That is why callers
    // check HasFatalFailure() straight after.
    void Start(GameLaunch& game) {
        // The lambda captures the fixture, not the text, so a test can assign reply after this
        // call and the server answers with the new value.
        http = GoOnline([this] { return reply; });
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        ASSERT_TRUE(AppManager::Existing() && AppManager::Existing()->UserItem());
    }
    // Null when the pushed popup is of another type; callers assert on it. The frames give the
    // popup time to open before it is used.
    UIPopupCoupon* Open(GameLaunch& game) {
        auto* popup = dynamic_cast<UIPopupCoupon*>(UIPopupBase::Push(UIPopupCoupon::kTag));
        game.world().RunFrames(30);
        return popup;
    }
    // An empty result means either that no popup is open or that the top one has no text.
    static std::string TopText() {
        UIPopupBase* top = UIPopupBase::CurrentPopup();
        return top && top->PopupText() ? *top->PopupText() : std::string();
    }
    static std::string Rewards(std::initializer_list<std::pair<int, int>> entries) {
        std::string json = "{\"reward\":[";
        for (const auto& [type, count] : entries) {
            // The text ends in '[' before the first entry and in '}' after one, so the comma goes
            // between entries alone. {{0, 100}, {0, 50}} gives two objects parted by one comma,
            // and an empty list gives {"reward":[]}.
            if (json.back() == '}') json += ',';
            json += "{\"ItemType\":" + std::to_string(type) + ",\"ItemCount\":" + std::to_string(count) + "}";
        }
        return json + "]}";
    }

    std::shared_ptr<platform::FakeHttpClient> http;
    std::string reply;
};

TEST_F(CouponPopupTest, CodesAreCapitalisedInPlainAscii) {
    for (const auto& [typed, sent] :
         std::initializer_list<std::pair<const char*, const char*>>{{"gift-i2026", "GIFT-I2026"},
                                                                    {"Istanbul", "ISTANBUL"},
                                                                    {"\xC4\xB1"
                                                                     "ab",
                                                                     "\xC4\xB1"
                                                                     "AB"}}) {
        EXPECT_EQ(coupon::NormaliseCode(typed), sent) << typed;
    }
}

TEST_F(CouponPopupTest, EachReplyCreditsWhatItListsOrTellsWhy) {
    // The four counts are expected gains, not totals. A text of the form "couponfail:N" names the
    // text key before the colon and the number to be filled into it after.
    struct Case {
        const char* what;
        int code;
        std::string payload;  // the reply's grant list, packed once the game runs
        int coin, star, hint, magic;
        std::string text;  // the box over the popup; empty when the gift shows
    };
    // Entries of one type add up: 100 and 50 coins make 150. Two INT_MAX hint entries stop at
    // INT_MAX instead of wrapping. Unknown types credit nothing but still count as redeemed, while
    // a success whose list is absent, empty or null is reported as failure -1.
    const Case cases[] = {
        {"two coin entries", 0, Rewards({{0, 100}, {0, 50}}), 150, 0, 0, 0, ""},
        {"every kind", 0, Rewards({{1, 3}, {3, 2}, {5, 1}}), 0, 3, 2, 1, ""},
        {"types outside 0..5", 0, Rewards({{6, 9}, {-1, 9}, {99, 9}}), 0, 0, 0, 0, ""},
        {"counts past int", 0, Rewards({{3, INT_MAX}, {3, INT_MAX}}), 0, 0, INT_MAX, 0, ""},
        {"1005", 1005, "", 0, 0, 0, 0, "couponinvalid"},
        {"2003", 2003, "", 0, 0, 0, 0, "couponalready"},
        {"code 1", 1, "", 0, 0, 0, 0, "couponfail:1"},
        {"success without a list", 0, "", 0, 0, 0, 0, "couponfail:-1"},
        {"success with an empty list", 0, Rewards({}), 0, 0, 0, 0, "couponfail:-1"},
        {"success with a null list", 0, R"({"reward":null})", 0, 0, 0, 0, "couponfail:-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameLaunch game;
        Start(game);
        if (HasFatalFailure()) return;
        // With hints at zero, the INT_MAX case can gain its full amount, and before.hint + c.hint
        // below cannot overflow.
        AppManager::Existing()->UserItem()->hint = 0;
        // A case without a payload sends a reply with no data at all. Rewards({}) is not such a
        // case: its text is not empty, so it sends a list with no entries.
        reply = c.payload.empty() ? Replies::Reply(ApiResult(c.code)) : Replies::Reply(ApiResult(c.code), c.payload);
        UIPopupCoupon* popup = Open(game);
        ASSERT_TRUE(popup);
        // Typed through the game's input rather than set on the popup, so the capitalising of
        // typed text is covered too.
        game.world().Type("spring");
        game.world().RunFrames(1);
        EXPECT_EQ(popup->Code(), "SPRING");
        const Wallet before = Wallet::Now();
        popup->OnClickOk();
        popup->OnClickOk();  // while the first runs: sends nothing, so nothing is credited twice
        game.world().RunFrames(3);
        const Wallet after = Wallet::Now();
        EXPECT_EQ(after.coin - before.coin, c.coin);
        EXPECT_EQ(after.star - before.star, c.star);
        EXPECT_EQ(after.hint, before.hint + c.hint);
        EXPECT_EQ(after.magic - before.magic, c.magic);
        std::string expected;
        // rfind from position 0 is a "starts with" test. The prefix has 11 characters, so
        // "couponfail:-1" leaves "-1" to be put into the text.
        if (c.text.rfind("couponfail:", 0) == 0)
            expected = Format::Text(app_data::GameText("couponfail"), {c.text.substr(11)});
        else if (!c.text.empty())
            expected = app_data::GameText(c.text);
        if (!expected.empty()) {
            EXPECT_EQ(TopText(), expected);
            EXPECT_EQ(popup->Code(), "SPRING") << "the typed code stays";
        } else {
            EXPECT_EQ(popup->Code(), "") << "a redeemed code is cleared";
        }
    }
}

TEST_F(CouponPopupTest, AKillWhileTheGiftShowsKeepsTheCoinsCreditedOnce) {
    // Both outlive the inner block, at whose end the first game is destroyed before the second one
    // starts.
    KillCopy copy;
    int owed = 0;
    {
        GameLaunch game;
        Start(game);
        if (HasFatalFailure()) return;
        reply = Replies::Reply(ApiResult(0), Rewards({{0, 100}, {0, 50}}));
        UIPopupCoupon* popup = Open(game);
        ASSERT_TRUE(popup);
        popup->SetCode("spring");
        // Worked out before OK is pressed; afterwards the wallet may already hold the 100 + 50
        // coins.
        owed = Wallet::Now().coin + 150;
        popup->OnClickOk();
        game.world().RunFrames(3);
        ASSERT_TRUE(popup->coupon_notify) << "the reply came: the gift would show now";
        // Copied before the gift is closed, so the coins can be in the copy only if they were
        // saved by the time the gift shows.
        copy.Take(game.world().prefsPath());
        // If the coupon popup itself is on top there is no gift to close, and pressing its OK
        // would be another redemption attempt.
        if (UIPopupBase* gift = UIPopupBase::CurrentPopup(); gift && gift != popup) {
            gift->OnPopupOk();
            game.world().RunFrames(30);
        }
        EXPECT_EQ(Wallet::Now().coin, owed) << "closing the gift credits nothing more";
    }
    GameLaunch again;
    // The saved data has to be in place before Launch, so that the second game starts from the
    // state at the moment of the kill.
    copy.Restore(again.world().prefsPath());
    again.Launch();
    ASSERT_TRUE(
        again.world().RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserItem(); }, 300));
    EXPECT_EQ(Wallet::Now().coin, owed);
}

}  // namespace
}  // namespace test
