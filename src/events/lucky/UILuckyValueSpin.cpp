/*
 * Loads the bonus rows once, brings the running card's row to the front and draws the row the reel
 * stops on. Items hold pointers into luckyBonusList and the drawn index counts in that same order.
 * The list therefore has to be complete and in its final order before the items are made.
 */
#include "events/lucky/UILuckyValueSpin.h"

#include <algorithm>
#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserEventRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/text/UILabel.h"
#include "events/lucky/LuckyCardsFlow.h"
#include "framework/core/Culture.h"

void UILuckyValueSpin::UILuckyValueItem::Init() {
    UILuckySpinItem::Init();
    _count = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("ui_count"));
}

void UILuckyValueSpin::UILuckyValueItem::SetData(const ExportLuckyBonus* row) {
    luckyBonusData = row;
    // A null row leaves the label's old text standing; a negative count is shown as +0.
    if (!row) return;
    if (engine::UILabel* count = _count.Get()) count->SetText("+" + Format::Number(std::max(row->count, 0)));
}

void UILuckyValueSpin::Init() {
    UILuckySpin::Init();
    if (!childList.empty()) return;
    DataManager* data = DataManager::Existing();
    if (data) luckyBonusList = data->GetLuckyBonusList();
    // The running card's bonus is shown first.
    AppManager* app = AppManager::Existing();
    const UserLuckyCardData* record = app ? app->UserLuckyCard() : nullptr;
    if (record && record->itemCount > 0) {
        auto it = std::find_if(luckyBonusList.begin(), luckyBonusList.end(),
                               [&](const ExportLuckyBonus& b) { return b.count == record->itemCount; });
        // Moves one row to the front and keeps the others in order: counts 10, 20, 30 with 30
        // running become 30, 10, 20.
        if (it != luckyBonusList.end()) std::rotate(luckyBonusList.begin(), it, it + 1);
    }
    ItemCount = static_cast<int>(luckyBonusList.size());
    MakeItems<UILuckyValueItem>(kItems, kItemSpacing, "Prefab/Lucky/luckyvalue_item");
}

void UILuckyValueSpin::UpdateItem(UILuckySpinItem& item) {
    auto* value = dynamic_cast<UILuckyValueItem*>(&item);
    // An item of another type, or one whose index has no row, is left unchanged.
    if (!value || item.index < 0 || item.index >= static_cast<int>(luckyBonusList.size())) return;
    value->SetData(&luckyBonusList[item.index]);
}

void UILuckyValueSpin::SetSpinRandomIndex() {
    SelectIndex = lucky::DrawLuckyBonus(luckyBonusList, range);
}
