#pragma once
#include <map>
#include <vector>

#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UILabel;
class UISprite;
class Transform;
}  // namespace engine
struct ExportCookGuest;
class UIPopupGuestBookList;
class UIPopupGuestBookDetail;
class GuestBookListItem;

// The guest book ("ui_popup_guestbook"): a list of every guest the player can collect and a detail view that shows
// one guest large, pages left and right and shares its card. Opening collects the guests whose conditions came
// true; looking at a new guest in the detail view marks it read, saved once when the player leaves that view.
class UIPopupGuestBook : public UIPopupBase {
public:
    enum class ViewState : int { None = 0, GuestList = 1, GuestDetail = 2 };
    static constexpr const char* kTag = "ui_popup_guestbook";

    // The lobby queue's form: the detail view centred on that guest.
    void SetViewDetailItem(const ExportCookGuest* row);
    void SetViewState(ViewState state);
    ViewState GetViewState() const { return viewState; }

    // A figure per guest id, made on first need; null without a template.
    engine::GameObject* GetGuestObject(const ExportCookGuest& row);
    void ReleaseGuestObject(engine::GameObject* figure);

    void SetNewGuestFocus(const ExportCookGuest& row);
    bool HasNewGuestFocus(int id) const { return newGuestFocusDic.count(id) > 0; }
    void ClearNewGuestFocus() { newGuestFocusDic.clear(); }
    // Marks the looked-at new guests read and saves once; nothing (and no save) when there are none.
    void SaveNewGuestFocusData();
    void SetTitleCount();

    int HasGuestCount() const { return hasGuestCount; }
    const std::vector<ExportCookGuest*>& GuestDataListAll() const { return guestDataListAll; }
    UIPopupGuestBookList* ListView() const { return uiGuestBookList.Get(); }
    UIPopupGuestBookDetail* DetailView() const { return uiGuestBookDetail.Get(); }

    void OnClickClose();
    void OnClickBack();
    void OnClickListItem(GuestBookListItem* item);

    void OnAwake() override;
    void OnStart() override;
    void OnCloseComplete() override;
    bool OnKeyBack() override;

private:
    engine::Ref<engine::UILabel> ui_title;
    engine::Ref<engine::UILabel> ui_count;
    engine::Ref<engine::UISprite> ui_dot_line;
    engine::Ref<engine::UISprite> titlePlate;  // behind the list view's white title; optional
    engine::Ref<engine::GameObject> btn_close;
    engine::Ref<engine::GameObject> btn_back;
    engine::Ref<UIPopupGuestBookList> uiGuestBookList;
    engine::Ref<UIPopupGuestBookDetail> uiGuestBookDetail;
    ViewState viewState = ViewState::None;
    int hasGuestCount = 0;
    std::vector<ExportCookGuest*> guestDataListAll;
    std::map<int, ExportCookGuest*> newGuestFocusDic;
    engine::Transform* transGuestParent = nullptr;
    std::map<int, engine::Ref<engine::GameObject>> guestUnitPoolDic;
};
