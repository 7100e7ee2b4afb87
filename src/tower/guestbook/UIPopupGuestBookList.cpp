/*
 * Fills the rows of the guest list and passes their taps on. SetGuestDataList binds the book's
 * rows to the recycler, which calls FillItem for each row object it needs; that sets figure, name
 * and tap handler. Setup has to come first, as the binding uses its scroll view and template.
 */
#include "tower/guestbook/UIPopupGuestBookList.h"

#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UILabel.h"
#include "framework/ui/UIButtonEvent.h"
#include "tower/guestbook/GuestBookFigures.h"
#include "tower/guestbook/UIPopupGuestBook.h"

namespace {
constexpr GuestBookEntry::FigurePlace kRowFigure{{0, -40, 0}, {1.2f, 1.2f, 0}};
}  // namespace

// ---- Row ----

void GuestBookListItem::Awake() {
    BindMarks();
    ui_name = Bind<engine::UILabel>("ui_name");
    engine::Ref<GuestBookListItem> self(this);
    // The handler is looked up at the tap and not here, because FillItem assigns it only after the
    // row has awoken.
    UIButtonEvent::Get(gameObject())->onClick = [self] {
        GuestBookListItem* item = self.Get();
        if (item && item->onClick) item->onClick(item);
    };
}

void GuestBookListItem::SetCookGuestData(UIPopupGuestBook& book, int index, ExportCookGuest* row) {
    engine::GameObject* figure = ShowRow(book, index, row, kRowFigure);
    // A missing row is treated like an uncollected guest.
    if (ui_name) ui_name->SetText(row && row->IsCollected() ? row->Name() : std::string("???"));
    // Set at each fill, so the figure stands idle whatever it played before.
    if (figure) guestbook::SetFigureAni(*figure, guestbook::FigureAni::Idle);
}

std::string GuestBookListItem::NameText() const {
    return ui_name ? ui_name->text() : std::string();
}

// ---- List ----

void UIPopupGuestBookList::Setup(UIPopupGuestBook& book) {
    ui_guest_book = &book;
    ui_item = engine::Resources::LoadTemplate(kItemTemplate);
    if (engine::Transform* t = BindChild("ui_scrollview")) ui_scrollview = &t->gameObject();
}

void UIPopupGuestBookList::SetActive(bool on) {
    gameObject().SetActive(on);
}

void UIPopupGuestBookList::SetGuestDataList(const std::vector<ExportCookGuest*>& rows) {
    engine::Ref<UIPopupGuestBookList> self(this);
    ui_listview.Bind(rows, ui_scrollview.Get(), ui_item,
                     [self](int index, ExportCookGuest* row, engine::GameObject* o) {
                         if (UIPopupGuestBookList* list = self.Get()) list->FillItem(index, row, o);
                     });
}

void UIPopupGuestBookList::FillItem(int index, ExportCookGuest* row, engine::GameObject* object) {
    auto* item = object ? object->GetComponent<GuestBookListItem>() : nullptr;
    UIPopupGuestBook* book = ui_guest_book.Get();
    if (!item || !book) return;
    item->SetCookGuestData(*book, index, row);
    // This is a copy, so onClickItem has to be set before the rows are filled; a later change
    // reaches a row only at its next fill.
    item->onClick = onClickItem;
}

// Gives null both when the list has no object for the index and when that object carries no row
// component.
GuestBookListItem* UIPopupGuestBookList::ItemAt(int index) const {
    engine::GameObject* object = ui_listview.ListView().GetItem(index);
    return object ? object->GetComponent<GuestBookListItem>() : nullptr;
}
