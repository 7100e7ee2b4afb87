#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "tower/guestbook/GuestBookEntry.h"

namespace engine {
class UILabel;
}  // namespace engine
struct ExportCookGuest;
class UIPopupGuestBook;

// One row of the guest book's list: the figure of a met guest with its name and new-guest mark, or the
// silhouette and "???".
class GuestBookListItem : public GuestBookEntry {
public:
    void SetCookGuestData(UIPopupGuestBook& book, int index, ExportCookGuest* row);
    std::string NameText() const;

    void Awake() override;

    std::function<void(GuestBookListItem*)> onClick;

private:
    engine::Ref<engine::UILabel> ui_name;
};

// The list view of the guest book, on "ui_book_list": a recycling list of every book row.
class UIPopupGuestBookList : public engine::Component {
public:
    static constexpr const char* kItemTemplate = "Prefab/GuestBook/ui_book_item";

    void Setup(UIPopupGuestBook& book);
    void SetGuestDataList(const std::vector<ExportCookGuest*>& rows);
    void SetActive(bool on);
    CUIListView& ListView() { return ui_listview.ListView(); }
    // The row object that shows that book index now, or null.
    GuestBookListItem* ItemAt(int index) const;

    std::function<void(GuestBookListItem*)> onClickItem;

private:
    void FillItem(int index, ExportCookGuest* row, engine::GameObject* object);

    engine::Ref<UIPopupGuestBook> ui_guest_book;
    engine::Ref<engine::GameObject> ui_scrollview;
    std::shared_ptr<const engine::Template> ui_item;
    GuestBookRecycler ui_listview;
};
