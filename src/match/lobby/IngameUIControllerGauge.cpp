// The overlay's event gauge with its gifts, the black-out of a theme change and the share reward.
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/LobbyGifts.h"
#include "platform/ShareSheet.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {

// The tower's cleared menus of the top floor as a gauge index. Just after a restaurant is cleared the tower has no
// current floor yet (-1); the gauge then stands full rather than reading before its first step.
int GaugeIndex(const StageManager* stage) {
    const int cleared =
        stage ? const_cast<StageManager*>(stage)->Neighbours().tower->CurrentStoreClearedMenuCount() : -1;
    if (cleared < 0) return static_cast<int>(IngameUIController::_gaugePercent.size()) - 1;
    return cleared >= static_cast<int>(IngameUIController::_gaugePercent.size())
               ? static_cast<int>(IngameUIController::_gaugePercent.size()) - 1
               : cleared;
}

}  // namespace

CRecieveItem MenuClearReward(const std::vector<const ExportCookReward*>& rows) {
    CRecieveItem item;
    for (const ExportCookReward* row : rows) {
        if (row && row->item != ExportCookReward::ItemType::BlueStar) row->AddTo(item);
    }
    return item;
}

void GrantMenuClearReward(const CRecieveItem& item) {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    if (item._cardId > 0) app->PurchaseCardDeckId(item._cardId, true);
    GrantGift(item);
}

bool IMatchTower::PayGaugeReward(int /*mid*/, const CRecieveItem& shown) {
    GrantMenuClearReward(shown);
    return true;
}

float IngameUIController::EventGaugeValue() const {
    return _themeChristmasGauge ? _themeChristmasGauge->fillAmount() : 0;
}

std::string IngameUIController::GiftSprite(int gift) const {
    if (gift < 0 || gift >= static_cast<int>(_themechristmasGift.size()) || !_themechristmasGift[gift]) return {};
    return _themechristmasGift[gift]->spriteName();
}

void IngameUIController::RefreshChristmasGauge(bool refreshNow, bool effect) {
    if (_isPumpkinGraphProc && !refreshNow) return;
    const int n = GaugeIndex(Stage());
    if (_themeChristmasGauge) _themeChristmasGauge->SetFillAmount(_gaugePercent[n]);
    for (int i = 0; i < 4; ++i) {
        engine::UISprite* gift = _themechristmasGift[i].Get();
        if (!gift) continue;
        const std::string number = std::to_string(i + 1);
        gift->SetSpriteName(Format::Text(i < n ? _giftOpenName : _giftCloseName, {number}));
        if (effect && i == n - 1) {
            ObjectPool* pool = ObjectPool::Instance();
            if (CObject* burst = pool ? pool->GetObject(POOL_NAME::BOXOPEN) : nullptr)
                burst->transform().SetPosition(gift->transform().position());
        }
    }
}

void IngameUIController::SetPumpkinGauge() {
    if (ThemeId() == 0) return;
    // The gauge moves from the step before the current one; with no step before it (no cleared menu, or the
    // tower between floors) there is nothing to fill, and reading before the first step is what must not happen.
    const int n = GaugeIndex(Stage());
    if (n < 1) return;
    _pumpkinGaugeProc.Stop();
    _pumpkinGaugeProc = StartTask(PumpkinGaugeProc(n));
}

engine::FrameTask IngameUIController::PumpkinGaugeProc(int n) {
    _isPumpkinGraphProc = true;
    StageManager* stage = Stage();
    const int mid = stage ? stage->Neighbours().tower->CurrentClearMenuId() : 0;
    const CRecieveItem record = MenuClearReward(stage ? stage->Neighbours().tower->CurrentClearMenuRewards()
                                                      : std::vector<const ExportCookReward*>{});
    const float from = _gaugePercent[n - 1], to = _gaugePercent[n];
    for (float t = 0; t < 1;) {
        t += engine::Time::deltaTime();
        const float k = t > 1 ? 1 : t;
        if (_themeChristmasGauge) _themeChristmasGauge->SetFillAmount(from + k * (to - from));
        co_await engine::NextFrame{};
    }
    if (_themeChristmasGauge) _themeChristmasGauge->SetFillAmount(to);
    RefreshChristmasGauge(true, true);
    for (float t = 0; t < 0.5f;) {
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    _pumpkinGaugeProc = {};
    const int theme = ThemeId();
    // The record is paid once the reward popup has gone, however it went; a popup that cannot open (its template
    // missing) must neither hold the lobby nor lose the reward. The purchase's own save noted it owed, so an app
    // ended while the popup shows pays it at its next start instead.
    co_await ShowRewardPopup(PopupOpeners::Missions().OpenSeasonalReward(theme, record));
    if (StageManager* now = Stage()) {
        now->Neighbours().tower->PayGaugeReward(mid, record);
        now->Neighbours().bottomBar->RefreshItemCounters();
    }
    if (record._cardId > 0) co_await ShowRewardPopup(PopupOpeners::Missions().OpenRewardCard(record._cardId));
    _isPumpkinGraphProc = false;
}

// Pops the popup an opener answered when it closes and waits until it is gone; nothing to wait for without it.
engine::FrameTask IngameUIController::ShowRewardPopup(UIPopupBase* popup) {
    if (!popup) co_return;
    popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
    engine::Ref<UIPopupBase> held(popup);
    while (held.Get()) co_await engine::NextFrame{};
}

// ---- Black-out ----

void IngameUIController::SetBlackOut(bool value) {
    if (_blackOutProc.IsRunning()) return;
    if (AppManager* app = AppManager::Existing()) {
        app->SetShowProgress(value);
        app->SetProgressAlpha(0);
    }
    _blackOutProc = StartTask(BlackOutProc(value));
}

engine::FrameTask IngameUIController::BlackOutProc(bool value) {
    engine::UISprite* black = _blackOut.Get();
    if (!black) co_return;
    black->SetEnabled(true);
    const float from = value ? 0.f : 1.f, to = value ? 1.f : 0.f;
    for (float factor = 0;;) {
        factor += engine::Time::deltaTime() * 4;
        const float t = factor > 1 ? 1 : factor;
        if (_blackOut) _blackOut->SetAlpha(from + t * (to - from));
        if (factor >= 1) break;
        co_await engine::NextFrame{};
    }
    if (_blackOut) _blackOut->SetAlpha(to);
    _blackOutProc = {};
}

// ---- Share ----

// The share reward is paid for a share the share sheet reports as done: the return to the app alone proves
// nothing (the player may have backed out of the page), and a device without the target app never pays.
void IngameUIController::ClickFbShare() {
    isFbShareClick = true;
    _shareSucceeded = false;
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    const std::string url = remote ? remote->_fbShareUrl : std::string();
    engine::Ref<IngameUIController> self(this);
    platform::ShareSheet::Current().Share(platform::ShareTarget::Facebook, {}, url, nullptr,
                                          [self](bool success, int, const std::string&) {
                                              AppManager::ActionPush([self, success] {
                                                  IngameUIController* c = self.Get();
                                                  if (!c) return;
                                                  c->_shareSucceeded = success;
                                                  if (!success) c->isFbShareClick = false;
                                                  if (success && c->isFbShareClick && c->_focusKept)
                                                      c->PayShareReward();
                                              });
                                          });
}

void IngameUIController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        _focusKept = false;
        return;
    }
    _focusKept = true;
    if (!isFbShareClick) return;
    if (_shareSucceeded) PayShareReward();
}

void IngameUIController::PayShareReward() {
    isFbShareClick = false;
    _shareSucceeded = false;
    AppManager* app = AppManager::Existing();
    UserSystemData* system = app ? app->UserSystem() : nullptr;
    if (!system || system->fbShare) return;
    CRecieveItem item;
    item.SetStar(kShareRewardStars);
    {
        // The stars and the once-only mark commit together, before the gift shows: an app ended while it shows
        // has paid it once, and never pays it again.
        engine::PlayerPrefs::Batch together;
        GrantGift(item);
        FireBaseAnalyticsManager::SendCurrencyLog(Firebase_Currency_Type::share_fb, item._star, 0);
        system->SetFbShare(true);
        app->UserSystemSave();
    }
    _fbShare.Show(false);
    if (UIPopupBase* popup = PopupOpeners::Missions().OpenGift(item))
        popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}
