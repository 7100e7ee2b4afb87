// The lobby's one-time gifts: the update thanks paid as it opens and flown in by OK, the welcome deck granted when
// its card lands, and the event notice's countdown, its own close at the end and its theme button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLaunch.h"
#include "ScreenPicture.h"
#include "Screenshot.h"
#include "WonMatch.h"
#include "data/app/AppManager.h"
#include "data/saves/UserStore.h"
#include "data/tables/DataManager.h"
#include "data/user/UserItemData.h"
#include "data/user/UserOptionData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Clock.h"
#include "engine/ui/text/UILabel.h"
#include "events/welcome/UIPopupEvent.h"
#include "events/welcome/UIPopupThankyouUpdate.h"
#include "events/welcome/UIPopupWelcome.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"

namespace {

// The deck the welcome card grants; the test takes it from the player first, so that the grant can
// be seen.
constexpr int kWelcomeDeck = 34;

// Answers "?" when the popup is null, the path leads nowhere or the object has no label, so a
// changed layout fails the text comparison instead of crashing the test.
std::string LabelText(UIPopupBase* popup, const std::string& path) {
    engine::Transform* t = popup ? popup->transform().Find(path) : nullptr;
    auto* label = t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("?");
}

// The popup open under the tag, or null when there is none or it is of another class. The lambdas
// below use that null to wait both for opening and for closing.
template <class Popup>
Popup* Top(std::string_view tag) {
    return dynamic_cast<Popup*>(UIPopupBase::GetPopupTagName(tag));
}

// Waits until the popup takes touches, which a tap needs. The ASSERT leaves only this helper:
// after a failure here the calling test still runs on.
void OpenedFully(test::TestWorld& world, UIPopupBase* popup) {
    world.RunFrames(30);
    ASSERT_TRUE(world.RunUntil([popup] { return popup->IsCanTouch(); }, 120));
}

// Counts the places Guest/0 to Guest/4 that have a child; a place that is missing or empty is not
// counted.
int GuestsShown(UIPopupBase* popup) {
    int shown = 0;
    for (int i = 0; i < 5; ++i) {
        engine::Transform* place = popup->transform().Find("Guest/" + std::to_string(i));
        if (place && place->childCount() > 0) ++shown;
    }
    return shown;
}

// A player whose record has never seen the thanks: the lobby queue opens it and the gift is stored before OK.
TEST(UpdateThanks, TheQueueOpensItOnceAndItsGiftIsStoredBeforeOk) {
    // Declared outside the block, as are the three counts, because the copy is taken in the first
    // game and restored in the second, after the first has been destroyed.
    test::KillCopy beforeOk;
    int stars = 0, blueStars = 0, hints = 0;
    {
        test::GameLaunch game;
        test::TestWorld& world = game.world();
        game.LaunchReturningPlayer();
        AppManager& app = *AppManager::Existing();
        // An index of 0 makes the thanks due. It is set and saved before the lobby is reached,
        // since the queue there decides whether to open the popup.
        app.UserOption()->SetCurrentUpdateIndex(0);
        app.UserInfoSave();
        // Read before the lobby runs: the gift is paid as the popup opens, so amounts read later
        // would already contain it.
        stars = app.UserItem()->star;
        blueStars = app.UserItem()->_blueStar;
        hints = app.UserItem()->hint;
        ASSERT_TRUE(game.RunUntilLobby());
        ASSERT_TRUE(world.RunUntil([] { return Top<UIPopupThankyouUpdate>(UIPopupThankyouUpdate::kTag); }, 1500));
        UIPopupThankyouUpdate* popup = Top<UIPopupThankyouUpdate>(UIPopupThankyouUpdate::kTag);
        EXPECT_FALSE(popup->isKeyBackUsed);
        EXPECT_EQ(app.UserItem()->star, stars + 100);
        EXPECT_EQ(app.UserItem()->_blueStar, blueStars + 10);
        EXPECT_EQ(app.UserItem()->hint, hints + 5);
        EXPECT_EQ(app.UserOption()->currentUpdateIndex, 1);
        EXPECT_EQ(LabelText(popup, "item_bg/0/count"), "x100");
        EXPECT_EQ(LabelText(popup, "item_bg/1/count"), "x10");
        EXPECT_EQ(LabelText(popup, "item_bg/2/count"), "x5");
        // Taken while the popup is open and OK is untapped, so the copy stands for a player who
        // quits at this moment.
        beforeOk.Take(world.prefsPath());
        OpenedFully(world, popup);
        world.RunFrames(2);
        test::WriteScreenshot(world, "update_thanks.png");
        // A picture in which one colour fills 80 % or more counts as blank: the popup or the scene
        // behind it was not drawn.
        EXPECT_LT(test::TakeScreenPicture(world).LargestColourShare(), 0.8f);
        ASSERT_TRUE(world.Tap(popup->gameObject().Path() + "/btn_Ok"));
        ASSERT_TRUE(world.RunUntil([] { return !Top<UIPopupThankyouUpdate>(UIPopupThankyouUpdate::kTag); }, 900))
            << "closes once the stars have landed";
        EXPECT_EQ(app.UserItem()->star, stars + 100) << "OK flies what was paid, it pays nothing more";
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
    }
    // Quit before OK: the next start has the gift and does not offer it again.
    test::GameLaunch second;
    // Must come before Launch, so that the second game starts from the saved state of the copy and
    // not from that of a new player.
    beforeOk.Restore(second.world().prefsPath());
    second.Launch();
    ASSERT_TRUE(
        second.world().RunUntil([] { return AppManager::Existing() && AppManager::Existing()->UserItem(); }, 300));
    // The same sums as in the first game: the gift was stored once. With the index still at 1 the
    // thanks are not due again.
    EXPECT_EQ(AppManager::Existing()->UserItem()->star, stars + 100);
    EXPECT_EQ(AppManager::Existing()->UserItem()->_blueStar, blueStars + 10);
    EXPECT_EQ(AppManager::Existing()->UserOption()->currentUpdateIndex, 1);
}

// Starts each test in the lobby of a returning player, at the point where the start tap is
// awaited. A failed ASSERT in SetUp makes gtest skip the test's body, so the tests can rely on the
// lobby being there.
class LobbyGift : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_NE(game.RunUntilStartTap(), nullptr);
    }
    test::TestWorld& world() { return game.world(); }
    AppManager& app() { return *AppManager::Existing(); }

    test::GameLaunch game;
};

TEST_F(LobbyGift, TheWelcomeTextFollowsTheWinsAndTheDeckComesWhenTheCardLands) {
    struct Case {
        int wins;
        const char* key;
    };
    // Exactly one win selects "ybwelcome"; 2 and 0 stand for the counts on either side of it. The
    // loop leaves the count at 0, which is why it is set to 1 again below.
    for (const Case& c : {Case{1, "ybwelcome"}, Case{2, "obwelcome"}, Case{0, "obwelcome"}}) {
        app().UserPlay()->winGameCount = c.wins;
        UIPopupBase* popup = UIPopupBase::Push(UIPopupWelcome::kTag);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(LabelText(popup, "ui_bg/ui_desc"), DataManager::Existing()->GetGameText(c.key)) << c.wins;
        UIPopupBase::Pop(popup);
        world().RunFrames(2);
    }
    // A player who has not taken the deck yet.
    std::erase(*app().UserItem()->cardOwnDeck, kWelcomeDeck);
    ASSERT_FALSE(app().IsOwnCard(kWelcomeDeck));
    app().UserPlay()->winGameCount = 1;
    auto* popup = dynamic_cast<UIPopupWelcome*>(UIPopupBase::Push(UIPopupWelcome::kTag));
    ASSERT_NE(popup, nullptr);
    UIPopupBase::PopupParameter closed;
    bool gone = false;
    // Copies the answer before Pop, so the checks further down need nothing from the closed popup.
    // The handler replaces the one a normal opening would set, so it has to close the popup
    // itself.
    popup->onPopupMessage = [&](UIPopupBase* p) {
        closed = p->popupParam;
        gone = true;
        UIPopupBase::Pop(p);
    };
    OpenedFully(world(), popup);
    EXPECT_GE(GuestsShown(popup), 1) << "the guests met so far cheer";
    world().RunFrames(20);
    test::WriteScreenshot(world(), "welcome_gift.png");
    EXPECT_LT(test::TakeScreenPicture(world()).LargestColourShare(), 0.8f);

    StageManager* stage = test::GameLaunch::Stage();
    ASSERT_TRUE(world().Tap(popup->gameObject().Path() + "/btn_ok"));
    EXPECT_TRUE(popup->Clicked());
    EXPECT_FALSE(app().IsOwnCard(kWelcomeDeck)) << "granted when the card lands, not at the tap";
    // Two waits in this order: the popup answers and closes first, then the stage finishes the
    // card's flight. Ownership is checked only after the second.
    ASSERT_TRUE(world().RunUntil([&] { return gone; }, 300));
    EXPECT_EQ(closed.msg, UIPopupMsg::Ok);
    ASSERT_TRUE(world().RunUntil([&] { return !stage->IsWelcomeCardFlying(); }, 600));
    EXPECT_TRUE(app().IsOwnCard(kWelcomeDeck));
}

// Whole days are counted down, not rounded: 3 days and 12 hours give "D-3". Exactly one day is
// still "D-1", and one second less switches to "23:59:59". A time already past shows zeros, not a
// negative time.
TEST(EventNoticeText, DaysWhileADayIsLeftElseHoursMinutesAndSeconds) {
    using engine::kTicksPerHour;
    using engine::kTicksPerMinute;
    using engine::kTicksPerSecond;
    struct Case {
        engine::Ticks left;
        const char* text;
    };
    for (const Case& c : {Case{3 * engine::kTicksPerDay + 12 * kTicksPerHour, "D-3"}, Case{engine::kTicksPerDay, "D-1"},
                          Case{engine::kTicksPerDay - kTicksPerSecond, "23:59:59"},
                          Case{5 * kTicksPerHour + 7 * kTicksPerMinute + 9 * kTicksPerSecond, "05:07:09"},
                          Case{0, "00:00:00"}, Case{-kTicksPerSecond, "00:00:00"}}) {
        EXPECT_EQ(UIPopupEvent::CountdownText(c.left), c.text) << c.left;
    }
}

TEST_F(LobbyGift, TheEventNoticeCountsDownAndClosesByItselfOnceTheEndHasPassed) {
    ExportCookTheme theme;
    theme.theme_id = 2000;
    theme.type = ThemeType::Event;
    // An end 5 h 7 min 9 s away has less than a day left, so the label takes the clock form, with
    // a different number in each field to show up a swap.
    theme.edate.ticks =
        AppManager::Now() + 5 * engine::kTicksPerHour + 7 * engine::kTicksPerMinute + 9 * engine::kTicksPerSecond;
    UIPopupBase* popup = PopupOpeners::Lucky().OpenEventNotice(theme);
    ASSERT_NE(popup, nullptr);
    bool gone = false;
    UIPopupBase::PopupParameter closed;
    popup->onPopupMessage = [&](UIPopupBase* p) {
        closed = p->popupParam;
        gone = true;
        UIPopupBase::Pop(p);
    };
    // Read straight after opening, before a frame has run, while the full time is still left.
    EXPECT_EQ(LabelText(popup, "ui_bg/timeLabel"), "05:07:09");
    OpenedFully(world(), popup);
    test::WriteScreenshot(world(), "event_notice.png");
    EXPECT_LT(test::TakeScreenPicture(world()).LargestColourShare(), 0.8f);

    // The end passes: the popup goes about a second later, answering Cancel.
    world().clock().SetLocal(theme.edate.ticks + engine::kTicksPerSecond / 2);
    // The clock was set half a second past the end, so nobody taps here: the popup itself has to
    // notice the time and answer.
    ASSERT_TRUE(world().RunUntil([&] { return gone; }, 200));
    EXPECT_EQ(closed.msg, UIPopupMsg::Cancel);
}

TEST_F(LobbyGift, TheEventNoticeButtonChangesTheThemeAndTheBackKeyDoesNot) {
    ExportCookTheme theme;
    theme.theme_id = 2000;
    theme.type = ThemeType::Event;
    theme.edate.ticks = AppManager::Now() + 10 * engine::kTicksPerDay;
    UIPopupBase* popup = PopupOpeners::Lucky().OpenEventNotice(theme);
    ASSERT_NE(popup, nullptr);
    popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    OpenedFully(world(), popup);
    EXPECT_EQ(LabelText(popup, "ui_bg/timeLabel"), "D-10");
    world().Back();
    ASSERT_TRUE(world().RunUntil([] { return !UIPopupBase::GetPopupTagName(UIPopupEvent::kTag); }, 120));
    // The extra frames give a theme change wrongly started by the back key time to show before the
    // theme is checked.
    world().RunFrames(30);
    EXPECT_EQ(app().ThemeID(), 0);

    popup = PopupOpeners::Lucky().OpenEventNotice(theme);
    ASSERT_NE(popup, nullptr);
    popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    OpenedFully(world(), popup);
    StageManager* stage = test::GameLaunch::Stage();
    // The same notice again, now through its button, so the way it is closed is the only
    // difference from the first half.
    ASSERT_TRUE(world().Tap(popup->gameObject().Path() + "/ui_bg/btn_go"));
    EXPECT_FALSE(stage->CanStart()) << "no start while the tower changes";
    // Both conditions are needed: the theme number alone could change while the stage still
    // refuses the start tap.
    ASSERT_TRUE(world().RunUntil([&] { return app().ThemeID() == 2000 && stage->CanStart(); }, 1500))
        << "the tower changes to the theme and hands the start tap back";
}

}  // namespace
