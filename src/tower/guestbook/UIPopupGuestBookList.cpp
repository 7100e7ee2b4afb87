#include "tower/guestbook/UIPopupGuestBookList.h"

#include "data/tables/ExportCookRecords.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/ui/UIButtonEvent.h"
#include "tower/guestbook/GuestBookFigures.h"
#include "tower/guestbook/UIPopupGuestBook.h"

namespace {
constexpr engine::Vector3 kRowFigurePos{0, -40, 0};
constexpr engine::Vector3 kRowFigureScale{1.2f, 1.2f, 0};

bool Shown(const engine::Component* c) {
    return c && c->gameObject().activeSelf();
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

// ---- Row ----

void GuestBookListItem::Awake() {
    ui_new = Bind<engine::UISprite>("ui_new");
    ui_hidden = Bind<engine::UISprite>("ui_hidden");
    ui_name = Bind<engine::UILabel>("ui_name");
    engine::Ref<GuestBookListItem> self(this);
    UIButtonEvent::Get(gameObject())->onClick = [self] {
        GuestBookListItem* item = self.Get();
        if (item && item->onClick) item->onClick(item);
    };
}

void GuestBookListItem::ReleaseGuest(UIPopupGuestBook& book) {
    if (cook_guest) book.ReleaseGuestObject(cook_guest.Get());
    cook_guest = nullptr;
}

void GuestBookListItem::SetCookGuestData(UIPopupGuestBook& book, int index, ExportCookGuest* row) {
    ReleaseGuest(book);
    item_index = index;
    cookGuestData = row;
    if (!row || !row->IsCollected()) {
        if (ui_name) ui_name->SetText("???");
        Show(ui_new.Get(), false);
        if (ui_hidden && row) ui_hidden->SetSpriteName(row->res + "_hidden");
        Show(ui_hidden.Get(), true);
        return;
    }
    if (ui_name) ui_name->SetText(row->Name());
    Show(ui_new.Get(), row->IsNewGuestOwner());
    Show(ui_hidden.Get(), false);
    engine::GameObject* figure = book.GetGuestObject(*row);
    if (!figure) return;
    guestbook::PrepareFigure(*figure, *row);
    guestbook::SetFigureAni(*figure, guestbook::FigureAni::Idle);
    guestbook::SetFigureDepth(*figure, int(row->kind) * 50 + 200);
    figure->transform().SetParent(&transform(), false);
    figure->transform().SetLocalPosition(kRowFigurePos);
    figure->transform().SetLocalScale(kRowFigureScale);
    cook_guest = figure;
}

bool GuestBookListItem::NewShown() const {
    return Shown(ui_new.Get());
}
bool GuestBookListItem::HiddenShown() const {
    return Shown(ui_hidden.Get());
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
    _rows = &rows;
    if (_listMade) {
        ui_listview.Refresh();
        return;
    }
    if (!ui_scrollview || !ui_item) return;
    _listMade = true;
    ui_listview.m_scItemList = ui_scrollview;
    ui_listview.m_pfItem = ui_item;
    engine::Ref<UIPopupGuestBookList> self(this);
    ui_listview.OnUpdateItem = [self](int index, engine::GameObject* object) {
        if (UIPopupGuestBookList* list = self.Get()) list->FillItem(index, object);
    };
    ui_listview.OnGetItemCount = [self] {
        UIPopupGuestBookList* list = self.Get();
        return list && list->_rows ? int(list->_rows->size()) : 0;
    };
    ui_listview.Init();
}

void UIPopupGuestBookList::FillItem(int index, engine::GameObject* object) {
    auto* item = object ? object->GetComponent<GuestBookListItem>() : nullptr;
    UIPopupGuestBook* book = ui_guest_book.Get();
    if (!item || !book || !_rows || index < 0 || index >= int(_rows->size())) return;
    item->SetCookGuestData(*book, index, (*_rows)[size_t(index)]);
    item->onClick = onClickItem;
}

GuestBookListItem* UIPopupGuestBookList::ItemAt(int index) const {
    engine::GameObject* object = ui_listview.GetItem(index);
    return object ? object->GetComponent<GuestBookListItem>() : nullptr;
}
