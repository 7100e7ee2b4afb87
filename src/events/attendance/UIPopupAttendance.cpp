/*
 * Builds the attendance board from the current reward group and runs the claim of today's day.
 * Build fills the cells and chooses at most one as today's; a tap then plays its check, waits, and
 * RewardProc verifies the claim again before granting. Decks are granted there and close the
 * board, while other rewards are granted when the gift popup closes. Two members steer input
 * throughout: todayRewardItem, set while a day can be taken, and _claiming, set from the tap on.
 * The board can be closed by the player only when neither is set.
 */
#include "events/attendance/UIPopupAttendance.h"

#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "match/PopupOpeners.h"
#include "match/lobby/LobbyGifts.h"

namespace {

constexpr int kCardDeck = 7;

UserEventData* EventRecord() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserEvent() : nullptr;
}

int Today() {
    return UserEventData::LocalDate(AppManager::Now());
}

}  // namespace

// Null when there is no app. Callers use the returned record at once and test it first.
UserEventData* UIPopupAttendance::LoadRecords() {
    appManager = AppManager::Existing();
    userEventData = appManager ? appManager->UserEvent() : nullptr;
    return userEventData;
}

std::span<const engine::HandlerEntry> UIPopupAttendance::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupAttendance, OnClickReward),
                                                 VT_HANDLER(UIPopupAttendance, OnClickClose)};
    return table;
}

// A reward of 6 with count 2 gives two each of hint, undo, shuffle and magic. Decks and unknown
// kinds give an empty bundle, which RewardProc takes as nothing to show.
CRecieveItem UIPopupAttendance::BundleOf(const ExportAttendReward& row) {
    CRecieveItem item;
    const int n = row.count > 0 ? row.count : 0;
    switch (static_cast<int>(row.reward)) {
        case 1:
            item._coin = n;
            break;
        case 2:
            item._star = n;
            break;
        case 3:
            item._hint = n;
            break;
        case 4:
            item._undo = n;
            break;
        case 5:
            item._shuffle = n;
            break;
        case 6:
            item._hint = item._undo = item._shuffle = item._magic = n;
            break;
        case 8:
            item._magic = n;
            break;
        case 9:
            item._blueStar = n;
            break;
        default:
            break;
    }
    return item;
}

// Hidden cells lie beyond _cellCount and give null, as does a cell missing from the layout.
const UIAttendanceItem* UIPopupAttendance::Cell(int index) const {
    return index >= 0 && index < _cellCount ? attendItemList[index] : nullptr;
}

void UIPopupAttendance::OnAwake() {
    if (engine::Transform* grid = BindChild("ui_bg/ui_grid")) ui_grid = &grid->gameObject();
    btn_reward = Bind<engine::UISprite>("ui_bg/btn_reward");
    if (engine::Transform* close = BindChild("ui_bg/btn_close")) btn_close = &close->gameObject();
    // The cells are the grid's children named "0" to "14". A missing one stays null and Build
    // skips it, while the others keep their index and so their day.
    for (int i = 0; i < kCells; ++i) {
        engine::Transform* cell = BindChild("ui_bg/ui_grid/" + std::to_string(i));
        attendItemList[i] = cell ? cell->gameObject().GetComponent<UIAttendanceItem>() : nullptr;
        if (attendItemList[i]) attendItemList[i]->Bind();
    }
    Build();
}

// Starts from no today cell and no rows, so without an app or tables every cell is hidden and the
// board can simply be closed.
void UIPopupAttendance::Build() {
    todayRewardItem = nullptr;
    _cellCount = 0;
    UserEventData* event = LoadRecords();
    DataManager* data = DataManager::Existing();
    std::vector<ExportAttendReward*> rows;
    bool open = false;
    if (event && data) {
        rows = data->GetAttendRewardGroupList(event->GetAttendGroupID());
        open = event->IsAttendReward();
    }
    for (int i = 0; i < kCells; ++i) {
        UIAttendanceItem* cell = attendItemList[i];
        if (!cell) continue;
        const bool shown = i < static_cast<int>(rows.size());
        cell->gameObject().SetActive(shown);
        if (!shown) continue;
        // The index plus one, not a running count, so a missing cell in between does not cut off
        // the later ones in Cell().
        _cellCount = i + 1;
        cell->rewardData = *rows[i];
        using State = UIAttendanceItem::RewardState;
        // With attendCount 3, cells 0 to 2 are done and cell 3 can be today's, provided its row is
        // day 4 and the record says a reward is open.
        cell->state = i < event->attendCount ? State::Done : State::None;
        // Today's cell is the group's next day; a day the table lacks ends the group instead.
        if (i == event->attendCount && open && rows[i]->day == event->attendCount + 1) {
            cell->state = State::Waiting;
            todayRewardItem = cell;
        }
        cell->Refresh();
    }
    SetButtonState(todayRewardItem != nullptr);
}

// Claiming and closing exclude each other: with a day to take, the close button is hidden and the
// claim button live; without one it is the reverse.
void UIPopupAttendance::SetButtonState(bool hasToday) {
    if (btn_close) btn_close->SetActive(!hasToday);
    isKeyBackUsed = !hasToday;
    if (engine::UISprite* button = btn_reward.Get()) {
        button->SetColor(hasToday ? kClaimColor : kIdleColor);
        if (auto* collider = button->gameObject().GetComponent<engine::UICollider>()) collider->SetEnabled(hasToday);
    }
}

void UIPopupAttendance::OnClickReward() {
    if (!todayRewardItem || _claiming || !IsCanTouch()) return;
    PlaySoundBtnClick();
    // Set before the animation starts, so further taps and back keys are turned away by the guard
    // above.
    _claiming = true;
    // Fixed at the tap, so the animation, the wait and the gift popup may run past midnight
    // without moving the claim to another date.
    _tapDate = Today();
    if (engine::UISprite* button = btn_reward.Get()) {
        button->SetColor(kIdleColor);
        if (auto* collider = button->gameObject().GetComponent<engine::UICollider>()) collider->SetEnabled(false);
    }
    // The callback runs frames later, when the board may be gone, so it holds a Ref and tests it
    // instead of keeping a plain pointer.
    engine::Ref<UIPopupAttendance> self(this);
    todayRewardItem->PlayDone([self] {
        if (UIPopupAttendance* board = self.Get()) board->StartTask(board->AfterDone());
    });
}

engine::FrameTask UIPopupAttendance::AfterDone() {
    for (float t = 0; t < 0.5f; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    RewardProc();
}

// Runs half a second after the check has settled. Whatever it finds, the board ends closable: a claim that is gone
// (taken meanwhile, or its day no longer in the table) grants nothing.
void UIPopupAttendance::RewardProc() {
    UserEventData* event = LoadRecords();
    UIAttendanceItem* cell = todayRewardItem;
    // Cleared on every path, so the claim cannot start a second time; the row is still read
    // through the local cell pointer.
    todayRewardItem = nullptr;
    const ExportAttendReward* row = cell ? &cell->rewardData : nullptr;
    // The row must still be the next day: for day 4 the record must stand at 3. If it has moved to
    // 4 meanwhile, the next day is 5 and the claim ends here.
    if (!event || !row || row->day != event->attendCount + 1 || !event->IsAttendRewardOn(_tapDate)) {
        _claiming = false;
        SetButtonState(false);
        return;
    }
    const int day = row->day, date = _tapDate;
    if (static_cast<int>(row->reward) == kCardDeck) {
        AppManager* app = AppManager::Existing();
        {
            // Groups the taken day, the deck and the user info into one write; its scope ends
            // before the board is told to close.
            engine::PlayerPrefs::Batch batch;
            event->SetAttendCountOn(day, date);
            if (app) {
                app->PurchaseCardDeckId(row->tid, true);
                app->UserInfoSave();
            }
        }
        // Kept for OnCloseComplete, which opens the shop. _claiming stays set on this path, so
        // taps do nothing while the board closes.
        _deckToShow = row->tid;
        OnMessageParam(UIPopupMsg::Custom, row->tid);
        return;
    }
    const CRecieveItem item = BundleOf(*row);
    engine::Ref<UIPopupAttendance> self(this);
    // The claim and its grant go into one save at the gift popup's close, for the day of the tap.
    auto pay = [self, item, day, date] {
        // Uses the free lookup, not the board's members, because the board may no longer exist.
        // The day and date are tested again since the record can change while the gift popup is
        // open.
        UserEventData* e = EventRecord();
        if (e && e->IsAttendRewardOn(date) && e->attendCount + 1 == day) {
            engine::PlayerPrefs::Batch batch;
            e->SetAttendCountOn(day, date);
            GrantGift(item);
        }
        // The grant above does not depend on the board; only its buttons do.
        if (UIPopupAttendance* board = self.Get()) {
            board->_claiming = false;
            board->SetButtonState(false);
        }
    };
    // A day whose row gives nothing is taken with nothing to show.
    UIPopupBase* gift = item == CRecieveItem{} ? nullptr : PopupOpeners::Missions().OpenGift(item);
    // Reached for an empty bundle and also when the gift popup could not be opened; either way the
    // day is settled at once.
    if (!gift) {
        pay();
        return;
    }
    gift->isKeyBackUsed = false;
    // Payment hangs on this handler: it takes the popup off first and then pays, so replacing the
    // handler would drop the grant.
    gift->onPopupMessage = [pay](UIPopupBase* p) {
        UIPopupBase::Pop(p);
        pay();
    };
}

void UIPopupAttendance::OnCloseComplete() {
    // Both conditions hold only after a deck claim; a plain close sends Cancel and opens nothing.
    if (popupParam.msg != UIPopupMsg::Custom || _deckToShow <= 0) return;
    if (UIPopupBase* shop = PopupOpeners::Shop().CanPurchaseCardOpden(_deckToShow))
        shop->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}

void UIPopupAttendance::OnClickClose() {
    if (_claiming || todayRewardItem || !IsCanTouch()) return;
    PlaySoundBtnClick();
    OnMessageParam(UIPopupMsg::Cancel, 0);
}

// While a claim is open the back key claims (and reports the key unused until the claim has ended); else it closes.
bool UIPopupAttendance::OnKeyBack() {
    // During a running claim OnClickReward returns at its own guard, so pressing back repeatedly
    // does not start another.
    if (todayRewardItem || _claiming) {
        OnClickReward();
        return false;
    }
    if (!IsCanTouch()) return false;
    OnMessageParam(UIPopupMsg::Cancel, 0);
    return true;
}
