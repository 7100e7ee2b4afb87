/*
 * Offers the timed rewards due in the tower and collects them together. SetTextInfo fills the
 * slots from the tower's sums when the popup wakes; OK leads to RewardProc, which has the tower
 * pay and, if stars were among the rewards, lets them fly before the popup closes. The animation
 * uses the amounts actually paid, not the sums in _shown. The combo panel is handed this popup's
 * transform once it is open, and both ways of closing hand back null before the popup answers.
 */
#include "tower/towerstar/UIPopupTowerStar.h"

#include <algorithm>
#include <string>

#include "cards/effects/ComboStar.h"
#include "data/app/AppManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "match/hud/TopUI.h"
#include "tower/UIVellotide.h"

namespace {
// Slot x positions by the number of entries shown.
constexpr float kSlotX[3][3] = {{0, 0, 0}, {-80, 80, 0}, {-160, 0, 160}};

// A slot can show any kind of reward, so atlas, sprite and size are kept together and set
// together.
struct SlotIcon {
    const char* atlas;
    const char* sprite;
    int width, height;
};

// By COOK_STORE_REWARD_TYPE.
const SlotIcon& IconOf(COOK_STORE_REWARD_TYPE type) {
    static const SlotIcon icons[] = {
        {"UI/Common", "star_effect", 98, 92},     {"UI/Common", "dailycoin", 80, 80},
        {"Tower/Popups", "dailyhint", 80, 80},    {"Tower/Popups", "dailyundo", 80, 80},
        {"Tower/Popups", "dailyshuffle", 80, 80}, {"Tower/Popups", "dailymagic", 80, 80},
    };
    const int i = int(type);
    // A type outside the table falls back to the first entry, the star.
    return icons[i >= 0 && i < int(std::size(icons)) ? i : 0];
}

int PlayerStars() {
    AppManager* app = AppManager::Existing();
    const UserItemData* item = app ? app->UserItem() : nullptr;
    return item ? item->star : 0;
}
}  // namespace

std::span<const engine::HandlerEntry> UIPopupTowerStar::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupTowerStar, OnClickOK),
        VT_HANDLER(UIPopupTowerStar, OnClickCancel),
    };
    return table;
}

void UIPopupTowerStar::OnAwake() {
    transCache = &transform();
    for (int i = 0; i < kSlots; ++i) {
        // The template counts its slots from one: index 0 is "ui_item1" with its label at
        // "ui_item1/count".
        const std::string slot = "ui_item" + std::to_string(i + 1);
        ui_item[i] = Bind<engine::UISprite>(slot);
        _count[i] = Bind<engine::UILabel>(slot + "/count");
    }
    ui_text = Bind<engine::UILabel>("ui_text");
    if (engine::Transform* t = BindChild("btn_ok")) btn_ok = &t->gameObject();
    if (engine::Transform* t = BindChild("btn_cancel")) btn_cancel = &t->gameObject();
    SetTextInfo();
}

void UIPopupTowerStar::SetTextInfo() {
    UIVellotide* tower = UIVellotide::Instance();
    // Without a tower there are no sums to offer, so every slot is hidden.
    if (!tower) {
        for (auto& item : ui_item)
            if (item) item->gameObject().SetActive(false);
        return;
    }
    _shown = tower->CurrentStoreTimeRewardCount();
    // More kinds than slots: the first three met are shown (and all of them are paid).
    const int shown = std::min<int>(int(_shown.data.size()), kSlots);
    for (int i = 0; i < kSlots; ++i) {
        engine::UISprite* item = ui_item[i].Get();
        if (!item) continue;
        item->gameObject().SetActive(i < shown);
        if (i >= shown) continue;
        const engine::Vector3 p = item->transform().localPosition();
        // The row depends on how many slots are shown: two entries stand at -80 and 80, three at
        // -160, 0 and 160. Reaching this line means i < shown, so shown is at least 1 and the row
        // index is valid.
        item->transform().SetLocalPosition({kSlotX[shown - 1][i], p.y, p.z});
        const Cook_Store_Reward_Info& entry = _shown.data[i];
        if (engine::UILabel* count = _count[i].Get()) count->SetText(Format::Number(entry.count));
        const SlotIcon& icon = IconOf(entry.type);
        item->SetAtlas(icon.atlas);
        item->SetSpriteName(icon.sprite);
        item->SetDimensions(icon.width, icon.height);
    }
}

void UIPopupTowerStar::OnOpenComplete() {
    if (TopUI* top = TopUI::Instance()) top->SwitchComboPanel(transCache);
}

void UIPopupTowerStar::OnClickCancel() {
    PlaySoundBtnClick();
    if (TopUI* top = TopUI::Instance()) top->SwitchComboPanel(nullptr);
    OnPopupCancel();
}

bool UIPopupTowerStar::OnKeyBack() {
    // RewardProc clears this flag, so the back key cannot close the popup while a collection runs.
    if (!isKeyBackUsed) return false;
    OnClickCancel();
    return true;
}

void UIPopupTowerStar::OnClickOK() {
    PlaySoundBtnClick();
    RewardProc();
}

void UIPopupTowerStar::RewardProc() {
    UIVellotide* tower = UIVellotide::Instance();
    if (!tower) return;
    // One collection per popup: a second tap while the stars fly would find nothing due, and close it early.
    if (btn_ok)
        if (auto* collider = btn_ok->GetComponent<engine::UICollider>()) collider->SetEnabled(false);
    isKeyBackUsed = false;
    // Read before the payment below, which changes the total the counter has to start from.
    const int preStar = PlayerStars();
    const Cook_Store_Total_Reward_Info paid = tower->UserStoreTimeRewardProc();
    // Only stars are animated, so the first star entry decides. Entries can outnumber the slots:
    // stars in fourth place (i = 3) fly from the last slot.
    for (size_t i = 0; i < paid.data.size(); ++i) {
        if (paid.data[i].type != COOK_STORE_REWARD_TYPE::STAR) continue;
        StartTask(AniShowGetCoin(preStar, paid.data[i].count, std::min<int>(int(i), kSlots - 1)));
        return;
    }
    // Nothing to count up: the popup still answers OK, so the lobby forgets the sums it offered.
    CloseWithOk();
}

engine::FrameTask UIPopupTowerStar::AniShowGetCoin(int preStar, int starCount, int index) {
    engine::UISprite* slot = ui_item[index].Get();
    // If the slot is missing, the stars start from the popup's own position.
    const engine::Vector3 start = slot ? slot->transform().position() : transform().position();
    TopUI* top = TopUI::Instance();
    // The stars are already paid, so the label goes back to the old total until the flight is
    // over.
    if (top) top->RefreshComboLabel(preStar);
    const int end = preStar + starCount;
    // At least one star flies and at most kMaxFlyingStars, however many were paid. The final label
    // comes from starCount, not from the number of flyers.
    _flyingStars = std::clamp(starCount, 1, kMaxFlyingStars);
    float waited = 0;
    for (int left = _flyingStars; left > 0; --left) {
        if (ObjectPool* pool = ObjectPool::Instance())
            if (auto* star = pool->GetObject<ComboStarGroup>(POOL_NAME::COMBOSTARGROUP))
                star->SetPosition(transCache, start);
        co_await engine::WaitSeconds{kStarInterval};
        waited += kStarInterval;
    }
    // A short flight is padded, so the label does not change and the popup does not close before
    // kMinCountUpSeconds have passed.
    if (waited < kMinCountUpSeconds) co_await engine::WaitSeconds{kMinCountUpSeconds - waited};
    // The top bar is looked up again because it may have gone during the waits.
    if ((top = TopUI::Instance())) top->RefreshComboLabel(end);
    CloseWithOk();
}

void UIPopupTowerStar::CloseWithOk() {
    // The panel is released before OnPopupOk, while this popup's transform, which it was given, is
    // still there.
    if (TopUI* top = TopUI::Instance()) top->SwitchComboPanel(nullptr);
    OnPopupOk();
}
