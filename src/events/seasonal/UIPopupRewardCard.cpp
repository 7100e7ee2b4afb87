/*
 * Shows one card with its name and description, surrounded by jumping guests, and sends the card
 * flying when tapped. OnAwake binds the scene objects and places the guests; SetItemCard then
 * fills the labels and the card face through those bindings, so it has to come after. A tap on the
 * button or the back key ends in OnClickBtn, which starts the flight and the CloseSoon task that
 * reports Ok. The flag _isClick ties these together: once set, it turns later taps away.
 */
#include "events/seasonal/UIPopupRewardCard.h"

#include <string>

#include "data/tables/DataManager.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/timing/Time.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/text/UILabel.h"
#include "framework/sound/SoundManager.h"
#include "match/MatchNeighbours.h"
#include "match/StageManager.h"
#include "tower/guests/CookGuest.h"
#include "tower/guests/PopupGuests.h"

std::span<const engine::HandlerEntry> UIPopupRewardCard::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {VT_HANDLER(UIPopupRewardCard, OnClickBtn)};
    return table;
}

void UIPopupRewardCard::OnAwake() {
    Init();
}

void UIPopupRewardCard::Init() {
    // A repeated call would bind again and place a second set of guests.
    if (_initialised) return;
    _initialised = true;
    _transform = &transform();
    ui_name = Bind<engine::UILabel>("ui_bg/ui_name");
    ui_desc = Bind<engine::UILabel>("ui_bg/ui_desc");
    trans_card_front = BindChild("ItemCard/Front");
    ui_card_front = Bind<engine::UITexture>("ItemCard/Front");
    for (int i = 0; i < kGuestPlaces; ++i) _guestPoses[i] = BindChild("Guest/" + std::to_string(i));
    _isClick = false;
    SetGuest();
}

void UIPopupRewardCard::SetGuest() {
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::MENUOPEN_YEAH, 1);
    // One empty reference per place, so the two containers passed on have equal length; a
    // reference still empty afterwards is skipped below.
    _guests.assign(_guestPoses.size(), {});
    PlacePopupGuests(_guestPoses, _guests);
    for (const auto& guest : _guests)
        if (CookGuest* g = guest.Get()) g->SetAniState(CookGuest::AnimationState::Jump);
}

void UIPopupRewardCard::SetItemCard(int card_id) {
    item_card_id = card_id;
    // The card face needs only the id, so it is set before the table lookup: id 12 loads
    // "CardShop/12_SHOP_F" even when the tables are absent and the texts stay as they were.
    if (ui_card_front) ui_card_front->SetTexture("CardShop/" + std::to_string(card_id) + "_SHOP_F");
    const DataManager* data = DataManager::Existing();
    if (!data) return;
    if (ui_name) ui_name->SetText(data->GetCardName(card_id));
    if (ui_desc) ui_desc->SetText(data->GetCardDesc(card_id));
}

void UIPopupRewardCard::OnClickBtn() {
    if (_isClick || !IsCanTouch()) return;
    // Set before the flight and the task start, so that one popup starts each of them once.
    _isClick = true;
    // The deck itself was granted by the gauge that opened this popup; the card only flies to the deck shop.
    if (StageManager* stage = engine::FindObjectOfType<StageManager>()) {
        MatchNeighbours& n = stage->Neighbours();
        n.welcomeCard->Fly(trans_card_front, n.bottomBar->DeckShopPosition(), item_card_id, {});
    }
    StartTask(CloseSoon());
}

engine::FrameTask UIPopupRewardCard::CloseSoon() {
    // Counts frame time rather than frames: at 60 frames a second it waits about 30 frames before
    // the Ok.
    for (float t = 0; t < 0.5f; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
    OnMessageParam(UIPopupMsg::Ok, 0);
}

bool UIPopupRewardCard::OnKeyBack() {
    OnClickBtn();
    return false;
}
