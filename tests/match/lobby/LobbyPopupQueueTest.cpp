#include "match/lobby/LobbyPopupQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseMessageManager.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/tutorial/TutorialManager.h"
#include "platform/PushMessaging.h"

namespace {

// Every step due or not as the test says.
struct TableFacts : LobbyFacts {
    std::set<std::string> due;
    bool Is(const char* step) const { return due.count(step) > 0; }
    bool FirstOpen() override { return false; }
    bool DailyRewardDue() override { return Is("daily"); }
    bool DailyMissionDue() override { return Is("mission"); }
    bool AttendanceDue() override { return Is("attendance"); }
    bool GuestBookDue() override { return Is("guestbook"); }
    bool WelcomeDeckDue() override { return Is("welcome"); }
    bool WeekendRewardDue() override { return Is("weekend"); }
    bool UpdateThanksDue() override { return Is("thanks"); }
    void MarkUpdateThanksShown() override {}
    bool ResManagerFirstShow() override { return Is("manager"); }
    bool LuckySpinFirstShow() override { return Is("spin"); }
    int NewEventPackage() override { return Is("supersale") ? 1 : 0; }
    bool SeasonalSaleDue() override { return Is("seasonal"); }
    const ExportCookTheme* ThemeIntroDue() override { return nullptr; }
    std::optional<CRecieveItem> MailBoxItem() override {
        if (!Is("mail")) return std::nullopt;
        CRecieveItem item;
        item.SetStar(7);
        return item;
    }
    bool ResultShownSinceStart() override { return false; }
    bool ReviewAllowed() override { return Is("review"); }
};

struct ClearedMenuTower : IMatchTower {
    bool Exists() const override { return true; }
    int CurrentClearMenuId() const override { return menu; }
    int menu = 0;
};

struct RibbonTower : ITutorialRibbonTower {
    bool RibbonPlateOpen() const override { return open; }
    int RibbonLevel() const override { return level; }
    bool open = false;
    int level = 0;
};

struct FakeOpener : AddressOpener {
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return canOpen;
    }
    bool canOpen = false;
    std::vector<std::string> opened;
};

class LobbyPopupQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        app = AppManager::Instance();
        app->UserPlay()->tutorialIndex = 1;
        app->SetFirstCallLobby(false);
        AddressOpener::SetCurrent(opener);
        queue = std::make_shared<LobbyPopupQueue>(facts, [this](std::string_view tag) { return Push(tag); });
    }
    void TearDown() override {
        UIPopupBase::Clear();
        AddressOpener::SetCurrent(nullptr);
        engine::Log::SetQuiet(false);
    }

    // A bare popup for every tag but the missing ones, as if its template were shipped.
    UIPopupBase* Push(std::string_view tag) {
        if (missing.count(std::string(tag))) return nullptr;
        engine::GameObject* object = engine::GameObject::Create(std::string(tag));
        UIPopupBase* popup = object->AddComponent<UIPopupBase>();
        popup->popupTween = UIPopupTween::None;
        popup->popupTagName = std::string(tag);
        return UIPopupBase::Push(object);
    }

    StageManager* MakeStage() {
        engine::GameObject* object = engine::GameObject::Create(std::string(StageManager::kObjectName));
        StageManager* s = object->AddComponent<StageManager>();
        s->SetCardManager(CardManager::Instance());
        s->Neighbours().lobbyQueue = queue;
        s->Neighbours().tower = tower;
        return s;
    }

    // Answers each popup the queue opens with the reply the test gives its tag (Custom 2 by default), or takes it
    // off the stack without any reply; stops when the start tap is enabled.
    void AnswerUntilStart(StageManager* stage) {
        for (int frame = 0; frame < 2000 && !stage->CanStart(); ++frame) {
            world.RunFrames(1);
            UIPopupBase* top = UIPopupBase::CurrentPopup();
            if (!top || top->IsPopupTweening()) continue;
            const std::string tag = top->PopupTag();
            if (vanish.count(tag)) {
                UIPopupBase::Pop(top);
            } else {
                top->OnMessageParam(UIPopupMsg::Custom, replies.count(tag) ? replies[tag] : 2);
            }
        }
    }

    test::TestWorld world;
    AppManager* app = nullptr;
    std::shared_ptr<TableFacts> facts = std::make_shared<TableFacts>();
    std::shared_ptr<ClearedMenuTower> tower = std::make_shared<ClearedMenuTower>();
    std::shared_ptr<FakeOpener> opener = std::make_shared<FakeOpener>();
    std::shared_ptr<LobbyPopupQueue> queue;
    std::set<std::string> missing, vanish;
    std::map<std::string, int> replies;
};

// The due steps open one after another in the queue's fixed order, whatever order the table lists them in; a step
// whose popup cannot open, or whose popup leaves without a reply, is done, and the start tap comes at the end.
TEST_F(LobbyPopupQueueTest, DuePopupsOpenInOrderAndNoStepWaitsForEver) {
    struct Case {
        std::vector<const char*> due;
        std::vector<std::string> missing;
        std::vector<std::string> vanish;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases{
        {{}, {}, {}, {}},
        {{"spin", "daily", "mission"}, {}, {}, {"ui_popup_daily", "ui_popup_mission", "ui_popup_luckyspin"}},
        {{"daily", "mission", "attendance"},
         {"ui_popup_mission"},
         {},
         {"ui_popup_daily", "!ui_popup_mission", "ui_popup_attendance"}},
        {{"seasonal", "weekend", "guestbook", "thanks", "manager", "supersale", "welcome"},
         {"ui_popup_welcome", "ui_popup_resmanager"},
         {},
         {"ui_popup_guestbook", "!ui_popup_welcome", "ui_popup_weekendevent", "ui_popup_thankyou_update",
          "!ui_popup_resmanager", "ui_popup_supersale", "ui_popup_christmassale"}},
        {{"daily", "mission", "spin"},
         {},
         {"ui_popup_daily", "ui_popup_mission"},
         {"ui_popup_daily", "ui_popup_mission", "ui_popup_luckyspin"}},
    };
    for (const Case& c : cases) {
        facts->due = {c.due.begin(), c.due.end()};
        missing = {c.missing.begin(), c.missing.end()};
        vanish = {c.vanish.begin(), c.vanish.end()};
        queue = std::make_shared<LobbyPopupQueue>(facts, [this](std::string_view tag) { return Push(tag); });
        StageManager* stage = MakeStage();
        AnswerUntilStart(stage);
        const std::string what = c.due.empty() ? "nothing due" : c.due.front();
        EXPECT_TRUE(stage->CanStart()) << what;
        EXPECT_FALSE(stage->_ceheckDailyReward) << what;
        EXPECT_EQ(queue->Opened(), c.opened) << what;
        engine::GameObject::Destroy(&stage->gameObject());
        world.RunFrames(1);
    }
}

TEST_F(LobbyPopupQueueTest, AMailboxGiftIsGrantedAlsoWhenItsPopupCannotShow) {
    facts->due = {"mail"};
    missing = {"ui_popup_pushmessage"};
    const int stars = app->UserItem()->star;
    StageManager* stage = MakeStage();
    AnswerUntilStart(stage);
    EXPECT_EQ(app->UserItem()->star, stars + 7);
}

// A push gift whose popup is closed some other way than its reward button leaves the messaging manager busy; the
// lobby goes on once the popup is gone, and the gift waits for the next lobby.
TEST_F(LobbyPopupQueueTest, APushGiftClosedWithoutItsRewardDoesNotHoldTheLobby) {
    FirebaseMessageManager* push = FirebaseMessageManager::Instance();
    ASSERT_NE(push, nullptr);
    push->OnMessageReceived(platform::PushMessage{{{"star", "5"}}});
    const auto saved = FirebaseMessageManager::hooks.openGiftPopup;
    FirebaseMessageManager::hooks.openGiftPopup = [this](const CRecieveItem&, std::function<void(int, int)> onClose) {
        UIPopupBase* popup = Push("ui_popup_pushmessage");
        popup->onPopupMessage = [onClose](UIPopupBase* p) {
            const int msg = static_cast<int>(p->popupParam.msg), param = p->popupParam.param;
            UIPopupBase::Pop(p);
            onClose(msg, param);
        };
        return true;
    };
    replies["ui_popup_pushmessage"] = 0;  // not the reward button's reply
    const int stars = app->UserItem()->star;
    StageManager* stage = MakeStage();
    AnswerUntilStart(stage);
    FirebaseMessageManager::hooks.openGiftPopup = saved;
    EXPECT_TRUE(stage->CanStart());
    EXPECT_EQ(app->UserItem()->star, stars);
    EXPECT_TRUE(push->PendingGift()) << "the gift is still the player's";
    EXPECT_TRUE(push->_isProcEnd()) << "the case the lobby must not wait on";
}

// "Rate now" waits for the player to come back from the store page, but only when a store page opened.
TEST_F(LobbyPopupQueueTest, TheReviewStepWaitsForTheFocusOnlyWhenAStorePageOpened) {
    facts->due = {"review"};
    replies["ui_popup_review"] = 1;
    tower->menu = 12;

    opener->canOpen = false;
    StageManager* stage = MakeStage();
    stage->SetPause(true);
    AnswerUntilStart(stage);
    EXPECT_TRUE(stage->CanStart()) << "nothing to come back from";
    EXPECT_FALSE(stage->IsPause()) << "the review's close ends any pause left over";
    EXPECT_FALSE(stage->_isRevewPopupOn);
    EXPECT_EQ(opener->opened.size(), 1u);
    engine::GameObject::Destroy(&stage->gameObject());
    world.RunFrames(1);

    opener->canOpen = true;
    tower->menu = 13;
    queue = std::make_shared<LobbyPopupQueue>(facts, [this](std::string_view tag) { return Push(tag); });
    stage = MakeStage();
    AnswerUntilStart(stage);
    EXPECT_FALSE(stage->CanStart()) << "the player is on the store page";
    EXPECT_TRUE(stage->_isRevewPopupOn);
    world.LoseFocus();
    world.GainFocus();
    EXPECT_TRUE(world.RunUntil([&] { return stage->CanStart(); }, 200));
}

TEST(LobbyPopupQueue, DueStoreRewardsDifferByTable) {
    using R = LobbyPopupQueue::StoreReward;
    const std::vector<R> empty, a{{1, 5}, {2, 3}}, b{{2, 3}, {1, 5}}, c{{1, 5}, {2, 4}}, d{{1, 5}};
    struct Case {
        const std::vector<R>* a;
        const std::vector<R>* b;
        bool differ;
    };
    for (auto [x, y, differ] : std::initializer_list<Case>{{nullptr, &a, true},
                                                           {&a, nullptr, true},
                                                           {&empty, &empty, false},
                                                           {&a, &b, false},
                                                           {&a, &c, true},
                                                           {&a, &d, true}}) {
        EXPECT_EQ(LobbyPopupQueue::CheckCookStoreTotalReward(x, y), differ);
    }
}

// The update thanks stays due until its popup opens: a kill while an earlier popup still shows must not lose it.
TEST(LobbyPopupQueue, TheUpdateThanksStaysDueUntilItsPopupOpens) {
    test::TestWorld world;
    AppManager* app = AppManager::Instance();
    app->UserOption()->currentUpdateIndex = 0;
    LobbyFacts facts;
    EXPECT_TRUE(facts.UpdateThanksDue());
    EXPECT_TRUE(facts.UpdateThanksDue()) << "asking marks nothing";
    facts.MarkUpdateThanksShown();
    EXPECT_FALSE(facts.UpdateThanksDue());
    EXPECT_EQ(app->UserOption()->currentUpdateIndex, 1);
}

// A player who has already won a ribbon on the first restaurant needs no ribbon tour: the lobby moves the tutorial
// on past it. Before the plate opens nothing moves; with no ribbon yet the tour is due and the index waits for it.
TEST_F(LobbyPopupQueueTest, ARibbonAlreadyWonSkipsTheRibbonTour) {
    struct Case {
        bool open;
        int level;
        int index;
    };
    auto ribbon = std::make_shared<RibbonTower>();
    TutorialManager::SetRibbonTower(ribbon);
    for (auto [open, level, index] : std::initializer_list<Case>{{false, 2, 2}, {true, 0, 2}, {true, 1, 3}}) {
        ribbon->open = open;
        ribbon->level = level;
        app->UserPlay()->tutorialIndex = 2;
        queue = std::make_shared<LobbyPopupQueue>(facts, [this](std::string_view tag) { return Push(tag); });
        StageManager* stage = MakeStage();
        AnswerUntilStart(stage);
        EXPECT_TRUE(stage->CanStart()) << open << level;
        EXPECT_EQ(app->UserPlay()->tutorialIndex, index) << open << level;
        engine::GameObject::Destroy(&stage->gameObject());
        world.RunFrames(1);
    }
    TutorialManager::SetRibbonTower(nullptr);
}

}  // namespace
