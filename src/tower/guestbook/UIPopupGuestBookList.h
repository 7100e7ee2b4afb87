#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/ui/CUIListView.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine
struct ExportCookGuest;
class UIPopupGuestBook;

// One row of the guest book's list: the figure of a collected guest with its name and new-guest mark, or the
// silhouette and "???".
class GuestBookListItem : public engine::Component {
public:
    void SetCookGuestData(UIPopupGuestBook& book, int index, ExportCookGuest* row);
    // Parks the figure the row holds.
    void ReleaseGuest(UIPopupGuestBook& book);

    int ItemIndex() const { return item_index; }
    ExportCookGuest* CookGuestData() const { return cookGuestData; }
    engine::GameObject* CookGuest() const { return cook_guest.Get(); }
    bool NewShown() const;
    bool HiddenShown() const;
    std::string NameText() const;

    void Awake() override;

    std::function<void(GuestBookListItem*)> onClick;

private:
    engine::Ref<engine::UISprite> ui_new;
    engine::Ref<engine::UISprite> ui_hidden;
    engine::Ref<engine::UILabel> ui_name;
    engine::Ref<engine::GameObject> cook_guest;
    int item_index = -1;
    ExportCookGuest* cookGuestData = nullptr;
};

// The list view of the guest book, on "ui_book_list": a recycling list of every book row.
class UIPopupGuestBookList : public engine::Component {
public:
    static constexpr const char* kItemTemplate = "Prefab/GuestBook/ui_book_item";

    void Setup(UIPopupGuestBook& book);
    void SetGuestDataList(const std::vector<ExportCookGuest*>& rows);
    void SetActive(bool on);
    CUIListView& ListView() { return ui_listview; }
    // The row object that shows that book index now, or null.
    GuestBookListItem* ItemAt(int index) const;

    std::function<void(GuestBookListItem*)> onClickItem;

private:
    void FillItem(int index, engine::GameObject* object);

    engine::Ref<UIPopupGuestBook> ui_guest_book;
    engine::Ref<engine::GameObject> ui_scrollview;
    std::shared_ptr<const engine::Template> ui_item;
    CUIListView ui_listview;
    const std::vector<ExportCookGuest*>* _rows = nullptr;
    bool _listMade = false;
};
