/*
 * Shows one guest row in an entry and feeds the rows to a recycling list. An entry borrows its
 * figure from the book and gives it back before it shows another row, while the recycler hands
 * rows to the view's fill callback as the list asks for them.
 */
#include "tower/guestbook/GuestBookEntry.h"

#include <algorithm>

#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "tower/guestbook/GuestBookFigures.h"
#include "tower/guestbook/UIPopupGuestBook.h"

namespace {
bool Shown(const engine::Component* c) {
    return c && c->gameObject().activeSelf();
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

// ---- Entry ----

void GuestBookEntry::BindMarks() {
    ui_new = Bind<engine::UISprite>("ui_new");
    ui_hidden = Bind<engine::UISprite>("ui_hidden");
}

void GuestBookEntry::ReleaseGuest(UIPopupGuestBook& book) {
    if (cook_guest) book.ReleaseGuestObject(cook_guest.Get());
    cook_guest = nullptr;
}

engine::GameObject* GuestBookEntry::ShowRow(UIPopupGuestBook& book, int index, ExportCookGuest* row,
                                            const FigurePlace& place) {
    // Comes first because a recycled entry may still hold the figure of its former row.
    ReleaseGuest(book);
    item_index = index;
    cookGuestData = row;
    if (!row || !row->IsCollected()) {
        Show(ui_new.Get(), false);
        // A guest with res "cat" gets the sprite "cat_hidden"; a null row keeps the sprite set
        // before.
        if (ui_hidden && row) ui_hidden->SetSpriteName(row->res + "_hidden");
        Show(ui_hidden.Get(), true);
        return nullptr;
    }
    Show(ui_new.Get(), row->IsNewGuestOwner());
    Show(ui_hidden.Get(), false);
    engine::GameObject* figure = book.GetGuestObject(*row);
    if (!figure) return nullptr;
    guestbook::PrepareFigure(*figure, *row);
    // Kinds are drawn 50 apart from a base of 200, so kind 2 gives 2 * 50 + 200 = 300.
    guestbook::SetFigureDepth(*figure, int(row->kind) * 50 + 200);
    figure->transform().SetParent(&transform(), false);
    figure->transform().SetLocalPosition(place.position);
    figure->transform().SetLocalScale(place.scale);
    cook_guest = figure;
    return figure;
}

bool GuestBookEntry::NewShown() const {
    return Shown(ui_new.Get());
}
bool GuestBookEntry::HiddenShown() const {
    return Shown(ui_hidden.Get());
}

// ---- Recycling list ----

void GuestBookRecycler::Bind(const std::vector<ExportCookGuest*>& rows, engine::GameObject* scrollView,
                             std::shared_ptr<const engine::Template> item, Fill fill) {
    // Only the address is kept, so the caller's vector must outlive its use here. The list
    // callbacks read these members, so a refresh picks up new rows and a new fill.
    _rows = &rows;
    _fill = std::move(fill);
    if (_made) {
        _list.Refresh();
        return;
    }
    // _made is still false here, so a later binding can try again.
    if (!scrollView || !item) return;
    _made = true;
    _list.m_scItemList = scrollView;
    _list.m_pfItem = std::move(item);
    // The list lives inside this recycler, so its callbacks never outlive it.
    _list.OnUpdateItem = [this](int index, engine::GameObject* object) {
        if (!_rows || !_fill || index < 0 || index >= int(_rows->size())) return;
        _fill(index, (*_rows)[size_t(index)], object);
    };
    _list.OnGetItemCount = [this] { return _rows ? int(_rows->size()) : 0; };
    _list.Init();
}

int GuestBookRecycler::IndexOf(const ExportCookGuest* row) const {
    if (!_rows || !row) return -1;
    auto it = std::find(_rows->begin(), _rows->end(), row);
    return it == _rows->end() ? -1 : int(it - _rows->begin());
}
