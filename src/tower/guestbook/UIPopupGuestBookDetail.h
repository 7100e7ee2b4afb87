/*
 * Declares the pages of the guest book's detail view and the view that fills, centres and shares
 * them. A page works out its own size each frame, while the view holds what concerns them
 * together: the bound rows, the focused page and the running share. Call Setup once, then
 * SetGuestDataList, and only then one of the focus methods, which look into the bound list.
 */
#pragma once
#include <memory>
#include <vector>

#include "data/app/AppEnums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "tower/guestbook/GuestBookEntry.h"

namespace engine {
class UICenterOnChild;
class UICollider;
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine
struct ExportCookGuest;
class UIPopupGuestBook;

// One page of the detail view: a guest large, growing towards the middle of the view.
class GuestBookDetailItem : public GuestBookEntry {
public:
    // The figure's scale one page width or more from the middle, and the scale at the middle.
    // Their ratio also sizes the new-guest mark.
    static constexpr float GuestScaleMin = 1.5f;
    static constexpr float GuestScaleMax = 2.0f;

    void SetCookGuestData(UIPopupGuestBook& book, int index, ExportCookGuest* row);

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::UIPanel> ui_panel;
    // Its width is the distance over which a page shrinks from full to smallest size; without it
    // Update does nothing.
    engine::Ref<engine::UICollider> boxCollider;
};

// The detail view of the guest book, on "ui_book_detail": one page per book row, centred, with the guest's name,
// description, paging buttons and the three share buttons.
class UIPopupGuestBookDetail : public engine::Component {
public:
    static constexpr const char* kPageTemplate = "Prefab/GuestBook/ui_book_page";
    static constexpr const char* kCaptureTemplate = "Prefab/Common/ui_guest_capture";
    static constexpr float kDimmedAlpha = 0.35f;

    void Setup(UIPopupGuestBook& book);
    void SetGuestDataList(const std::vector<ExportCookGuest*>& rows);
    // Centres the page of that row, or the first page when the row's index is negative.
    void SetFocusItem(const ExportCookGuest* row);
    void SetFocusIndex(int index);
    void SetActive(bool on);

    // Stays -1 from binding a list until a page has been centred.
    int FocusIndex() const { return _focuseIndex; }
    GuestBookDetailItem* FocusItem() const { return _focusItem.Get(); }
    SHARE_KIND ShareKind() const { return share_kind; }
    CUIListView& ListView() { return ui_listview.ListView(); }
    engine::UILabel* NameLabel() const { return ui_name.Get(); }
    engine::UILabel* DescLabel() const { return ui_desc.Get(); }
    engine::UISprite* LeftButton() const { return btn_left.Get(); }
    engine::UISprite* RightButton() const { return btn_right.Get(); }

    void OnClickLeft();
    void OnClickRight();
    void OnClickShare(SHARE_KIND kind);
    void OnScrollCenter(engine::GameObject* centered);

private:
    void FillItem(int index, ExportCookGuest* row, engine::GameObject* object);
    void SetFocusInfo(GuestBookDetailItem* item);
    void MoveFocus(int step);
    // Counts as 0 while no rows are bound, which makes MoveFocus refuse each step.
    int RowCount() const { return ui_listview.Rows() ? int(ui_listview.Rows()->size()) : 0; }
    engine::FrameTask ShareTask(SHARE_KIND kind, const ExportCookGuest* row);

    engine::Ref<UIPopupGuestBook> ui_guest_book;
    engine::Ref<engine::UILabel> ui_name;
    engine::Ref<engine::UILabel> ui_desc;
    engine::Ref<engine::UISprite> btn_left;
    engine::Ref<engine::UISprite> btn_right;
    engine::Ref<engine::GameObject> ui_scrollview;
    engine::Ref<engine::UICenterOnChild> ui_center_child;
    std::shared_ptr<const engine::Template> ui_item;
    GuestBookRecycler ui_listview;
    // Anything but NONE means a share is running and blocks the next one.
    SHARE_KIND share_kind = SHARE_KIND::NONE;
    engine::Ref<engine::GameObject> ui_guest_capture;  // the share card, made on the first share
    int _focuseIndex = -1;
    // The page last handled by SetFocusInfo, kept so its figure can be sent back to idle when
    // another page takes over.
    engine::Ref<GuestBookDetailItem> _focusItem;
};
