/*
 * Runs the guest book popup, which switches between a list of guests and a detail page over the
 * same rows. Waking binds the children, collects guests that are due and counts them; each view
 * change then hands the rows to the view shown and redraws the title. Figures are pooled by guest
 * id and lent to the entries. Guests noted as read are gathered in a map and written out together
 * when the list is shown or the close button is used.
 */
#include "tower/guestbook/UIPopupGuestBook.h"

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/text/UILabel.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/StageManager.h"
#include "tower/guestbook/GuestBookFigures.h"
#include "tower/guestbook/UIPopupGuestBookDetail.h"
#include "tower/guestbook/UIPopupGuestBookList.h"

namespace {
// Turns 0 to 255 channels into 0 to 1 with full alpha, so 44 becomes about 0.17.
constexpr engine::Color Rgb(int r, int g, int b) {
    return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, 1};
}
constexpr engine::Color kListRule = Rgb(44, 124, 231);
constexpr engine::Color kDetailTitle = Rgb(75, 137, 220);
constexpr const char* kListCount = "[FCFF00]{0}[-][21569D]/{1}[-]";
constexpr const char* kDetailCount = "[4B89DC]{0}[-][21569D]/{1}[-]";

// Replaces the first {0} and the first {1} and leaves the colour codes in place: 12 and 40 show as
// 12/40. A form without a mark is left unchanged there.
std::string CountText(const char* form, int has, int all) {
    std::string text = form;
    auto put = [&text](std::string_view mark, int value) {
        const size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), std::to_string(value));
    };
    put("{0}", has);
    put("{1}", all);
    return text;
}

void SetShown(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void UIPopupGuestBook::OnAwake() {
    transGuestParent = BindChild("guest_parent");
    ui_title = Bind<engine::UILabel>("ui_bg/ui_title");
    ui_count = Bind<engine::UILabel>("ui_bg/ui_count");
    ui_dot_line = Bind<engine::UISprite>("ui_bg/ui_dot_line");
    titlePlate = Bind<engine::UISprite>("ui_bg/ui_title_plate");
    // Callbacks go through a Ref, so a click that comes after the popup is destroyed does nothing.
    engine::Ref<UIPopupGuestBook> self(this);
    if (engine::Transform* t = BindChild("btn_close")) {
        btn_close = &t->gameObject();
        UIButtonEvent::Get(*btn_close)->onClick = [self] {
            if (UIPopupGuestBook* book = self.Get()) book->OnClickClose();
        };
    }
    if (engine::Transform* t = BindChild("btn_back")) {
        btn_back = &t->gameObject();
        UIButtonEvent::Get(*btn_back)->onClick = [self] {
            if (UIPopupGuestBook* book = self.Get()) book->OnClickBack();
        };
    }
    if (engine::Transform* t = BindChild("ui_book_list")) {
        uiGuestBookList = t->gameObject().AddComponent<UIPopupGuestBookList>();
        uiGuestBookList->Setup(*this);
        uiGuestBookList->onClickItem = [self](GuestBookListItem* item) {
            if (UIPopupGuestBook* book = self.Get()) book->OnClickListItem(item);
        };
    }
    if (engine::Transform* t = BindChild("ui_book_detail")) {
        uiGuestBookDetail = t->gameObject().AddComponent<UIPopupGuestBookDetail>();
        uiGuestBookDetail->Setup(*this);
    }

    // What came true since the last look is collected now, so the count shows it and the lobby does not offer
    // the book again for it.
    if (AppManager* app = AppManager::Existing()) {
        // Has to run before the rows are counted below, or newly collected guests would be missing
        // from the title's count.
        app->GuestCollectAllCheck();
        app->ResetGuestCollectAddCount();
    }
    if (DataManager* data = DataManager::Existing()) guestDataListAll = data->GetCookGuesBooktList();
    hasGuestCount = 0;
    for (const ExportCookGuest* row : guestDataListAll)
        if (row && row->IsCollected()) ++hasGuestCount;
}

void UIPopupGuestBook::OnStart() {
    // A caller may have opened a guest's page before this runs; the check keeps that page from
    // being replaced by the list.
    if (viewState == ViewState::None) SetViewState(ViewState::GuestList);
}

// The view changes first because that gives the detail page its rows, which it needs before it is
// told which one to focus.
void UIPopupGuestBook::SetViewDetailItem(const ExportCookGuest* row) {
    SetViewState(ViewState::GuestDetail);
    if (uiGuestBookDetail) uiGuestBookDetail->SetFocusItem(row);
}

void UIPopupGuestBook::SetViewState(ViewState state) {
    viewState = state;
    if (state == ViewState::GuestList) {
        // Saved before the list gets its rows, so its entries are filled from the updated guests.
        SaveNewGuestFocusData();
        SetShown(btn_back.Get(), false);
        if (uiGuestBookDetail) uiGuestBookDetail->SetActive(false);
        if (uiGuestBookList) {
            uiGuestBookList->SetActive(true);
            uiGuestBookList->SetGuestDataList(guestDataListAll);
        }
    } else if (state == ViewState::GuestDetail) {
        ClearNewGuestFocus();
        SetShown(btn_back.Get(), true);
        if (uiGuestBookList) uiGuestBookList->SetActive(false);
        if (uiGuestBookDetail) {
            uiGuestBookDetail->SetActive(true);
            uiGuestBookDetail->SetGuestDataList(guestDataListAll);
        }
    }
    SetTitleCount();
}

void UIPopupGuestBook::SetTitleCount() {
    // A state of None is styled as the list.
    const bool list = viewState != ViewState::GuestDetail;
    if (ui_title) ui_title->SetColor(list ? engine::Color::White() : kDetailTitle);
    // White ink needs its plate; the detail view's blue ink reads on the panel itself.
    if (titlePlate) titlePlate->gameObject().SetActive(list);
    if (ui_count)
        ui_count->SetText(CountText(list ? kListCount : kDetailCount, hasGuestCount, int(guestDataListAll.size())));
    if (ui_dot_line) ui_dot_line->SetColor(list ? kListRule : engine::Color::White());
}

engine::GameObject* UIPopupGuestBook::GetGuestObject(const ExportCookGuest& row) {
    // There is one figure per guest id, so the list and the detail page get the same object and
    // the last to ask holds it. An entry whose figure was destroyed is made anew.
    if (auto it = guestUnitPoolDic.find(row.id); it != guestUnitPoolDic.end() && it->second) return it->second.Get();
    engine::GameObject* figure = guestbook::MakeFigure(row, transGuestParent ? transGuestParent : &transform());
    // A failure is not stored, so the next request tries again.
    if (!figure) return nullptr;
    guestUnitPoolDic[row.id] = figure;
    return figure;
}

// Parks the figure under guest_parent, still in the pool. Its scale is left alone because ShowRow
// sets it on the next loan.
void UIPopupGuestBook::ReleaseGuestObject(engine::GameObject* figure) {
    if (!figure || !transGuestParent) return;
    figure->transform().SetParent(transGuestParent, false);
    figure->transform().SetLocalPosition({});
}

void UIPopupGuestBook::SetNewGuestFocus(const ExportCookGuest& row) {
    // Focusing the same guest again keeps the one entry.
    newGuestFocusDic.try_emplace(row.id, const_cast<ExportCookGuest*>(&row));
}

void UIPopupGuestBook::SaveNewGuestFocusData() {
    // Returning early avoids a needless save when no guest was focused; otherwise one save covers
    // the whole batch.
    if (newGuestFocusDic.empty()) return;
    for (auto& [id, row] : newGuestFocusDic)
        if (row) row->SetNewGuestOwner();
    newGuestFocusDic.clear();
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
}

void UIPopupGuestBook::OnClickListItem(GuestBookListItem* item) {
    PlaySoundBtnClick();
    // A click that arrives after the view has left the list is ignored.
    if (!item || viewState != ViewState::GuestList) return;
    SetViewDetailItem(item->CookGuestData());
}

void UIPopupGuestBook::OnClickBack() {
    PlaySoundBtnClick();
    SetViewState(ViewState::GuestList);
}

void UIPopupGuestBook::OnClickClose() {
    PlaySoundBtnClick();
    // Marks are written before the popup is cancelled, since closing from the detail page does not
    // pass through the list.
    SaveNewGuestFocusData();
    OnPopupCancel();
}

bool UIPopupGuestBook::OnKeyBack() {
    if (viewState == ViewState::GuestDetail) {
        // While touch is locked the key is still consumed, so it cannot close the book from the
        // detail page.
        if (IsCanTouch()) SetViewState(ViewState::GuestList);
        return true;
    }
    return UIPopupBase::OnKeyBack();
}

void UIPopupGuestBook::OnCloseComplete() {
    AppManager* app = AppManager::Existing();
    StageManager* stage = app ? app->GetStageManager() : nullptr;
    // Reading guests can change what the bar should announce, so it checks again once the book has
    // closed.
    if (stage && stage->Neighbours().bottomBar) stage->Neighbours().bottomBar->CheckAlmanacNoti();
}
