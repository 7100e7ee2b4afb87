// The overlay's countdowns: restaurant manager, weekend event, event theme, lucky card and super sale.
#include "data/app/AppManager.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/timing/Time.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/text/UILabel.h"
#include "match/lobby/Countdown.h"
#include "match/lobby/IngameUIController.h"
#include "services/AdsManager.h"

namespace {

void Write(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Sums frame time and answers true once per full second, keeping the rest.
bool FullSecond(float& sum) {
    // The part beyond the second is carried over so the ticks don't drift: a sum of 0.98 plus a
    // frame of 0.05 gives 1.03, answers true and leaves 0.03. One call answers for one second
    // only, so after a frame of 2.5 the remaining 1.5 makes the next call answer true as well.
    sum += engine::Time::deltaTime();
    if (sum < 1) return false;
    sum -= 1;
    return true;
}

}  // namespace

// ---- Restaurant manager ----

void IngameUIController::SetResManagerTime() {
    // A video moves the boost's end on; the timer counts to the end it read, so it reads it again then.
    if (AdsManager* ads = AdsManager::Instance())
        ads->onResManagerTimeChanged = [] {
            // The overlay is looked up when the handler runs, not captured, because AdsManager
            // keeps the handler and the overlay may be gone by then.
            if (IngameUIController* overlay = engine::FindObjectOfType<IngameUIController>())
                overlay->RefreshResManagerTime();
        };
    AppManager* app = AppManager::Existing();
    const UserResManager* manager = app ? app->UserResManager() : nullptr;
    if (manager && manager->IsValidatePointUpTime()) {
        StartResManagerTime();
    } else {
        StopResManagerTime();
    }
}

void IngameUIController::StartResManagerTime() {
    if (resManagerTimeProc.IsRunning()) return;
    // The end is read before the task starts because the task compares it with the clock on its
    // first pass; a leftover 0 would close the timer at once. While a task is running this line is
    // not reached, so a moved end gets in through RefreshResManagerTime alone.
    RefreshResManagerTime();
    resManagerTimeProc = StartTask(ResManagerTimeProc());
}

void IngameUIController::RefreshResManagerTime() {
    AppManager* app = AppManager::Existing();
    const UserResManager* manager = app ? app->UserResManager() : nullptr;
    // With no manager the end becomes 0, which a running countdown takes as expired on its next
    // pass.
    resManagerEndTime = manager ? manager->pointUpTime : 0;
}

void IngameUIController::StopResManagerTime() {
    resManagerTimeProc.Stop();
    resManagerTimeProc = {};
    if (_resManagerTimeBg) _resManagerTimeBg->SetActive(false);
    if (_resManagerTime) _resManagerTime->gameObject().SetActive(false);
}

engine::FrameTask IngameUIController::ResManagerTimeProc() {
    if (_resManagerTimeBg) _resManagerTimeBg->SetActive(true);
    if (_resManagerTime) _resManagerTime->gameObject().SetActive(true);
    for (;;) {
        // The span is worked out from the end and the clock on each pass, not counted down, so a
        // late wake-up loses nothing and an end moved by RefreshResManagerTime shows on the next
        // pass.
        resManagerTimeSpan = resManagerEndTime - AppManager::Now();
        if (resManagerTimeSpan <= 0) {
            // The handle is emptied first so that the Stop call inside StopResManagerTime does not
            // act on the task that is running this line.
            resManagerTimeProc = {};
            StopResManagerTime();
            co_return;
        }
        Write(_resManagerTime, countdown::Short(resManagerTimeSpan));
        co_await engine::WaitSeconds{1};
    }
}

// ---- Weekend event ----

void IngameUIController::StartWeekendEventTime() {
    if (weekendEventTimeProc.IsRunning()) return;
    AppManager* app = AppManager::Existing();
    UserWeekendEvent* weekend = app ? app->UserWeekendEvent() : nullptr;
    const WeekendEventData* current = weekend ? weekend->GetCurrentWeekendEventData() : nullptr;
    // With no current event the end is 0, so the task's first pass finds no time left and hides
    // the entry. The end is not read again while the task runs.
    weekendEventEndTime = current ? current->endTicks : 0;
    weekendEventTimeProc = StartTask(WeekendEventTimeProc());
}

void IngameUIController::StopWeekendEventTime() {
    // Stops the ticking only; the entry stays as it was. Hiding belongs to the task's own expiry
    // branch.
    weekendEventTimeProc.Stop();
    weekendEventTimeProc = {};
}

engine::FrameTask IngameUIController::WeekendEventTimeProc() {
    for (;;) {
        weekendEventTimeSpan = weekendEventEndTime - AppManager::Now();
        if (weekendEventTimeSpan <= 0) {
            weekendEventTimeProc = {};
            _weekendEvent.Show(false);
            co_return;
        }
        Write(_weekendEventTime, countdown::Days(weekendEventTimeSpan));
        co_await engine::WaitSeconds{1};
        const AdsManager* ads = AdsManager::Existing();
        // While the flag is set, a pass takes one frame more than its second. The delay does not
        // build up in the text, since the span comes from the clock each time.
        if (ads && ads->_isAdShow4ResManger) co_await engine::NextFrame{};
    }
}

// ---- Event theme ----

engine::FrameTask IngameUIController::HalloweenTimeProc() {
    float sum = 0;
    bool first = true;
    for (;;) {
        const bool visible = _christmas.widget && _christmas.widget->alpha() > 0;
        // The first pass runs even while the widget is hidden, so the texts are filled, or the
        // entries hidden, straight away. After that FullSecond is reached only when the widget is
        // visible: hidden frames add nothing to the sum, and neither the text nor the expiry is
        // checked during them.
        if (first || (visible && FullSecond(sum))) {
            first = false;
            DataManager* data = DataManager::Existing();
            const ExportCookTheme* theme = data ? data->GetCookThemeCurrentEvent() : nullptr;
            // The theme is asked for again on each pass, so a change of event is picked up. No
            // theme gives -1 and ends the task; exactly 0 ticks left still counts as running,
            // unlike the other countdowns here, which end at 0.
            const engine::Ticks left = theme ? theme->edate.ticks - AppManager::Now() : -1;
            if (left < 0) {
                _christmas.Show(false);
                _christmasSale.Show(false);
                _halloweenTimeCheck = {};
                co_return;
            }
            const std::string text = countdown::Days(left);
            Write(_christmasTime, text);
            Write(_christmasSaleTime, text);
        }
        co_await engine::NextFrame{};
    }
}

// ---- Lucky card ----

void IngameUIController::SetLuckyLabel() {
    AppManager* app = AppManager::Existing();
    const UserLuckyCardData* lucky = app ? app->UserLuckyCard() : nullptr;
    DataManager* data = DataManager::Existing();
    const FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing();
    // A free spin takes precedence over a card in use. If the spin is not free, or the remote data
    // is missing or has the feature off, the next branch decides.
    if (lucky && lucky->IsLuckySpinFree() && remote && remote->CheckLuckyCardEnable()) {
        _luckyCard.Show(true);
        _luckyText = data ? data->GetGameText("luckycards") : std::string();
        Write(_luckyLabel, _luckyText);
        if (_front) _front->SetTexture("CardShop/0_SHOP_F");
        if (_back) _back->SetTexture("CardShop/1_SHOP_B");
        return;
    }
    if (lucky && lucky->IsLuckyCardApplying()) {
        // A running countdown has already had its entry shown and its textures set, so repeated
        // calls leave it alone and never start a second task.
        if (_luckyTimeProc.IsRunning()) return;
        _luckyCard.Show(true);
        _luckyTimeProc = StartTask(LuckyTimeProc());
        // A deck the table no longer holds shows the mystery card rather than an empty frame.
        const ExportCardDeck* deck = data ? data->GetCardDeckData(lucky->cardID) : nullptr;
        // The table's text_id names both sides: a text_id of "abc" loads CardShop/abc_F and
        // CardShop/abc_B.
        const std::string front = deck ? "CardShop/" + deck->text_id + "_F" : "CardShop/0_SHOP_F";
        const std::string back = deck ? "CardShop/" + deck->text_id + "_B" : "CardShop/1_SHOP_B";
        if (_front) _front->SetTexture(front);
        if (_back) _back->SetTexture(back);
        return;
    }
    _luckyCard.Show(false);
}

void IngameUIController::StopLuckyTimeProc() {
    _luckyTimeProc.Stop();
    _luckyTimeProc = {};
}

void IngameUIController::SetLuckyPopupLabel(engine::UILabel* label, std::function<void()> action) {
    // From here LuckyTimeProc writes the same text to this label as to the overlay's own, and
    // calls the action once when the card runs out. A later call replaces both; a null label or an
    // empty action is skipped.
    _luckyPopupLabel = engine::Ref<engine::UILabel>(label);
    _luckyPopupAction = std::move(action);
}

engine::FrameTask IngameUIController::LuckyTimeProc() {
    AppManager* app = AppManager::Existing();
    const UserLuckyCardData* lucky = app ? app->UserLuckyCard() : nullptr;
    if (!lucky || !lucky->IsLuckyCardApplying()) {
        _luckyTimeProc = {};
        co_return;
    }
    // The finish time is read once, so a change to it is seen only by a newly started task.
    const engine::Ticks end = lucky->FinishTime();
    float sum = 0;
    for (bool first = true;; first = false) {
        if (first || FullSecond(sum)) {
            const engine::Ticks left = end - AppManager::Now();
            if (left <= 0) {
                // The handle must be empty before SetLuckyLabel, which returns early while a
                // countdown is running and would then leave the old state on screen. The popup's
                // action comes last, after the overlay has been updated.
                _luckyTimeProc = {};
                SetLuckyLabel();
                if (_luckyPopupAction) _luckyPopupAction();
                co_return;
            }
            _luckyText = countdown::Short(left);
            Write(_luckyLabel, _luckyText);
            Write(_luckyPopupLabel, _luckyText);
        }
        co_await engine::NextFrame{};
    }
}

// ---- Super sale ----

void IngameUIController::SetSuperSale() {
    if (!SaleOn()) {
        StopSuperSaleTimeProc();
        _superSale.Show(false);
        return;
    }
    _superSale.Show(true);
    // The old task is replaced, not kept, so that the new one reads the current package's expire
    // time.
    StopSuperSaleTimeProc();
    _superSaleTimeProc = StartTask(SuperSaleTimeProc());
}

void IngameUIController::StopSuperSaleTimeProc() {
    _superSaleTimeProc.Stop();
    _superSaleTimeProc = {};
}

engine::FrameTask IngameUIController::SuperSaleTimeProc() {
    AppManager* app = AppManager::Existing();
    const UserEventData* event = app ? app->UserEvent() : nullptr;
    if (!event || event->IsEventPackageExpire()) {
        _superSaleTimeProc = {};
        co_return;
    }
    const engine::Ticks end = event->eventPackage_ExpireTime;
    float sum = 0;
    for (bool first = true;; first = false) {
        if (first || FullSecond(sum)) {
            const engine::Ticks left = end - AppManager::Now();
            if (left <= 0) {
                // Emptied first because SetSuperSale stops whatever the handle holds, and that
                // would be this task. SetSuperSale then hides the entry, or starts a fresh
                // countdown if SaleOn still holds.
                _superSaleTimeProc = {};
                SetSuperSale();
                co_return;
            }
            Write(_superSaleLabel, countdown::Long(left));
        }
        co_await engine::NextFrame{};
    }
}
