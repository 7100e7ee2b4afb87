#include "events/seasonal/UIPopupRewardItem.h"

#include <string>

#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/scrolling/UIGrid.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "tower/guests/CookGuest.h"
#include "tower/guests/PopupGuests.h"

namespace {

constexpr const char* kEntryNames[] = {"star", "shuffle", "hint", "undo", "magic"};

engine::GameObject* ObjectOf(engine::Transform* t) {
    return t ? &t->gameObject() : nullptr;
}

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& o) {
    return o ? &o->transform() : nullptr;
}

bool IsGreeter(const ExportCookGuest& row, int theme) {
    return row.theme == theme && row.kind != GuestKind::Worker && row.kind != GuestKind::Balloon;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupRewardItem::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupRewardItem, OnClickReward)};
    return table;
}

void UIPopupRewardItem::OnAwake() {
    transGuestRoot = ObjectOf(BindChild("Root/Guests"));
    ui_item_grid = ObjectOf(BindChild("Root/Items"));
    for (int i = 0; i < 5; ++i) _entries[i] = ObjectOf(BindChild(std::string("Root/Items/") + kEntryNames[i]));
}

void UIPopupRewardItem::OnStart() {
    LoadGuest(theme_id);
}

void UIPopupRewardItem::SetRewardItem(const CRecieveItem& item) {
    SetRewardItem(item._star, item._shuffle, item._hint, item._undo, item._magic);
}

bool UIPopupRewardItem::SetItemCount(engine::Transform* entry, int count) {
    if (!entry) return false;
    const bool shown = count > 0;
    entry->gameObject().SetActive(shown);
    if (shown)
        if (engine::Transform* label = entry->Find("count"))
            if (auto* text = label->gameObject().GetComponent<engine::UILabel>())
                text->SetText("x" + Format::Number(count));
    return shown;
}

void UIPopupRewardItem::SetRewardItem(int star, int shuffle, int hint, int undo, int magic) {
    _counts = {star, shuffle, hint, undo, magic};
    int shown = 0;
    for (int i = 0; i < 5; ++i) shown += SetItemCount(TransformOf(_entries[i]), _counts[i]) ? 1 : 0;
    engine::Transform* grid = TransformOf(ui_item_grid);
    engine::Transform* starEntry = TransformOf(_entries[0]);
    if (!grid || !starEntry) return;
    // Four or five entries do not fit one row: the star stands above the others.
    _starAbove = shown > 3;
    if (_starAbove) {
        starEntry->SetParent(grid->parent(), false);
        starEntry->SetLocalPosition({0, 145, 0});
        starEntry->SetLocalScale({1.15f, 1.15f, 1});
        grid->SetLocalPosition({0, -10, 0});
        grid->SetLocalScale({1, 1, 1});
    } else {
        starEntry->SetParent(grid, false);
        starEntry->SetSiblingIndex(0);
        starEntry->SetLocalScale({1, 1, 1});
        grid->SetLocalPosition({0, 50, 0});
        grid->SetLocalScale({1.15f, 1.15f, 1});
    }
    if (auto* layout = grid->gameObject().GetComponent<engine::UIGrid>()) layout->Reposition();
}

int UIPopupRewardItem::ShownEntries() const {
    int shown = 0;
    for (const auto& entry : _entries)
        if (entry && entry->activeSelf()) ++shown;
    return shown;
}

void UIPopupRewardItem::LoadGuest(int themeId) {
    for (const auto& guest : guestList)
        if (CookGuest* g = guest.Get()) engine::GameObject::Destroy(&g->gameObject());
    guestList.clear();
    engine::Transform* root = TransformOf(transGuestRoot);
    DataManager* data = DataManager::Existing();
    if (!root || !data) return;
    std::vector<const ExportCookGuest*> rows;
    for (const ExportCookGuest& row : data->exportCookGuestList)
        if (IsGreeter(row, themeId)) rows.push_back(&row);
    if (rows.empty() && themeId != 0)
        for (const ExportCookGuest& row : data->exportCookGuestList)
            if (IsGreeter(row, 0)) rows.push_back(&row);
    std::vector<engine::Transform*> places;
    for (int i = 0; i < root->childCount(); ++i) places.push_back(root->GetChild(i));
    guestList.assign(places.size(), {});
    PlacePopupGuests(places, guestList, std::move(rows));
    for (const auto& guest : guestList)
        if (CookGuest* g = guest.Get()) g->SetAniState(CookGuest::AnimationState::Greeting);
}

void UIPopupRewardItem::OnClickReward() {
    if (_closing || !IsCanTouch()) return;
    _closing = true;
    OnMessageParam(UIPopupMsg::Ok, 0);
}

bool UIPopupRewardItem::OnKeyBack() {
    PlaySoundBtnClick();
    OnClickReward();
    return true;
}
