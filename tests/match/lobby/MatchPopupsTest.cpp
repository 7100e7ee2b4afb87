/*
 * Runs the tutorial popup and the coin-doubling popup inside a launched lobby and checks what they
 * show, pay and report. A test pushes a popup by its tag, casts the result to the concrete type,
 * calls Init and lets the world run some frames before it measures or taps. Where closing matters,
 * the test installs its own onPopupMessage handler, which pops the popup and, in the doubling
 * tests, also stores the reply. The popup stack and the tables outlive a single case, so the loops
 * clear the stack and rewrite their rows before the next case.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "Screenshot.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/lobby/FirstLobbyFixture.h"
#include "match/lobby/popups/UIPopupResultDoublecoin.h"
#include "match/lobby/popups/UIPopupTutorial.h"
#include "platform/Advertising.h"
#include "platform/Attribution.h"
#include "platform/Reachability.h"
#include "services/AdsManager.h"

namespace {

// Adds the table data to the launched lobby and starts each test with an empty popup stack; app
// and world come from the base fixture.
class MatchPopupsTest : public test::FirstLobbyFixture {
protected:
    void SetUp() override {
        FirstLobbyFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below would go on with a lobby that never came up.
        if (HasFatalFailure()) return;
        UIPopupBase::Clear();
        data = DataManager::Existing();
        ASSERT_TRUE(app && data);
    }

    DataManager* data = nullptr;
};

// The row has eight dots, a category may have more pages: every page still shows, the dots stop at the eighth,
// and the button after the last page closes the popup.
TEST_F(MatchPopupsTest, TheHowToPopupPagesPastItsEightDots) {
    struct Case {
        int pages;
        int dots;
        float firstX;
    };
    // The dots stand 30 apart and centred on 0, so the first is at -(dots - 1) * 15: five dots
    // give -60, four give -45. Eleven pages are capped at eight dots, which gives -105. With no
    // pages there is no first dot to place, so its x is not checked.
    for (auto [pages, dots, firstX] : std::initializer_list<Case>{{5, 5, -60}, {4, 4, -45}, {11, 8, -105}, {0, 0, 0}}) {
        // Category 7 is overwritten in the loaded table itself, and assign drops the rows of the
        // previous case. The row ids count from 0, while CurrentId below counts pages from 1.
        auto& rows = data->exportHowtoDic[7];
        rows.assign(pages, ExportHowto{});
        for (int i = 0; i < pages; ++i) rows[i].category = 7, rows[i].id = i;
        auto* popup = dynamic_cast<UIPopupTutorial*>(UIPopupBase::Push(UIPopupTutorial::kTag));
        ASSERT_NE(popup, nullptr);
        popup->Init(7);
        for (int i = 0; i < UIPopupTutorial::kDotCount; ++i)
            EXPECT_EQ(popup->DotShown(i), i < dots) << pages << " " << i;
        if (dots > 0) EXPECT_FLOAT_EQ(popup->DotX(0), firstX) << pages;
        world.RunFrames(30);
        bool closed = false;
        // The handler holds a reference to this round's local flag, so the popup must be gone
        // before the round ends.
        popup->onPopupMessage = [&closed](UIPopupBase* p) {
            closed = true;
            UIPopupBase::Pop(p);
        };
        // Eleven pages need ten clicks to reach the last one. With no pages the loop does nothing,
        // CurrentId stays 0, and the single click after it must already close the popup.
        for (int click = 1; click < pages; ++click) popup->OnClickNextBtn();
        EXPECT_EQ(popup->CurrentId(), pages) << "every page shown";
        // On the last page every visible dot has the same colour, also with eleven pages, where
        // the pages past the eighth have no dot of their own.
        for (int i = 0; i < dots; ++i) EXPECT_EQ(popup->DotColor(i), UIPopupTutorial::_countColor[0]) << pages;
        popup->OnClickNextBtn();
        world.RunFrames(30);
        EXPECT_TRUE(closed) << pages;
        UIPopupBase::Clear();
    }
}

// Where a widget's top and bottom edges lie in the popup's frame ("Bg").
struct Edges {
    float top, bottom;
};
// Adds the widget's rectangle to its local y, so results compare only between objects with the
// same parent. A missing object gets two equal edges: its height reads as 0, and only a check of
// its top edge reveals it.
Edges EdgesOf(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    if (!object) return {-9999, -9999};
    const auto* widget = object->GetComponent<engine::UIWidget>();
    const engine::Rect rect = widget->localRect();
    const float y = object->transform().localPosition().y;
    return {y + rect.y + rect.height, y + rect.y};
}

// Picture 1 hangs from 308, picture 2 under it (from 318 without picture 1), the text from picture 2's bottom:
// 24 higher when picture 2 is empty, 17 lower under a picture.
TEST_F(MatchPopupsTest, TheHowToPageHangsPicturesAndTextFromTheirTopEdges) {
    struct Case {
        const char* texture1;
        const char* texture2;
        float top2, height2, textTop;
    };
    const std::string bg = "UI Root/ui_popup_base/ui_popup_tutorial/Bg/";
    // The pictures are 460 high.
    for (const Case& c : std::initializer_list<Case>{{"", "", 318, 0, 342},
                                                     {"howto_0_1", "", -152, 0, -128},
                                                     {"", "howto_1_1", 318, 460, -159},
                                                     {"howto_0_1", "howto_1_2", -152, 460, -629}}) {
        auto& rows = data->exportHowtoDic[7];
        rows.assign(1, ExportHowto{});
        rows[0].category = 7;
        rows[0].texture1 = c.texture1;
        rows[0].texture2 = c.texture2;
        auto* popup = dynamic_cast<UIPopupTutorial*>(UIPopupBase::Push(UIPopupTutorial::kTag));
        ASSERT_NE(popup, nullptr);
        popup->Init(7);
        world.RunFrames(2);
        const std::string name = std::string(c.texture1) + "|" + c.texture2;
        const Edges first = EdgesOf(bg + "Texture1"), second = EdgesOf(bg + "Texture2"), text = EdgesOf(bg + "Desc");
        // Tests the first character, so an empty name means no picture. In that case only the
        // height of the first widget matters, since nothing hangs from it.
        if (*c.texture1) {
            EXPECT_FLOAT_EQ(first.top, 308) << name;
            EXPECT_FLOAT_EQ(first.top - first.bottom, 460) << name << ": the picture at its own size";
        } else {
            EXPECT_FLOAT_EQ(first.top - first.bottom, 0) << name;
        }
        EXPECT_FLOAT_EQ(second.top, c.top2) << name;
        EXPECT_FLOAT_EQ(second.top - second.bottom, c.height2) << name;
        EXPECT_FLOAT_EQ(text.top, c.textTop) << name;
        UIPopupBase::Clear();
        world.RunFrames(2);
    }
}

// The rules of the match as a player pages through them with the next button, and the ribbon challenge's.
TEST_F(MatchPopupsTest, HowToPagesScreenshots) {
    for (int category : {0, 1}) {
        auto* popup = dynamic_cast<UIPopupTutorial*>(UIPopupBase::Push(UIPopupTutorial::kTag));
        ASSERT_NE(popup, nullptr);
        popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
        popup->Init(category);
        world.RunFrames(30);
        // These categories are not overwritten, so the counts of 6 and 3 come from the loaded
        // table and change with its rows.
        const int pages = popup->WholeCount();
        EXPECT_EQ(pages, category == 0 ? 6 : 3);
        engine::Transform* next = popup->NextBtn();
        ASSERT_NE(next, nullptr);
        // The path is copied before the loop because the last tap closes the popup, after which
        // the button must not be used any more.
        const std::string nextPath = next->gameObject().Path();
        for (int page = 1; page <= pages; ++page) {
            auto* picture = engine::GameObject::Find("UI Root/ui_popup_base/ui_popup_tutorial/Bg/Texture1")
                                ->GetComponent<engine::UITexture>();
            EXPECT_NE(picture->mainTexture(), nullptr) << category << " page " << page << ": its picture is there";
            // The picture is written before the tap, since the tap turns the page and on the last
            // page removes the popup.
            test::WriteScreenshot(world, category == 0 ? "howto_page" + std::to_string(page) + ".png"
                                                       : "howto_ribbon_page" + std::to_string(page) + ".png");
            ASSERT_TRUE(world.Tap(nextPath));
            world.RunFrames(5);
        }
        // Looks the popup up by tag instead of using the pointer, which may no longer be valid
        // once the popup is popped.
        EXPECT_EQ(UIPopupBase::GetPopupTagName(UIPopupTutorial::kTag), nullptr) << "the last page's button closes it";
        UIPopupBase::Clear();
        world.RunFrames(2);
    }
}

TEST_F(MatchPopupsTest, DoublingForBlueStarsPaysTheExactPriceOrNamesTheShortage) {
    auto* popup = dynamic_cast<UIPopupResultDoublecoin*>(UIPopupBase::Push(UIPopupResultDoublecoin::kTag));
    ASSERT_NE(popup, nullptr);
    popup->Init(420);
    world.RunFrames(30);
    const int price = popup->Price();
    EXPECT_EQ(price, FirebaseDatabaseManager::Existing()->_blueStarCost);
    // Three stars short of the price, so the message that opens over the popup must contain the
    // digit 3.
    app->UserItem()->_blueStar = price - 3;
    popup->OnClickBlueStar();
    world.RunFrames(30);
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, popup) << "the shortage message";
    ASSERT_TRUE(box->PopupText());
    EXPECT_NE(box->PopupText()->find('3'), std::string::npos) << *box->PopupText();
    // The message has to go first, so that the doubling popup is on top again for the second
    // attempt.
    UIPopupBase::Pop(box);

    int reply = -1;
    popup->onPopupMessage = [&reply](UIPopupBase* p) {
        reply = p->popupParam.param;
        UIPopupBase::Pop(p);
    };
    // With exactly the price in hand, a balance of 0 afterwards shows that the full price was
    // taken and that an equal balance is enough.
    app->UserItem()->_blueStar = price;
    popup->OnClickBlueStar();
    world.RunFrames(30);
    EXPECT_EQ(reply, UIPopupResultDoublecoin::kDoubled);
    EXPECT_EQ(app->UserItem()->_blueStar, 0);
}

// A video watched to its reward doubles and tells the attribution service of the doubling; one closed early pays
// nothing and leaves the popup open for another try.
TEST_F(MatchPopupsTest, DoublingByAVideoWatchedToItsEndIsReportedOnce) {
    auto ads = std::make_shared<platform::FakeAdvertising>();
    ads->rewardedReady = true;
    platform::Advertising::SetCurrent(ads);
    auto online = std::make_shared<platform::FakeReachability>();
    platform::Reachability::SetCurrent(online);
    auto attribution = std::make_shared<platform::FakeAttribution>();
    platform::Attribution::SetCurrent(attribution);
    // Names an event by its number in digits, so the name checked at the end depends on the enum
    // value alone and not on a table of names.
    AppServices::SetAttributionEventNames([](APPSFLYER_EVENT e) { return std::to_string(int(e)); });

    auto* popup = dynamic_cast<UIPopupResultDoublecoin*>(UIPopupBase::Push(UIPopupResultDoublecoin::kTag));
    ASSERT_NE(popup, nullptr);
    popup->Init(420);
    int reply = -1;
    popup->onPopupMessage = [&reply](UIPopupBase* p) {
        reply = p->popupParam.param;
        UIPopupBase::Pop(p);
    };
    world.RunFrames(30);
    const std::string button = popup->gameObject().Path() + "/btn_group/btn_ads";
    int shows = 0;
    // The order matters: closing early leaves the popup open for the second tap, while the watched
    // video closes it.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        ads->rewardedWatched = watched;
        ASSERT_TRUE(world.Tap(button));
        // The video plays under the busy indicator; its flow has ended once the show was made and neither is up.
        ++shows;
        ASSERT_TRUE(world.RunUntil(
            [&] {
                // Only the watched round can wait for a reply, because after an early close none
                // is due. The show count rises by one per round, so a show left from the first
                // round cannot satisfy the second.
                return ads->rewardedShows == shows && !AppServices::Popups().IsProgressOpen() &&
                       (!watched || reply != -1);
            },
            600))
            << ads->rewardedShows << " shows, showing " << AdsManager::Instance()->_isAdShow << ", busy "
            << AppServices::Popups().IsProgressOpen() << ", top "
            << (UIPopupBase::CurrentPopup() ? UIPopupBase::CurrentPopup()->PopupTag() : "none");
        // Gives a reward that was wrongly paid after an early close time to arrive before the
        // reply is checked.
        world.RunFrames(30);
        EXPECT_EQ(reply, watched ? UIPopupResultDoublecoin::kDoubled : -1);
        EXPECT_EQ(attribution->sent.size(), watched ? 1u : 0u);
    }
    EXPECT_EQ(ads->rewardedShows, 2);
    // Counted over both rounds: two shows, but a single report.
    ASSERT_EQ(attribution->sent.size(), 1u);
    EXPECT_EQ(attribution->sent[0].name, "163");
}

}  // namespace
