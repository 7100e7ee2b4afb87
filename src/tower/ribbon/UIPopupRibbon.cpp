/*
 * Shows a restaurant's ribbon level and the bonus it earns, and sells the next attempt for stars.
 * Widgets are bound once by whichever of OnAwake and SetCookStoreData comes first, and RefreshUI
 * then lays the popup out for a next level or for none. A tap on play charges and saves at once;
 * PlayProc animates the spent price and replies Custom, and OnCloseComplete acts on that reply by
 * starting the mini game. IsPlayStart spans the charge and the animation, and the button and back
 * handlers refuse input while it is set.
 */
#include "tower/ribbon/UIPopupRibbon.h"

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserItemData.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "tower/UIVellotide.h"

namespace {

std::string GameText(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

constexpr float kCostRise = 35;  // local y the spent price rises to

// Looked up afresh on every call, so no pointer to the bar is kept between calls. Null when no
// StageManager is found, and lending the counter then does nothing.
IMatchTopBar* TopBar() {
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    return stage ? stage->Neighbours().topBar.get() : nullptr;
}

}  // namespace

std::span<const engine::HandlerEntry> UIPopupRibbon::PopupHandlers() const {
    // Static because the returned span only points at the table, which has to outlive the call.
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupRibbon, OnClickBtnPlay),
        VT_HANDLER(UIPopupRibbon, OnClickBtnOK),
        VT_HANDLER(UIPopupRibbon, OnClickBtnClose),
    };
    return table;
}

void UIPopupRibbon::OnAwake() {
    Init();
}

void UIPopupRibbon::Init() {
    // The cached transform doubles as the "already bound" flag. A second pass would append the
    // ribbon sprites again and record ui_text03's layout after RefreshUI may have moved it.
    if (transCache) return;
    transCache = &transform();
    transContent = BindChild("ui_content");
    if (engine::Transform* ribbons = BindChild("ui_content/ui_ribbon")) {
        std::vector<engine::UISprite*> sprites;
        ribbons->gameObject().GetComponentsInChildren<engine::UISprite>(sprites, true);
        // The container's own sprite is left out, so index 0 in the list stands for the first
        // level.
        for (engine::UISprite* s : sprites)
            if (&s->transform() != ribbons) ribbonSpriteList.emplace_back(s);
    }
    ui_subject = Bind<engine::UILabel>("ui_content/ui_subject");
    ui_text01 = Bind<engine::UILabel>("ui_content/ui_group/ui_text01");
    ui_text02 = Bind<engine::UILabel>("ui_content/ui_group/ui_text02");
    ui_text03 = Bind<engine::UILabel>("ui_content/ui_group/ui_text03");
    // The layout is recorded before RefreshUI can centre the label, so the two-value row can be
    // restored later.
    if (engine::UILabel* l = ui_text03.Get()) {
        _text03At = l->transform().localPosition();
        _text03Pivot = l->pivot();
        _text03Alignment = l->alignment();
    }
    ui_play_cost = Bind<engine::UILabel>("btn_group/btn_play/cost");
    ui_play_icon = Bind<engine::UISprite>("btn_group/btn_play/icon");
    ui_star_count = Bind<engine::UILabel>("btn_group/btn_play/icon/count");
    if (ui_star_count) ui_star_count->gameObject().SetActive(false);
    if (engine::Transform* t = BindChild("btn_group/btn_play")) {
        btn_play = &t->gameObject();
        btn_play_collider = t->gameObject().GetComponent<engine::UICollider>();
    }
    if (engine::Transform* t = BindChild("btn_group/btn_ok")) btn_ok = &t->gameObject();
    if (engine::Transform* t = BindChild("btn_group/btn_close")) btn_close = &t->gameObject();
    ui_block_out = Bind<engine::UISprite>("ui_block_out");
    if (ui_block_out) ui_block_out->gameObject().SetActive(false);
}

void UIPopupRibbon::SetCookStoreData(ExportCookStore* data) {
    Init();
    // Only the pointer is kept: the record has to stay alive until OnCloseComplete, which still
    // reads it.
    cookStoreData = data;
    // The popup may have started within its push, before the opener handed over the restaurant.
    RefreshUI();
}

void UIPopupRibbon::OnStart() {
    RefreshUI();
}

// Without a restaurant, or with its plate not open, the widgets stay as they are. A null
// nextRibbonData afterwards means there is no further level, which swaps play and close for OK.
void UIPopupRibbon::RefreshUI() {
    if (!cookStoreData || !cookStoreData->IsRibbonPlateOpen()) return;
    const int level = cookStoreData->GetRibbonLevel();
    UIVellotide* tower = UIVellotide::Instance();
    const int bonus = tower ? tower->TowerRibbonBonus() : 0;
    // At level 2 the sprites at index 0 and 1 are lit and the rest are unlit.
    for (size_t i = 0; i < ribbonSpriteList.size(); ++i)
        if (engine::UISprite* s = ribbonSpriteList[i].Get())
            s->SetSpriteName(int(i) < level ? "ribbon_on" : "ribbon_off");
    nextRibbonData = cookStoreData->NextRibbonLevelData();
    const bool next = nextRibbonData != nullptr;
    if (next) {
        // The bonus now is the tower's total, and the next level's bonus is added to it: a total
        // of 10 with a next bonus of 5 reads "+ 10 ->" and "+ 15".
        if (ui_text02) ui_text02->SetText("+ " + Format::Number(bonus) + " [DB0048][c]->[/c][-]");
        if (ui_text03) ui_text03->SetText("+ " + Format::Number(bonus + nextRibbonData->bonus));
        if (ui_play_cost) ui_play_cost->SetText(Format::Number(nextRibbonData->cost));
    } else if (ui_text03) {
        ui_text03->SetText("+ " + Format::Number(bonus));
    }
    if (engine::UILabel* l = ui_text03.Get()) {
        // Alone in the row, the label moves to x 0 and keeps its y and z; pivot and alignment must
        // change with it for the text to be centred there.
        l->transform().SetLocalPosition(next ? _text03At : engine::Vector3{0, _text03At.y, _text03At.z});
        l->SetPivot(next ? _text03Pivot : engine::UIPivot::Center);
        l->SetAlignment(next ? _text03Alignment : engine::UITextAlignment::Center);
    }
    if (ui_text02) ui_text02->gameObject().SetActive(next);
    if (popupText) popupText->gameObject().SetActive(next);
    Show(btn_play.Get(), next);
    Show(btn_close.Get(), next);
    Show(btn_ok.Get(), !next);
}

void UIPopupRibbon::OnOpenComplete() {
    LendStarCounter(true);
}

void UIPopupRibbon::LendStarCounter(bool lend) {
    // Null hands the counter back. Several closing paths do this and OnCloseComplete repeats it,
    // so a return may be sent more than once.
    if (IMatchTopBar* bar = TopBar()) bar->SwitchComboPanel(lend ? transCache : nullptr);
}

void UIPopupRibbon::OnClickBtnPlay() {
    PlaySoundBtnClick();
    // The IsPlayStart test keeps a second tap during the animation from charging the stars twice.
    if (IsPlayStart || !cookStoreData || !nextRibbonData) return;
    AppManager* app = AppManager::Existing();
    UserItemData* items = app ? app->UserItem() : nullptr;
    if (!items) return;
    const int cost = nextRibbonData->cost;
    // Holding exactly the price is enough. With 3 stars against a price of 5, the notice is told 2
    // are missing and nothing is spent.
    if (items->star < cost) {
        StarLackNotice(cost - items->star);
        return;
    }
    IsPlayStart = true;
    app->SetStarAdd(-cost, true);
    // The stars are gone whether the mini game is won or lost; a quit from here on keeps them spent.
    app->UserInfoSave();
    _playProc.Stop();
    _playProc = StartTask(PlayProc(cost));
}

// Plays after the stars are already deducted, so it only shows the spending and then replies.
// Tweens and waits both run on unscaled time, which keeps them in step whatever the time scale;
// input is held for about 0.5 + 0.3 + 0.25 = 1.05 seconds.
engine::FrameTask UIPopupRibbon::PlayProc(int cost) {
    if (btn_play_collider) btn_play_collider->SetEnabled(false);
    isKeyBackUsed = false;
    // The blocker's depth is added to the price and icon to lift them above it, and the same
    // amount is taken off at the end. With a blocker at 20, a price at depth 5 goes to 25 and back
    // to 5; without a blocker the shift is 0.
    const int veil = ui_block_out ? ui_block_out->depth() : 0;
    if (ui_block_out) ui_block_out->gameObject().SetActive(true);
    if (ui_play_cost) {
        ui_play_cost->SetDepth(ui_play_cost->depth() + veil);
        ui_play_cost->SetText(Format::Number(-cost));
    }
    if (ui_play_icon) ui_play_icon->SetDepth(ui_play_icon->depth() + veil);
    for (engine::UIWidget* w :
         {static_cast<engine::UIWidget*>(ui_play_cost.Get()), static_cast<engine::UIWidget*>(ui_play_icon.Get())})
        if (w) engine::Tweens::LocalMoveY(w->transform(), kCostRise, 0.5f).SetUnscaledTime();
    // Half a second for the rise, then 0.3 seconds with the price standing still before it fades.
    co_await engine::WaitRealtime{0.5f + 0.3f};
    for (engine::UIWidget* w :
         {static_cast<engine::UIWidget*>(ui_play_cost.Get()), static_cast<engine::UIWidget*>(ui_play_icon.Get())})
        if (w) engine::Tweens::Fade(w, 0.0f, 0.25f).SetUnscaledTime();
    co_await engine::WaitRealtime{0.25f};
    // The lock is released and the reply sent with no wait in between, so no frame passes in which
    // play could be tapped again.
    IsPlayStart = false;
    if (btn_play_collider) btn_play_collider->SetEnabled(true);
    if (ui_block_out) ui_block_out->gameObject().SetActive(false);
    if (ui_play_cost) ui_play_cost->SetDepth(ui_play_cost->depth() - veil);
    if (ui_play_icon) ui_play_icon->SetDepth(ui_play_icon->depth() - veil);
    LendStarCounter(false);
    OnMessageParam(UIPopupMsg::Custom, 1);
}

void UIPopupRibbon::StarLackNotice(int missing) {
    // Outside a match: the shop keeps its deck and table tabs.
    PopupOpeners::OpenTooFewStars(false, missing, false);
}

void UIPopupRibbon::OnClickBtnOK() {
    PlaySoundBtnClick();
    if (IsPlayStart || !IsCanTouch()) return;
    OnPopupOk();
    LendStarCounter(false);
}

void UIPopupRibbon::OnClickBtnClose() {
    PlaySoundBtnClick();
    if (IsPlayStart || !IsCanTouch()) return;
    OnPopupCancel();
    LendStarCounter(false);
}

bool UIPopupRibbon::OnKeyBack() {
    // While the price is animating, the base class is not even asked, so the back key cannot close
    // a popup whose stars are already spent.
    if (IsPlayStart || !UIPopupBase::OnKeyBack()) return false;
    LendStarCounter(false);
    return true;
}

void UIPopupRibbon::OnCloseComplete() {
    // The counter lives in the bar: whatever closed the popup, it must not go down with it.
    LendStarCounter(false);
    // Replies other than Custom end here, so closing by OK, close or back starts no game.
    if (popupParam.msg != UIPopupMsg::Custom || !cookStoreData) return;
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    if (!stage) return;
    // StartMatchCardGame takes no restaurant, so the card manager is given it beforehand.
    if (CardManager* cards = stage->Cards()) cards->SetMatchGameStoreData(*cookStoreData);
    stage->StartMatchCardGame();
}
