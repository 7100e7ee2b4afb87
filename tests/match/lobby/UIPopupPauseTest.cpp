#include "match/lobby/popups/UIPopupPause.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "GameLaunch.h"
#include "TestWorld.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISprite.h"
#include "framework/popups/UIPopupBase.h"
#include "match/GameScenes.h"
#include "match/lobby/FirstLobbyFixture.h"
#include "match/lobby/popups/UIPopupWinsinarow.h"

namespace {

struct Reply {
    UIPopupMsg msg;
    int param;
    bool keep;
};

class UIPopupPauseTest : public test::FirstLobbyFixture {
protected:
    // The popups stand in the main scene, over its interface root and camera, as the match opens them.
    void SetUp() override {
        FirstLobbyFixture::SetUp();
        if (HasFatalFailure()) return;
        UIPopupBase::Clear();
        ASSERT_NE(FirebaseDatabaseManager::Instance(), nullptr);
    }
    void TearDown() override {
        UIPopupBase::Clear();
        FirstLobbyFixture::TearDown();
    }

    // Opens the pause popup as the match controller does and waits for its opening.
    UIPopupPause* Open() {
        reply.reset();
        auto* pause = dynamic_cast<UIPopupPause*>(UIPopupBase::Push(UIPopupPause::kTag));
        if (!pause) return nullptr;
        pause->onPopupMessage = [this](UIPopupBase* p) {
            reply = Reply{p->popupParam.msg, p->popupParam.param, p->popupParam.obj.has_value()};
            UIPopupBase::Pop(p);
        };
        // Taps during the opening animation are not taken.
        world.RunFrames(30);
        return pause;
    }
    // Every popup frame is named "ui_popup_base"; a path names the lowest one, so a stacked popup's frame is
    // given its own name first.
    std::string PathOf(UIPopupBase* popup, const std::string& child) {
        if (popup->popDepth > 1 && popup->popupRoot)
            popup->popupRoot->name = "frame_" + std::to_string(popup->popDepth);
        return popup->gameObject().Path() + "/" + child;
    }
    bool TapIn(UIPopupBase* popup, const std::string& child) {
        const bool tapped = world.Tap(PathOf(popup, child));
        world.RunFrames(30);
        return tapped;
    }
    UIPopupWinsinarow* Question() {
        return dynamic_cast<UIPopupWinsinarow*>(UIPopupBase::GetPopupTagName(UIPopupWinsinarow::kTag));
    }

    std::optional<Reply> reply;
};

// The three endings from the popup's own buttons, and the new-game reply its template carries.
TEST_F(UIPopupPauseTest, EachButtonRepliesAsTheTableSays) {
    struct Case {
        const char* button;
        int param;
    };
    app->UserPlay()->winningStreak = 0;
    for (auto [button, param] : std::initializer_list<Case>{
             {"Bg/btn_resume", 1}, {"Bg/btn_retry", 3}, {"Bg/btn_exit", 2}, {"Bg/btn_newgame", 4}}) {
        UIPopupPause* pause = Open();
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(TapIn(pause, button)) << button;
        ASSERT_TRUE(reply) << button;
        EXPECT_EQ(reply->msg, UIPopupMsg::Custom) << button;
        EXPECT_EQ(reply->param, param) << button;
        EXPECT_FALSE(reply->keep) << button;
        EXPECT_EQ(UIPopupBase::PopupCount(), 0) << button;
    }
    UIPopupPause* pause = Open();
    world.Back();
    world.RunFrames(20);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->param, 1) << "the back key resumes";
    (void)pause;
}

// Leaving with a running streak asks first: back returns to the pause popup, giving up resets the streak before
// the reply, paying keeps it and says so.
TEST_F(UIPopupPauseTest, LeavingWithAStreakAsksFirst) {
    const int price = FirebaseDatabaseManager::Existing()->GetWinsinarowKeepStarCount();
    app->UserPlay()->winningStreak = 3;
    UIPopupPause* pause = Open();
    ASSERT_TRUE(TapIn(pause, "Bg/btn_exit"));
    ASSERT_NE(Question(), nullptr);
    EXPECT_FALSE(pause->IsBannerShown()) << "the banner makes room for the question";
    ASSERT_TRUE(TapIn(Question(), "btn_close"));
    EXPECT_FALSE(reply) << "back returns to the pause popup";
    EXPECT_EQ(UIPopupBase::CurrentPopup(), pause);
    EXPECT_TRUE(pause->IsBannerShown());

    ASSERT_TRUE(TapIn(pause, "Bg/btn_exit"));
    ASSERT_TRUE(TapIn(Question(), "btn_group/btn_giveup"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->param, 2);
    EXPECT_FALSE(reply->keep);
    EXPECT_EQ(app->UserPlay()->winningStreak, 0) << "given up before the reply";

    app->UserPlay()->winningStreak = 3;
    app->UserItem()->star = price;
    pause = Open();
    ASSERT_TRUE(TapIn(pause, "Bg/btn_exit"));
    ASSERT_TRUE(TapIn(Question(), "btn_group/btn_star"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->param, 2);
    EXPECT_TRUE(reply->keep);
    EXPECT_EQ(app->UserPlay()->winningStreak, 3);
    EXPECT_EQ(app->UserItem()->star, 0);
}

TEST_F(UIPopupPauseTest, TooFewStarsToKeepTheStreakSayHowManyAreMissing) {
    const int price = FirebaseDatabaseManager::Existing()->GetWinsinarowKeepStarCount();
    ASSERT_GT(price, 2);
    app->UserPlay()->winningStreak = 3;
    app->UserItem()->star = price - 2;
    UIPopupPause* pause = Open();
    ASSERT_TRUE(TapIn(pause, "Bg/btn_exit"));
    ASSERT_TRUE(TapIn(Question(), "btn_group/btn_star"));
    EXPECT_FALSE(reply);
    UIPopupBase* box = UIPopupBase::CurrentPopup();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->PopupText());
    EXPECT_NE(box->PopupText()->find('2'), std::string::npos) << *box->PopupText();
    EXPECT_EQ(app->UserItem()->star, price - 2);
    EXPECT_EQ(app->UserPlay()->winningStreak, 3);
}

// Each switch is saved at once and repaints its button; the chosen layout button is the lit one.
TEST_F(UIPopupPauseTest, SwitchesAndLayoutRepaint) {
    app->UserOption()->bgm = true;
    app->UserOption()->card_pos = CardPos::Left;
    UIPopupPause* pause = Open();
    auto colour = [&](const char* child) {
        return pause->gameObject().transform().Find(child)->gameObject().GetComponent<engine::UISprite>()->color();
    };
    EXPECT_EQ(colour("Bg/Bgm"), UIPopupPause::_soundBtnColor[0]);
    ASSERT_TRUE(TapIn(pause, "Bg/Bgm"));
    EXPECT_FALSE(app->UserOption()->bgm);
    EXPECT_EQ(colour("Bg/Bgm"), UIPopupPause::_soundBtnColor[1]);
    EXPECT_EQ(colour("Bg/Bgm/Sprite"), UIPopupPause::_soundColor[1]);
    EXPECT_EQ(colour("Bg/CardPos/Left"), UIPopupPause::_soundBtnColor[0]);
    ASSERT_TRUE(TapIn(pause, "Bg/CardPos/Right"));
    EXPECT_EQ(app->UserOption()->card_pos, CardPos::Right);
    EXPECT_EQ(colour("Bg/CardPos/Right"), UIPopupPause::_soundBtnColor[0]);
    EXPECT_EQ(colour("Bg/CardPos/Left"), UIPopupPause::_soundBtnColor[1]);
    EXPECT_FALSE(reply) << "switches do not close the popup";
}

}  // namespace
