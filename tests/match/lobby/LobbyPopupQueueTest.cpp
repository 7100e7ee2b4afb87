#include "match/lobby/LobbyPopupQueue.h"
#include "platform/AddressOpener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakePopupOpeners.h"
#include "TestWorld.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseMessageManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/lobby/LobbyWiring.h"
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

// The game's own rules for the first tutorial and the daily reward; every other step as the table says.
struct StartRuleFacts : TableFacts {
    bool FirstOpen() override { return LobbyFacts::FirstOpen(); }
    bool DailyRewardDue() override { return LobbyFacts::DailyRewardDue(); }
};

struct ClearedMenuTower : IMatchTower {
    bool Exists() const override { return true; }
    int CurrentClearMenuId() const override { return menu; }
    bool IsUserMenuBuyCheck() override { return buyable; }
    int menu = 0;
    bool buyable = false;
};

struct RibbonTower : ITutorialRibbonTower {
    bool RibbonPlateOpen() const override { return open; }
    int RibbonLevel() const override { return level; }
    bool open = false;
    int level = 0;
};

class LobbyPopupQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Settings::Load(std::string(VT_ASSETS_DIR) + "/settings.json");
        app = AppManager::Instance();
        app->UserPlay()->tutorialIndex = 1;
        app->SetFirstCallLobby(false);
        platform::AddressOpener::SetCurrent(opener);
        queue = std::make_shared<LobbyPopupQueue>(facts, [this](std::string_view tag) { return Push(tag); });
    }
    void TearDown() override {
        UIPopupBase::Clear();
        platform::AddressOpener::SetCurrent(nullptr);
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
        AnswerUntil([stage] { return stage->CanStart(); });
    }
    void AnswerUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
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

    int Count(const std::string& tag) const {
        return static_cast<int>(std::count(queue->Opened().begin(), queue->Opened().end(), tag));
    }

    test::TestWorld world;
    AppManager* app = nullptr;
    std::shared_ptr<TableFacts> facts = std::make_shared<TableFacts>();
    std::shared_ptr<ClearedMenuTower> tower = std::make_shared<ClearedMenuTower>();
    std::shared_ptr<platform::FakeAddressOpener> opener = std::make_shared<platform::FakeAddressOpener>();
    std::shared_ptr<LobbyPopupQueue> queue;
    std::set<std::string> missing, vanish;
    std::map<std::string, int> replies;
    // The popups of the rooms above come from their openers, made here as the tower's are by tag.
    test::FakePopupOpeners openers{[this](std::string_view tag) { return Push(tag); }};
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

// A push gift whose popup is closed some other way than its reward button does not hold the lobby, and the gift,
// paid as its popup opened, stays paid once.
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
    EXPECT_EQ(app->UserItem()->star, stars + 5);
    EXPECT_FALSE(push->PendingGift() && push->PendingGift()->_canReward()) << "nothing left to pay again";
    EXPECT_FALSE(push->_isProcEnd());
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

// A player still in the first tutorial (index 0 or below) may start at once, before any popup, and never sees the
// daily reward; a later player waits for the queue, which shows the reward when it is due.
TEST_F(LobbyPopupQueueTest, TheFirstTutorialStartsAtOnceAndSkipsTheDailyReward) {
    struct Case {
        int tutorialIndex;
        bool firstOpen;
    };
    for (auto [index, firstOpen] : std::initializer_list<Case>{{0, true}, {-1, true}, {1, false}, {2, false}}) {
        app->UserPlay()->tutorialIndex = index;
        app->UserPlay()->dailyRewardTime = 0;
        queue = std::make_shared<LobbyPopupQueue>(std::make_shared<StartRuleFacts>(),
                                                  [this](std::string_view tag) { return Push(tag); });
        StageManager* stage = MakeStage();
        ASSERT_TRUE(world.RunUntil([&] { return queue->Running(); }, 500)) << index;
        EXPECT_EQ(stage->CanStart(), firstOpen) << index << ": the start tap as the queue begins";
        AnswerUntil([&] { return !queue->Running() && stage->CanStart(); });
        EXPECT_EQ(Count("ui_popup_daily"), firstOpen ? 0 : 1) << index;
        engine::GameObject::Destroy(&stage->gameObject());
        world.RunFrames(1);
    }
}

// The card shop offers the deck the bottom bar found at most once every CardShopOpen + 1 passes (3 unless the
// remote configuration says), and only on a pass that has a deck to sell; the passes without one still count.
TEST_F(LobbyPopupQueueTest, TheCardShopOpensOnceEveryFourPassesThatHaveADeck) {
    StageManager* stage = MakeStage();
    AnswerUntilStart(stage);
    ASSERT_EQ(Count("ui_popup_shop"), 0);
    queue->_cardShopOpenCount = 0;
    struct Pass {
        int deck;
        bool shop;
    };
    int pass = 0;
    for (auto [deck, shop] : std::initializer_list<Pass>{{5, false},
                                                         {5, false},
                                                         {5, false},
                                                         {5, true},
                                                         {5, false},
                                                         {-1, false},
                                                         {-1, false},
                                                         {-1, false},
                                                         {-1, false},
                                                         {7, true},
                                                         {7, false}}) {
        ++pass;
        const int before = Count("ui_popup_shop");
        stage->SetCanStart(false);
        stage->_canPurchaseCardIndex = deck;
        queue->CheckDailyReward(*stage);
        AnswerUntil([&] { return !queue->Running() && stage->CanStart(); });
        EXPECT_TRUE(stage->CanStart()) << "pass " << pass;
        EXPECT_EQ(Count("ui_popup_shop") - before, shop ? 1 : 0) << "pass " << pass;
        EXPECT_EQ(stage->_canPurchaseCardIndex, -1) << "pass " << pass << ": each pass takes the deck it offers";
    }
}

// With a menu to buy by the card-shop step, the queue ends there and the menu purchase takes over: no mailbox, welcome
// deck, weekend prizes or super sale, and no start tap, until a later pass runs to the end.
TEST_F(LobbyPopupQueueTest, AMenuToBuyStopsTheQueueUntilALaterPass) {
    facts->due = {"guestbook", "mail", "welcome", "weekend", "supersale"};
    StageManager* stage = MakeStage();
    // The menu comes within reach while the queue runs (a reward of an earlier step, say).
    ASSERT_TRUE(world.RunUntil([&] { return queue->Running(); }, 500));
    tower->buyable = true;
    AnswerUntil([&] { return stage->GetGameStatus() == GAME_STATUS::MENU_PURCHASE && !queue->Running(); });
    world.RunFrames(20);
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::MENU_PURCHASE);
    EXPECT_EQ(queue->Opened(), (std::vector<std::string>{"ui_popup_guestbook"}));
    EXPECT_FALSE(stage->CanStart());
    EXPECT_TRUE(stage->_ceheckDailyReward) << "coin changes start no second menu check meanwhile";

    tower->buyable = false;
    stage->SetGameStatus(GAME_STATUS::LOBBY);
    AnswerUntilStart(stage);
    EXPECT_TRUE(stage->CanStart());
    EXPECT_FALSE(stage->_ceheckDailyReward);
    EXPECT_EQ(queue->Opened(),
              (std::vector<std::string>{"ui_popup_guestbook", "ui_popup_guestbook", "ui_popup_pushmessage",
                                        "ui_popup_welcome", "ui_popup_weekendevent", "ui_popup_supersale"}));
}

// Each step opens its popup through the opener of its room with what the popup shows: the missions on their daily
// tab, the deck on offer, the mailbox's bundle, the package on sale, the theme introduced.
TEST_F(LobbyPopupQueueTest, EachStepOpensItsPopupThroughItsRoomsOpenerWithWhatItShows) {
    struct ThemeFacts : TableFacts {
        const ExportCookTheme* theme = nullptr;
        const ExportCookTheme* ThemeIntroDue() override { return std::exchange(theme, nullptr); }
    };
    auto themed = std::make_shared<ThemeFacts>();
    queue = std::make_shared<LobbyPopupQueue>(themed, [this](std::string_view tag) { return Push(tag); });
    StageManager* stage = MakeStage();
    AnswerUntilStart(stage);
    openers.Clear();

    ExportCookTheme theme;
    theme.theme_id = 2000;
    themed->theme = &theme;
    themed->due = {"daily",   "mission", "review", "attendance", "mail",    "welcome",
                   "weekend", "thanks",  "spin",   "supersale",  "seasonal"};
    tower->menu = 12;
    stage->SetCanStart(false);
    stage->_canPurchaseCardIndex = 5;
    queue->_cardShopOpenCount = 10;
    queue->CheckDailyReward(*stage);
    AnswerUntil([&] { return !queue->Running() && stage->CanStart(); });
    EXPECT_EQ(openers.Calls(),
              (std::vector<std::string>{"OpenDailyReward", "OpenMission DAILY", "OpenReview", "OpenAttendance",
                                        "CanPurchaseCardOpden 5", "OpenGift", "OpenWelcome", "OpenWeekendEvent",
                                        "OpenUpdateThanks", "OpenLuckySpin", "OpenSuperSale 1", "OpenChristmasSale",
                                        "OpenEventNotice 2000"}));
    ASSERT_EQ(openers.Gifts().size(), 1u);
    EXPECT_EQ(openers.Gifts()[0]._star, 7) << "the mailbox's bundle";
}

// Every step whose room is not in the build answers at once: the queue logs it and goes on to the start tap.
TEST_F(LobbyPopupQueueTest, StepsWhosePopupsAreNotInTheBuildHoldNothing) {
    PopupOpeners::Reset();
    facts->due = {"daily", "mission", "attendance", "weekend", "thanks", "spin", "supersale", "seasonal"};
    StageManager* stage = MakeStage();
    AnswerUntilStart(stage);
    EXPECT_TRUE(stage->CanStart());
    EXPECT_EQ(queue->Opened(),
              (std::vector<std::string>{"!ui_popup_daily", "!ui_popup_mission", "!ui_popup_attendance",
                                        "!ui_popup_weekendevent", "!ui_popup_thankyou_update", "!ui_popup_luckyspin",
                                        "!ui_popup_supersale", "!ui_popup_christmassale"}));
}

// A push gift shows in the gift popup of the missions room, as the lobby room registers it at start-up; its reward
// button grants it.
TEST_F(LobbyPopupQueueTest, APushGiftOpensTheGiftPopupWithItsBundle) {
    const auto saved = FirebaseMessageManager::hooks.openGiftPopup;
    FirebaseMessageManager::hooks.openGiftPopup = nullptr;
    RegisterLobbyComponents();
    FirebaseMessageManager* push = FirebaseMessageManager::Instance();
    ASSERT_NE(push, nullptr);
    push->OnMessageReceived(platform::PushMessage{{{"star", "5"}}});
    replies["ui_popup_pushmessage"] = FirebaseMessageManager::kGrantParameter;
    const int stars = app->UserItem()->star;
    StageManager* stage = MakeStage();
    AnswerUntilStart(stage);
    FirebaseMessageManager::hooks.openGiftPopup = saved;
    EXPECT_EQ(openers.Calls(), std::vector<std::string>{"OpenGift"});
    ASSERT_EQ(openers.Gifts().size(), 1u);
    EXPECT_EQ(openers.Gifts()[0]._star, 5);
    EXPECT_EQ(app->UserItem()->star, stars + 5);
    EXPECT_FALSE(push->PendingGift() && push->PendingGift()->_canReward()) << "granted once";
}

}  // namespace
