/*
 * Fills a reward popup with up to five item counts and a group of greeting guests, then reports Ok
 * on the first accepted tap. OnAwake binds the entries that SetRewardItem later shows, hides and
 * arranges, so the counts must be set after it. OnStart loads the guests from theme_id, which
 * therefore has to be set before then. The top bar's particle effect starts in OnAwake and is
 * stopped on both ways out, the completed close and the teardown.
 */
#include "events/seasonal/UIPopupRewardItem.h"

#include <string>
#include <utility>

#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/scrolling/UIGrid.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "match/hud/TopUI.h"
#include "tower/guests/CookGuest.h"
#include "tower/guests/PopupGuests.h"

namespace {

engine::GameObject* ObjectOf(engine::Transform* t) {
    return t ? &t->gameObject() : nullptr;
}

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& o) {
    return o ? &o->transform() : nullptr;
}

// Workers and balloons of the theme are left out, so a theme that has only those counts as having
// no greeters and LoadGuest falls back.
bool IsGreeter(const ExportCookGuest& row, int theme) {
    return row.theme == theme && row.kind != GuestKind::Worker && row.kind != GuestKind::Balloon;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupRewardItem::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupRewardItem, OnClickReward)};
    return table;
}

void UIPopupRewardItem::OnAwake() {
    transRoot = &gameObject();
    transGuestRoot = ObjectOf(BindChild("Root/Guests"));
    ui_item_grid = ObjectOf(BindChild("Root/Items"));
    transStar = ObjectOf(BindChild("Root/Items/star"));
    transShuffle = ObjectOf(BindChild("Root/Items/shuffle"));
    transHint = ObjectOf(BindChild("Root/Items/hint"));
    transUndo = ObjectOf(BindChild("Root/Items/undo"));
    transMagic = ObjectOf(BindChild("Root/Items/magic"));
    // The top bar's celebration plays while the reward shows.
    if (TopUI* top = TopUI::Instance()) top->PlayMenuPurchaseParticle(true, false, false);
}

void UIPopupRewardItem::OnCloseComplete() {
    if (TopUI* top = TopUI::Instance()) top->StopMenuPurchaseParticle();
}

// Taken down without its close (the scene going), the celebration still ends.
void UIPopupRewardItem::OnDestoryPopup() {
    if (TopUI* top = TopUI::Instance()) top->StopMenuPurchaseParticle();
}

std::array<engine::GameObject*, 5> UIPopupRewardItem::Entries() const {
    return {transStar.Get(), transShuffle.Get(), transHint.Get(), transUndo.Get(), transMagic.Get()};
}

void UIPopupRewardItem::SetGuestStatus(CookGuest::AnimationState aniState) {
    for (const auto& guest : guestList)
        if (CookGuest* g = guest.Get()) g->SetAniState(aniState);
}

// The theme is read here and not in OnAwake, which leaves the opener time to set theme_id after
// the popup is created.
void UIPopupRewardItem::OnStart() {
    LoadGuest(theme_id);
}

void UIPopupRewardItem::SetRewardItem(const CRecieveItem& item) {
    SetRewardItem(item._star, item._shuffle, item._hint, item._undo, item._magic);
}

bool UIPopupRewardItem::SetItemCount(engine::GameObject* trans_item, int item_count) {
    if (!trans_item) return false;
    const bool shown = item_count > 0;
    trans_item->SetActive(shown);
    // The count label is optional: an entry without one is still shown and still counts as shown
    // for the layout.
    if (shown)
        if (engine::Transform* label = trans_item->transform().Find("count"))
            if (auto* text = label->gameObject().GetComponent<engine::UILabel>())
                text->SetText("x" + Format::Number(item_count));
    return shown;
}

// Works in two steps: each entry is shown or hidden by its count, then the number shown picks the
// layout. With 3 stars, 1 shuffle and 1 hint, three entries show and the star stays in the grid;
// adding 1 undo makes four and lifts it out. Both branches set parent and scales anew, so the
// method can be called again with another bundle.
void UIPopupRewardItem::SetRewardItem(int star, int shuffle, int hint, int undo, int magic) {
    count_star = star;
    count_shuffle = shuffle;
    count_hint = hint;
    count_undo = undo;
    count_magic = magic;
    int shown = 0;
    for (auto [entry, count] : {std::pair{transStar.Get(), count_star}, std::pair{transShuffle.Get(), count_shuffle},
                                std::pair{transHint.Get(), count_hint}, std::pair{transUndo.Get(), count_undo},
                                std::pair{transMagic.Get(), count_magic}})
        shown += SetItemCount(entry, count) ? 1 : 0;
    engine::Transform* grid = TransformOf(ui_item_grid);
    engine::Transform* starEntry = TransformOf(transStar);
    // The counts are already on show by now; without the grid or the star entry only the
    // arrangement is skipped.
    if (!grid || !starEntry) return;
    // Four or five entries do not fit one row: the star stands above the others.
    _starAbove = shown > 3;
    if (_starAbove) {
        // The star becomes the grid's sibling, so the grid no longer arranges it and its position
        // and its enlarged scale are set by hand.
        starEntry->SetParent(grid->parent(), false);
        starEntry->SetLocalPosition({0, 145, 0});
        starEntry->SetLocalScale({1.15f, 1.15f, 1});
        grid->SetLocalPosition({0, -10, 0});
        grid->SetLocalScale({1, 1, 1});
    } else {
        starEntry->SetParent(grid, false);
        // Back in the grid the star must be the first child again to keep its place before the
        // shuffle.
        starEntry->SetSiblingIndex(0);
        // The star's own scale returns to 1 because the grid's 1.15 below already enlarges its
        // children; keeping both would give about 1.32.
        starEntry->SetLocalScale({1, 1, 1});
        grid->SetLocalPosition({0, 50, 0});
        grid->SetLocalScale({1.15f, 1.15f, 1});
    }
    // Comes last, when the shown entries and the star's parent are settled, since both decide what
    // the grid has to arrange.
    if (auto* layout = grid->gameObject().GetComponent<engine::UIGrid>()) layout->Reposition();
}

int UIPopupRewardItem::ShownEntries() const {
    int shown = 0;
    // Reads the entry's own active flag, the one SetItemCount sets, so an inactive parent does not
    // change the result.
    for (const engine::GameObject* entry : Entries())
        if (entry && entry->activeSelf()) ++shown;
    return shown;
}

// Replaces the guests: the old ones are destroyed first, so a second call with another theme does
// not leave both groups standing. If the guest root or the tables are absent, the list stays
// empty.
void UIPopupRewardItem::LoadGuest(int themeId) {
    for (const auto& guest : guestList)
        if (CookGuest* g = guest.Get()) engine::GameObject::Destroy(&g->gameObject());
    guestList.clear();
    engine::Transform* root = TransformOf(transGuestRoot);
    DataManager* data = DataManager::Existing();
    if (!root || !data) return;
    std::vector<const ExportCookGuest*> rows;
    // The row is bound by reference because its address is kept; a copy made by the loop would be
    // gone before the guests are placed.
    for (const ExportCookGuest& row : data->exportCookGuestList)
        if (IsGreeter(row, themeId)) rows.push_back(&row);
    // A theme without greeters borrows those of theme 0. For theme 0 itself the second pass is
    // skipped, as it would find the same nothing.
    if (rows.empty() && themeId != 0)
        for (const ExportCookGuest& row : data->exportCookGuestList)
            if (IsGreeter(row, 0)) rows.push_back(&row);
    // The children of the guest root are the places, so the layout decides how many guests can
    // stand, and guestList gets one reference for each.
    std::vector<engine::Transform*> places;
    for (int i = 0; i < root->childCount(); ++i) places.push_back(root->GetChild(i));
    guestList.assign(places.size(), {});
    PlacePopupGuests(places, guestList, std::move(rows));
    SetGuestStatus(CookGuest::AnimationState::Greeting);
}

void UIPopupRewardItem::OnClickReward() {
    if (_closing || !IsCanTouch()) return;
    // Set before the message goes out, so a second tap during the close cannot send another Ok.
    _closing = true;
    OnMessageParam(UIPopupMsg::Ok, 0);
}

bool UIPopupRewardItem::OnKeyBack() {
    // The back key reaches OnClickReward without the button, so the click sound is played here.
    PlaySoundBtnClick();
    OnClickReward();
    return true;
}
