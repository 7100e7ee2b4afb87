#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "engine/Log.h"
#include "framework/popups/UIPopupBase.h"
#include "match/lobby/UIPopupResultDoublecoin.h"
#include "match/lobby/UIPopupTutorial.h"
#include "platform/Advertising.h"
#include "platform/Attribution.h"
#include "platform/Reachability.h"

namespace {

class MatchPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLobby());
        world.RunFrames(200);
        UIPopupBase::Clear();
        app = AppManager::Existing();
        data = DataManager::Existing();
        ASSERT_TRUE(app && data);
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    test::GameLaunch game;
    test::TestWorld& world = game.world();
    AppManager* app = nullptr;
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
    for (auto [pages, dots, firstX] : std::initializer_list<Case>{{5, 5, -60}, {4, 4, -45}, {11, 8, -105}, {0, 0, 0}}) {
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
        popup->onPopupMessage = [&closed](UIPopupBase* p) {
            closed = true;
            UIPopupBase::Pop(p);
        };
        for (int click = 1; click < pages; ++click) popup->OnClickNextBtn();
        EXPECT_EQ(popup->CurrentId(), pages) << "every page shown";
        for (int i = 0; i < dots; ++i) EXPECT_EQ(popup->DotColor(i), UIPopupTutorial::_countColor[0]) << pages;
        popup->OnClickNextBtn();
        world.RunFrames(30);
        EXPECT_TRUE(closed) << pages;
        UIPopupBase::Clear();
    }
}

TEST_F(MatchPopupsTest, DoublingForBlueStarsPaysTheExactPriceOrNamesTheShortage) {
    auto* popup = dynamic_cast<UIPopupResultDoublecoin*>(UIPopupBase::Push(UIPopupResultDoublecoin::kTag));
    ASSERT_NE(popup, nullptr);
    popup->Init(420);
    world.RunFrames(30);
    const int price = popup->Price();
    EXPECT_EQ(price, FirebaseDatabaseManager::Existing()->_blueStarCost);
    app->UserItem()->_blueStar = price - 3;
    popup->OnClickBlueStar();
    world.RunFrames(30);
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, popup) << "the shortage message";
    ASSERT_TRUE(box->PopupText());
    EXPECT_NE(box->PopupText()->find('3'), std::string::npos) << *box->PopupText();
    UIPopupBase::Pop(box);

    int reply = -1;
    popup->onPopupMessage = [&reply](UIPopupBase* p) {
        reply = p->popupParam.param;
        UIPopupBase::Pop(p);
    };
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
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        ads->rewardedWatched = watched;
        ASSERT_TRUE(world.Tap(button));
        world.RunFrames(30);
        EXPECT_EQ(reply, watched ? UIPopupResultDoublecoin::kDoubled : -1);
        EXPECT_EQ(attribution->sent.size(), watched ? 1u : 0u);
    }
    EXPECT_EQ(ads->rewardedShows, 2);
    ASSERT_EQ(attribution->sent.size(), 1u);
    EXPECT_EQ(attribution->sent[0].name, "163");
}

}  // namespace
