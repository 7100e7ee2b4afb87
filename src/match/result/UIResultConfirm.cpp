// The result screen's end: confirmation, the doubling and the pay-out.
#include <algorithm>
#include <functional>

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserEventRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/system/Log.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/popups/UIPopupResultDoublecoin.h"
#include "match/result/ResultCredit.h"
#include "match/result/ResultWidgets.h"
#include "match/result/UIResult.h"
#include "services/AdsManager.h"

namespace {

using namespace result_ui;

constexpr float kDoubleSeconds = 1.f;

}  // namespace

// ---- Confirmation ----

void UIResult::ClickEscOkButton() {
    if (!_canEscBtn) return;
    _canEscBtn = false;
    ClickOkButton();
}

void UIResult::ClickOkButton() {
    if (_confirmed || !IsOpen()) return;
    _confirmed = true;
    _canEscBtn = false;
    ++ViewResultCount;
    CardManager* cards = Cards();
    if (cards && !NextRestaurant()) cards->SetFirebaseGameLogScore(0);
    if (cards) cards->SendFirebaseGameLog();
    if (isgameclear)
        if (AppManager* app = AppManager::Existing())
            if (AppsFlyerEvent_tarvell* events = app->UserAppsFlyerEvent()) events->AddClearCount();
    StartTask(CoinUpProc());
}

// ---- Doubling ----

void UIResult::OnClickDoubleAd() {
    if (_doubled || _confirmed || !_doubleBtn || !_doubleBtn->activeSelf()) return;
    if (_inputs.hasAdsSkip) {
        ResultRecord::MarkDoubled();
        StartTask(DoubleCoinProc());
        return;
    }
    SetNumber(_doubleLabel, _totalCoin);
    WatchBlueStarPayment();
    engine::Ref<UIResult> self(this);
    OpenDoubleCoinPopup(_totalCoin, [self](int reply) {
        UIResult* r = self.Get();
        if (!r) return;
        r->StopWatchingPayment();
        if (reply != 1 || r->_doubled || r->_confirmed) return;
        ResultRecord::MarkDoubled();
        r->StartTask(r->DoubleCoinProc());
    });
}

void UIResult::OpenDoubleCoinPopup(int total, std::function<void(int)> onReply) {
    if (openDoubleCoin) {
        openDoubleCoin(total, std::move(onReply));
        return;
    }
    UIPopupBase* popup = UIPopupBase::Push(kDoubleCoinPopupTag, true);
    if (!popup) {
        engine::Log::Warning("result screen: no double-coin popup; the result stays undoubled");
        StopWatchingPayment();
        return;
    }
    popup->popupTween = UIPopupTween::Tween;
    popup->popupParam.param = 0;
    popup->popupParam.obj = total;
    // Without its filling the popup would offer the template's amount and price, not this result's.
    if (auto* doublecoin = dynamic_cast<UIPopupResultDoublecoin*>(popup)) {
        doublecoin->Init(total);
        // Stored as it is earned, not after the popup's closing: a video watched is paid even when the app dies
        // before the reply.
        doublecoin->onDoubled = [] { ResultRecord::MarkDoubled(); };
    }
    popup->onPopupMessage = [onReply = std::move(onReply)](UIPopupBase* p) {
        const int reply = p->popupParam.param;
        UIPopupBase::Pop(p);
        onReply(reply);
    };
}

// The popup takes the blue stars and saves the user record before it replies. Whatever the popup saves in that
// frame is held back and committed with the record's doubling mark, so a kill leaves either both or neither.
void UIResult::WatchBlueStarPayment() {
    StopWatchingPayment();
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    _blueStarsAtOffer = item ? item->_blueStar : 0;
    engine::Ref<UIResult> self(this);
    _appEventToken = AppManager::AddAppEventCallabck([self](AppEventType type) {
        UIResult* r = self.Get();
        if (!r || type != AppEventType::BlueStarChange || r->_paymentBatch) return;
        AppManager* a = AppManager::Existing();
        const UserItemData* it = a ? a->UserItem() : nullptr;
        const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
        const int cost = remote ? remote->_blueStarCost : 5;
        if (!it) return;
        if (it->_blueStar != r->_blueStarsAtOffer - cost) {
            // Stars bought in the shop the popup leads to: the price is taken from the new balance.
            r->_blueStarsAtOffer = it->_blueStar;
            return;
        }
        r->_paymentBatch.emplace();
        ResultRecord::MarkDoubled();
        r->StartTask([](engine::Ref<UIResult> owner) -> engine::FrameTask {
            co_await engine::EndOfFrame{};
            if (UIResult* o = owner.Get()) o->_paymentBatch.reset();
        }(self));
    });
}

void UIResult::StopWatchingPayment() {
    if (_appEventToken >= 0) AppManager::RemoveAppEventCallback(_appEventToken);
    _appEventToken = -1;
}

engine::FrameTask UIResult::DoubleCoinProc() {
    _doubled = true;
    // The back key waits for the doubling, so what is paid out is the doubled total.
    _canEscBtn = false;
    if (_okCollider) _okCollider->SetEnabled(false);
    SetLocal(_okBtn, _okBtnPos[0]);
    SetActive(_doubleBtn, false);
    const int start = _totalCoin;
    const int end = 2 * start;
    if (CardManager* cards = Cards()) cards->SetFirebaseGameLogScore(end);
    _isBgClick = false;
    Pop(_coinLabel);
    float f = 0;
    while (f < 1.f) {
        SetNumber(_coinLabel, static_cast<int64_t>(start + (end - start) * f));
        co_await engine::NextFrame{};
        f = std::min(1.f, f + engine::Time::deltaTime() / kDoubleSeconds);
    }
    SetNumber(_coinLabel, end);
    _totalCoin = end;
    if (_okCollider) _okCollider->SetEnabled(true);
    if (!_confirmed) _canEscBtn = true;
}

// ---- Crediting ----

engine::FrameTask UIResult::CoinUpProc() {
    const bool pay = NextRestaurant();
    if (_okCollider) _okCollider->SetEnabled(false);
    if (_doubleCollider) _doubleCollider->SetEnabled(false);
    // A doubling still counting finishes first: the player paid for it.
    while (_doubled && _totalCoin != 2 * _undoubledCoin) co_await engine::NextFrame{};
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    const int theme = _record.theme.value_or(CurrentTheme());
    const int coinStart = item ? item->GetCoin(theme) : 0;
    const int coinEnd = coinStart + _totalCoin;
    const int starStart = item ? item->star : 0;
    const int starEnd = starStart + _totalStar;

    const int coinFlyers = _totalCoin > 0 && pay ? CoinFlyerCount(_totalCoin) : 0;
    const int starFlyers = std::max(_totalStar, 0);
    // The coins leave first, one flyer a frame, and the stars follow them.
    for (int remaining = coinFlyers; remaining > 0; --remaining) {
        if (flyCoin) flyCoin(_coinIcon ? &_coinIcon->transform() : nullptr, remaining % 2 == 0);
        co_await engine::NextFrame{};
    }
    for (int i = 0; i < starFlyers; ++i) {
        if (flyStar) flyStar(_starIcon ? &_starIcon->transform() : nullptr);
        co_await engine::NextFrame{};
    }
    float f = 0, speed = 1.5f;
    while (f < 1.f) {
        if (_totalCoin > 0 && pay) SetNumber(_coinLabel, static_cast<int64_t>(_totalCoin * (1 - f)));
        if (_totalStar > 0) SetNumber(_starLabel, static_cast<int64_t>(_totalStar * (1 - f)));
        co_await engine::NextFrame{};
        f += engine::Time::smoothDeltaTime() * speed;
        speed += engine::Time::deltaTime();
    }
    if (pay) SetNumber(_coinLabel, 0);
    SetNumber(_starLabel, 0);
    StageManager* stage = _stage.Get();
    f = 0;
    while (f < 1.f) {
        if (stage) {
            if (pay) stage->Neighbours().topBar->InitGameCoin(static_cast<int>(coinStart + (coinEnd - coinStart) * f));
            stage->Neighbours().topBar->RefreshStarLabel(static_cast<int>(starStart + (starEnd - starStart) * f));
        }
        co_await engine::NextFrame{};
        f += engine::Time::deltaTime() * 8.f;
    }
    if (stage = _stage.Get(); stage) {
        if (pay) stage->Neighbours().topBar->InitGameCoin(coinEnd);
        stage->Neighbours().topBar->RefreshStarLabel(starEnd);
    }
    CreditResult(pay);
    _credited = true;

    SetActive(engine::GameObject::Find("UI Root/BotPanel"), true);
    stage = _stage.Get();
    if (stage) stage->Neighbours().bottomBar->SiwtchBtnBg(true);
    if (!isgameclear) {
        if (stage) {
            stage->Neighbours().topBar->SetResultUI(true);
            stage->Neighbours().tower->SetMenuShadow(false);
        }
        SetActive(_uiObject, false);
        if (stage) stage->Neighbours().overlay->SwitchTabToPlay(true);
        std::function<void(bool)> action = std::move(_ealryAction);
        _ealryAction = nullptr;
        if (action) action(true);
        co_return;
    }
    if (stage) stage->SetGameStatus(GAME_STATUS::LOBBY);
    if (CardManager* cards = Cards()) cards->UpDownTransform(true);
    if (stage) {
        stage->Neighbours().bottomBar->GameEndSwitchUI();
        stage->Neighbours().tower->SetMenuShadow(false);
    }
    SetActive(_uiObject, false);
}

// The wallet, the missions, the user record and the end of the crash-safe record go in one commit: a kill
// before it leaves the record for the next start to pay, a kill after it leaves nothing to pay twice.
void UIResult::CreditResult(bool payCoins) {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    ResultCredit credit;
    credit.coin = payCoins ? _totalCoin : 0;
    credit.star = _totalStar;
    credit.bestCoin = _totalCoin;
    credit.theme = _record.theme.value_or(CurrentTheme());
    credit.cleared = isgameclear;
    credit.missions = isgameclear ? _record.missions.value_or("1") : "";
    credit.dailyCoin = _undoubledCoin;
    credit.dailyDoubledCoin = _doubled ? _totalCoin - _undoubledCoin : 0;
    credit.runs = _inputs.comboRun;
    credit.time = _inputs.gameTime;
    const CardManager* cards = Cards();
    credit.noRetryWin = cards && cards->_isRetry ? 0 : 1;
    credit.adSkipMissions = isgameclear && _inputs.hasAdsSkip;
    credit.raiseEvents = true;
    credit.recordId = _record.id;
    ApplyResultCredit(*app, credit);

    // Analytics, after the commit: the local sink is a file of its own.
    const int comboAndBase = std::max(_inputs.comboStar, 0) + _baseStar;
    SendResultAnalytics(_totalStar, comboAndBase, _resultCoinStar);
}
