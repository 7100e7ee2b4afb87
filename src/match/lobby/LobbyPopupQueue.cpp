#include "match/lobby/LobbyPopupQueue.h"

#include "engine/system/PlayerPrefs.h"

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/remote/FirebaseMessageManager.h"
#include "data/tables/DataManager.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Time.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/LobbyGifts.h"
#include "match/tutorial/TutorialManager.h"
#include "platform/AddressOpener.h"

namespace {

constexpr int kReviewRateNow = 1;
constexpr int kReviewNever = 3;

int TutorialIndex() {
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    return play ? play->tutorialIndex : 0;
}
constexpr int kReviewFromMenu = 9;  // the offer starts after menu 9

bool OnStack(const UIPopupBase* popup) {
    if (!popup) return false;
    for (const UIPopupBase* open : UIPopupBase::listPopup())
        if (open == popup) return true;
    return false;
}

int ThemeId() {
    AppManager* app = AppManager::Existing();
    return app ? app->ThemeID() : 0;
}

}  // namespace

LobbyPopupQueue::LobbyPopupQueue() : LobbyPopupQueue(std::make_shared<LobbyFacts>()) {}

LobbyPopupQueue::LobbyPopupQueue(std::shared_ptr<LobbyFacts> facts, Pusher push)
    : _facts(facts ? std::move(facts) : std::make_shared<LobbyFacts>()), _push(std::move(push)) {
    if (!_push) _push = [](std::string_view tag) { return UIPopupBase::Push(tag, true); };
}

// ---- Opening and waiting ----

bool LobbyPopupQueue::Opening::Done() const {
    if (!answered || *answered) return true;
    return !OnStack(popup.Get());
}

LobbyPopupQueue::Opening LobbyPopupQueue::Open(std::string_view tag, std::function<void(UIPopupBase*)> onClose,
                                               bool keyBack) {
    return Adopt(tag, _push(tag), std::move(onClose), keyBack);
}

LobbyPopupQueue::Opening LobbyPopupQueue::Adopt(std::string_view tag, UIPopupBase* popup,
                                                std::function<void(UIPopupBase*)> onClose, bool keyBack) {
    Opening opening;
    if (!popup) {
        _opened.push_back("!" + std::string(tag));
        engine::Log::Info("lobby queue: no popup \"" + std::string(tag) + "\"; the step is done");
        return opening;
    }
    _opened.emplace_back(tag);
    popup->isKeyBackUsed = keyBack;
    auto answered = std::make_shared<bool>(false);
    popup->onPopupMessage = [answered, onClose](UIPopupBase* p) {
        *answered = true;
        if (onClose) onClose(p);
        UIPopupBase::Pop(p);
    };
    opening.popup = engine::Ref<UIPopupBase>(popup);
    opening.answered = answered;
    return opening;
}

engine::FrameTask LobbyPopupQueue::WaitAnswer(Opening opening) {
    while (!opening.Done()) co_await engine::NextFrame{};
}

engine::FrameTask LobbyPopupQueue::WaitPopups() {
    co_await engine::WaitUntil{[] { return UIPopupBase::PopupCount() == 0; }};
}

// Frame time summed from 0, the first frame counted at once.
engine::FrameTask LobbyPopupQueue::WaitSeconds(float seconds) {
    for (float sum = engine::Time::deltaTime(); sum < seconds; sum += engine::Time::deltaTime())
        co_await engine::NextFrame{};
}

// ---- The queue ----

void LobbyPopupQueue::CheckDailyReward(StageManager& stage) {
    const bool firstOpen = _facts->FirstOpen();
    if (firstOpen) stage.SetCanStart(true);
    stage.StartTask(PopupOpenProc(engine::Ref<StageManager>(&stage), firstOpen));
}

engine::FrameTask LobbyPopupQueue::PopupOpenProc(engine::Ref<StageManager> owner, bool firstOpen) {
    StageManager* stage = owner.Get();
    if (!stage) co_return;
    _running = true;
    stage->_ceheckDailyReward = true;
    MatchNeighbours& around = stage->Neighbours();
    IngameUIController* overlay = IngameUIController::Find();
    if (ThemeId() != 0)
        while (owner.Get() && owner.Get()->Neighbours().overlay->IsPumpkinGraphProc()) co_await engine::NextFrame{};
    if (overlay && overlay->CheckExistRes() && UIPopupBase::PopupCount() > 0) co_await WaitPopups();

    // 1. Daily reward.
    if (!firstOpen && _facts->DailyRewardDue()) {
        if (ThemeId() != 0) {
            auto complete = std::make_shared<bool>(false);
            around.tower->TowerThemeChange(0, [owner, complete](int status) {
                StageManager* s = owner.Get();
                if (status == 0 && s) s->CallbackThemeChange(0);
                if (status == -1) {
                    *complete = true;
                    if (s) s->Neighbours().table->MidCardPos(false);
                }
            });
            while (!*complete) co_await engine::NextFrame{};
        }
        co_await WaitSeconds(0.8f);
        co_await WaitAnswer(Adopt("ui_popup_daily", PopupOpeners::Lucky().OpenDailyReward(), {}, false));
    }

    // 2. Push gifts: the gift popup holds the step while it is open, never longer.
    if (FirebaseMessageManager* push = FirebaseMessageManager::Instance()) {
        push->CheckRecieveItem();
        co_await engine::WaitWhile{[] {
            const FirebaseMessageManager* m = FirebaseMessageManager::Existing();
            return m && m->_isProcEnd() && UIPopupBase::PopupCount() > 0;
        }};
    }

    // 3. Daily missions.
    if (_facts->DailyMissionDue())
        co_await WaitAnswer(Adopt("ui_popup_mission", PopupOpeners::Missions().OpenMission(MISSION_KIND::DAILY, true)));

    // 4. Review.
    if (stage && OpenReview(*stage)) {
        Opening review = Adopt("ui_popup_review", PopupOpeners::Settings().OpenReview(), [owner](UIPopupBase* p) {
            StageManager* s = owner.Get();
            AppManager* app = AppManager::Existing();
            if (s) s->SetPause(false);
            if (!s || !app || p->popupParam.msg != UIPopupMsg::Custom) return;
            const int reply = p->popupParam.param;
            if (reply == kReviewRateNow) {
                // Only a store page that opened sends the player away; without one there is no focus change to
                // wait for, and the review is not done.
                if (!platform::AddressOpener::Current().Open(app->MarketUrl)) return;
                s->_isRevewPopupOn = true;
                app->SetReviewCoplete();
                app->UserInfoSave();
            } else if (reply == kReviewNever) {
                app->SetReviewCoplete();
                app->UserInfoSave();
            }
        });
        co_await WaitAnswer(review);
        while (owner.Get() && owner.Get()->_isRevewPopupOn) co_await engine::NextFrame{};
    }

    // 5. Attendance.
    if (_facts->AttendanceDue()) {
        Adopt("ui_popup_attendance", PopupOpeners::Missions().OpenAttendance());
        co_await WaitPopups();
    }

    // 6. Tower stars.
    if (StageManager* s = owner.Get(); s && s->Neighbours().tower->OfferStoreTimeReward()) {
        Open("ui_popup_towerstar", [owner](UIPopupBase* p) {
            StageManager* at = owner.Get();
            if (at && p->popupParam.msg == UIPopupMsg::Ok) at->Neighbours().tower->ClearOfferedStoreTimeReward();
        });
        co_await WaitPopups();
    }
    // 7. Guest book.
    if (_facts->GuestBookDue()) {
        Opening book = Open("ui_popup_guestbook");
        // The book opens on the first new guest it shows, not on its list.
        if (StageManager* s = owner.Get(); s && book.popup)
            s->Neighbours().tower->GuestBookShowNewGuest(book.popup.Get());
        co_await WaitPopups();
    }

    // 8. Card shop.
    stage = owner.Get();
    if (!stage) co_return;
    ++_cardShopOpenCount;
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    const int shopEvery = remote ? remote->_cardShopOpen : 3;
    if (shopEvery < _cardShopOpenCount && stage->_canPurchaseCardIndex != -1) {
        co_await WaitSeconds(0.5f);
        Adopt("ui_popup_shop", PopupOpeners::Shop().CanPurchaseCardOpden(stage->_canPurchaseCardIndex));
        _cardShopOpenCount = 0;
    }

    // 9. Menu purchase.
    stage = owner.Get();
    if (!stage) co_return;
    stage->_canPurchaseCardIndex = -1;
    if (stage->Neighbours().tower->Exists() && stage->Neighbours().tower->IsUserMenuBuyCheck()) {
        _running = false;
        stage->StartTask(CheckMenuProc(owner));
        co_return;
    }

    // 10. Mailbox.
    co_await WaitPopups();
    std::optional<CRecieveItem> mailed;
    {
        // The mails' claim mark and their grant commit together: an app ended while the gift shows has neither
        // lost the gift nor left it to be claimed again.
        engine::PlayerPrefs::Batch together;
        mailed = _facts->MailBoxItem();
        if (mailed) GrantGift(*mailed);
    }
    // Paid already: the popup only shows the gift.
    if (mailed) {
        Adopt("ui_popup_pushmessage", PopupOpeners::Missions().OpenGift(*mailed), {}, false);
        if (UIPopupBase::PopupCount() > 0) co_await WaitPopups();
    }

    // 11. Welcome deck.
    if (_facts->WelcomeDeckDue()) {
        Adopt("ui_popup_welcome", PopupOpeners::Lucky().OpenWelcome());
        co_await WaitPopups();
        while (owner.Get() && owner.Get()->IsWelcomeCardFlying()) co_await engine::NextFrame{};
    }

    // 12. Weekend event.
    if (_facts->WeekendRewardDue()) {
        Adopt("ui_popup_weekendevent", PopupOpeners::Missions().OpenWeekendEvent());
        co_await WaitPopups();
    }

    // 13. Backup tutorial, once a menu above the fifth is cleared.
    if (TutorialIndex() == 1) {
        stage = owner.Get();
        if (!stage) co_return;
        TutorialManager* tutorial = TutorialManager::Existing();
        if (tutorial && stage->Neighbours().tower->CurrentClearMenuId() > 4) {
            // On the game clock: the tour waits out a full second, the frame that reached this step not counted.
            co_await engine::WaitSeconds{1.f};
            if (StageManager* s = owner.Get()) s->SetCanStart(true);
            co_await tutorial->TutorialBackupProc();
        }
    }
    // 14. Update thanks.
    if (_facts->UpdateThanksDue()) {
        // Marked only once nothing else is up, so a kill while an earlier popup still shows keeps the thanks due.
        co_await WaitPopups();
        {
            // The popup grants its gift as it opens: the mark and the gift commit together.
            engine::PlayerPrefs::Batch together;
            _facts->MarkUpdateThanksShown();
            Adopt("ui_popup_thankyou_update", PopupOpeners::Lucky().OpenUpdateThanks(), {}, false);
        }
        co_await WaitPopups();
    }

    // 15. Restaurant manager.
    if (_facts->ResManagerFirstShow()) {
        Open("ui_popup_resmanager", [](UIPopupBase*) {
            if (IngameUIController* o = IngameUIController::Find()) o->OnResManagerIcon();
        });
        co_await WaitPopups();
    }

    // 16. Lucky spin.
    if (_facts->LuckySpinFirstShow()) {
        Adopt("ui_popup_luckyspin", PopupOpeners::Lucky().OpenLuckySpin(), [](UIPopupBase*) {
            if (IngameUIController* o = IngameUIController::Find()) o->OnLuckySpin();
        });
        co_await WaitPopups();
    }

    // 17. Ribbon tutorial, once the first restaurant's ribbon plate has opened; a player who has already played
    // a challenge there needs no tour.
    if (TutorialIndex() == 2 && TutorialManager::RibbonTower().RibbonPlateOpen()) {
        TutorialManager* tutorial = TutorialManager::Existing();
        if (TutorialManager::RibbonTower().RibbonLevel() >= 1) {
            if (AppManager* app = AppManager::Existing()) app->SetTutorialIndex();
        } else if (tutorial) {
            if (StageManager* s = owner.Get()) s->SetCanStart(true);
            co_await tutorial->TutorialRibbonProc();
        }
    }
    // 18. Super sale.
    co_await WaitPopups();
    stage = owner.Get();
    if (!stage) co_return;
    if (const int package = stage->CanStart() ? 0 : _facts->NewEventPackage(); package != 0) {
        Adopt("ui_popup_supersale", PopupOpeners::Offers().OpenSuperSale(package));
        co_await WaitPopups();
    }

    // 19. Automatic cloud sync.
    if (_facts->ResultShownSinceStart()) {
        if (AppManager* app = AppManager::Existing()) app->AutoSyncUserDataProc(true);
    }

    // 20. Seasonal sale.
    if (_facts->SeasonalSaleDue()) {
        Adopt("ui_popup_christmassale", PopupOpeners::Offers().OpenChristmasSale());
        co_await WaitPopups();
    }

    // 21. Theme introduction; not waited for.
    if (const ExportCookTheme* theme = _facts->ThemeIntroDue())
        Adopt("ui_popup_christmas_event", PopupOpeners::Lucky().OpenEventNotice(*theme));

    // 22. The start tap.
    stage = owner.Get();
    _running = false;
    if (!stage) co_return;
    stage->SetCanStart(true);
    stage->_ceheckDailyReward = false;
    // The lobby's buttons come up with the start prompt, once no queued popup stands over them.
    stage->Neighbours().overlay->SwitchTabToPlay(true);
}

// ---- The review gate ----

bool LobbyPopupQueue::OpenReview(StageManager& stage) {
    const int mid = stage.Neighbours().tower->CurrentClearMenuId();
    if (mid <= 0 || mid == _lastClearMenuID) return false;
    _lastClearMenuID = mid;
    return mid > kReviewFromMenu && _facts->ReviewAllowed();
}

bool LobbyPopupQueue::CheckCookStoreTotalReward(const std::vector<StoreReward>* a, const std::vector<StoreReward>* b) {
    if (!a || !b || a->size() != b->size()) return true;
    for (const StoreReward& ra : *a) {
        bool found = false;
        for (const StoreReward& rb : *b) found = found || (ra.type == rb.type && ra.count == rb.count);
        if (!found) return true;
    }
    return false;
}

// ---- First lobby, menu checks ----

void LobbyPopupQueue::FirstCallLobbyProc(StageManager& stage) {
    stage.StartTask(FirstCallProc(engine::Ref<StageManager>(&stage)));
}

engine::FrameTask LobbyPopupQueue::FirstCallProc(engine::Ref<StageManager> owner) {
    StageManager* stage = owner.Get();
    if (!stage) co_return;
    if (stage->Neighbours().tower->Exists()) co_await stage->Neighbours().tower->TowerTitleAniamtion();
    co_await WaitSeconds(1);
    stage = owner.Get();
    if (!stage) co_return;
    MatchNeighbours& around = stage->Neighbours();
    if (ThemeId() == 0 || around.tower->IsExistNextRestaurant()) {
        around.table->MidCardPos(false);
    } else {
        around.overlay->OnReturnToHome();
    }
    while (owner.Get() && owner.Get()->Neighbours().table->IsUpDownProc()) co_await engine::NextFrame{};
    stage = owner.Get();
    if (!stage) co_return;
    stage->Neighbours().bottomBar->CheckCardNoti();
    stage->Neighbours().bottomBar->CheckMissionNoti();
    if (CardManager* cards = stage->Cards()) cards->SetIsIngame(false);
    AppManager* app = AppManager::Existing();
    if (app) app->SetFirstCallLobby(false);
    // Clear rewards that the last run's purchases earned and did not live to pay, before anything else is bought.
    co_await stage->Neighbours().menuPurchase->OfferOwedClearRewards();
    stage = owner.Get();
    if (!stage) co_return;

    bool purchased = false;
    if (stage->Neighbours().tower->Exists() && stage->Neighbours().tower->IsUserMenuBuyCheck()) {
        purchased = true;
        co_await BuyMenu(owner);
    }
    stage = owner.Get();
    if (!stage) co_return;
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    if (play && play->tutorialIndex != 0) {
        UserSystemData* system = app->UserSystem();
        if (system && !system->isGpgsSingInNo) stage->Neighbours().signIn->SignIn([](bool) {});
        if (purchased) {
            stage->SetCanStart(true);
        } else {
            stage->Neighbours().tower->SetEnableTouch(true);
            CheckDailyReward(*stage);
        }
        co_return;
    }
    // A new player's very first lobby opens the first restaurant, whose button starts the first match. Without the
    // menu purchase sequence the lobby lets them start by the start tap.
    if (stage->Neighbours().menuPurchase->AppInstallRestaurantOpen(*stage)) co_return;
    stage->SetCanStart(true);
    stage->Neighbours().overlay->SwitchTabToPlay(true);
}

engine::FrameTask LobbyPopupQueue::BuyMenu(engine::Ref<StageManager> owner) {
    StageManager* stage = owner.Get();
    if (!stage) co_return;
    stage->Neighbours().tower->SetEnableTouch(false);
    stage->SetGameStatus(GAME_STATUS::MENU_PURCHASE);
    co_await stage->Neighbours().tower->UserMenuBuyCheck();
    stage = owner.Get();
    if (!stage) co_return;
    stage->Neighbours().tower->ShowGeustCeremonyAll(true);
    stage->Neighbours().menuPurchase->OnNextBtn();
    stage->Neighbours().menuPurchase->SetCanBtnClick(true);
}

void LobbyPopupQueue::CheckMenuEvent(StageManager& stage, AppEventType type) {
    if (type != AppEventType::CoinChange || stage._ceheckDailyReward || stage.GetGameStatus() != GAME_STATUS::LOBBY)
        return;
    stage.StartTask(CheckMenuProc(engine::Ref<StageManager>(&stage)));
}

engine::FrameTask LobbyPopupQueue::CheckMenuProc(engine::Ref<StageManager> owner) {
    co_await WaitPopups();
    StageManager* stage = owner.Get();
    if (!stage || !stage->Neighbours().tower->Exists() || !stage->Neighbours().tower->IsUserMenuBuyCheck()) co_return;
    stage->SetCanStart(false);
    stage->Neighbours().tower->SetEnableTouch(false);
    const CardManager* cards = stage->Cards();
    if (cards && cards->_currentCardParentPos == CARD_PARENT_POS::DOWN) {
        stage->Neighbours().table->MidCardPos(false);
        while (owner.Get() && owner.Get()->Neighbours().table->IsUpDownProc()) co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
    }
    co_await BuyMenu(owner);
}

void LobbyPopupQueue::CheckNewMenu(StageManager& stage) {
    if (stage.Neighbours().tower->IsUserMenuBuyCheck())
        stage.StartTask(CheckNewMenuProc(engine::Ref<StageManager>(&stage)));
}

engine::FrameTask LobbyPopupQueue::CheckNewMenuProc(engine::Ref<StageManager> owner) {
    if (ThemeId() != 0)
        while (owner.Get() && owner.Get()->Neighbours().overlay->IsPumpkinGraphProc()) co_await engine::NextFrame{};
    co_await BuyMenu(owner);
    if (StageManager* stage = owner.Get()) stage->SetCanStart(true);
}

// ---- Days in a row ----

void LobbyPopupQueue::CheckContinueDayRunningGame() {
    constexpr int kDaysInARow = 2;
    AppManager* app = AppManager::Existing();
    UserMainMissionData* mission = app ? app->UserMission() : nullptr;
    if (!mission) return;
    const engine::Ticks now = AppManager::Now();
    const engine::Ticks today = now - now % engine::kTicksPerDay;
    const engine::Ticks counted = mission->_appRunningDayTime;
    if (counted != 0) {
        if (now < counted) {
            // A mark left beyond tomorrow by a clock that ran ahead and was set back comes to this clock's next
            // day, stored at once: otherwise no day would count until that far one.
            if (counted > today + engine::kTicksPerDay) {
                mission->SetAppRunningDayTime(today + engine::kTicksPerDay);
                app->UserInfoSave();
            }
            return;
        }
        const engine::Ticks countedDay = counted - counted % engine::kTicksPerDay;
        if (today != countedDay) mission->InitCount(kDaysInARow);
    }
    mission->UpdateCount(kDaysInARow, 1);
    mission->SetAppRunningDayTime(today + engine::kTicksPerDay);
    app->UserInfoSave();
}
