#include "events/lucky/UILuckyCardSpin.h"

#include <algorithm>
#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportSkinRecords.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserItemData.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "events/lucky/LuckyCardsFlow.h"
#include "framework/core/Extensions.h"

namespace {

const UserLuckyCardData* Record() {
    AppManager* app = AppManager::Existing();
    return app ? app->UserLuckyCard() : nullptr;
}

}  // namespace

void UILuckyCardSpin::UILuckyCardItem::Init() {
    UILuckySpinItem::Init();
    _front = engine::Ref<engine::UITexture>(Bind<engine::UITexture>("ui_card/ui_front"));
    _back = engine::Ref<engine::UITexture>(Bind<engine::UITexture>("ui_card/ui_back"));
    _name = engine::Ref<engine::UILabel>(Bind<engine::UILabel>("ui_name"));
}

void UILuckyCardSpin::UILuckyCardItem::SetData(const ExportCardDeck* deck) {
    cardDeckData = deck;
    if (!deck) return;
    LoadAssetTexture();
    DataManager* data = DataManager::Existing();
    if (engine::UILabel* name = _name.Get()) name->SetText(data ? data->GetCardName(deck->sid) : std::string());
}

void UILuckyCardSpin::UILuckyCardItem::LoadAssetTexture() {
    // The shop's card art, by deck id.
    const std::string id = std::to_string(cardDeckData->sid);
    if (engine::UITexture* front = _front.Get()) front->SetTexture("CardShop/" + id + "_SHOP_F");
    if (engine::UITexture* back = _back.Get()) back->SetTexture("CardShop/" + id + "_SHOP_B");
}

void UILuckyCardSpin::Init() {
    UILuckySpin::Init();
    if (!childList.empty()) return;
    cardDesckList = lucky::LuckyDeckCandidates();
    // A new order at each opening, so the reel does not always run past the same neighbours.
    ListExtension::Shuffle(cardDesckList);
    // The deck shown first: the running card's, else the equipped one, when it is a candidate.
    const UserLuckyCardData* record = Record();
    AppManager* app = AppManager::Existing();
    const UserItemData* items = app ? app->UserItem() : nullptr;
    const int first = record && record->cardID > 0 ? record->cardID : items ? items->currentCardDeck : 0;
    auto it = std::find_if(cardDesckList.begin(), cardDesckList.end(),
                           [first](const ExportCardDeck* d) { return d && d->sid == first; });
    if (it != cardDesckList.end()) std::rotate(cardDesckList.begin(), it, it + 1);
    ItemCount = static_cast<int>(cardDesckList.size());
    MakeItems<UILuckyCardItem>(kItems, kItemSpacing, "Prefab/Lucky/luckycard_item");
}

void UILuckyCardSpin::UpdateItem(UILuckySpinItem& item) {
    auto* card = dynamic_cast<UILuckyCardItem*>(&item);
    if (!card || item.index < 0 || item.index >= static_cast<int>(cardDesckList.size())) return;
    card->SetData(cardDesckList[item.index]);
}

void UILuckyCardSpin::SetSpinRandomIndex() {
    // Each spin runs past the decks in a new order; the draw itself goes by ownership, not by place. The items
    // show their entries again at once, so the deck the reel stops on is the one drawn.
    ListExtension::Shuffle(cardDesckList);
    for (const auto& ref : childList)
        if (UILuckySpinItem* item = ref.Get()) UpdateItem(*item);
    const UserLuckyCardData* record = Record();
    SelectIndex = lucky::DrawLuckyDeck(cardDesckList, record && !record->IsLuckySpinFree(), range);
}
