/*
 * Draws a store's ribbon level as lit and unlit sprites and opens the ribbon popup on a tap. Init
 * gathers the sprites and hooks up the tap, SetCookStoreData stores the data and redraws without
 * animation, and RefreshUI records the open state and level it drew. The next animated refresh
 * compares against that record.
 */
#include "tower/UICookRibbon.h"

#include "data/tables/ExportCookRecords.h"
#include "engine/motion/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/StageManager.h"
#include "tower/UIVellotide.h"
#include "tower/ribbon/UIPopupRibbon.h"

void UICookRibbon::Awake() {
    Init();
}

// Reached from Awake, from RefreshUI and from the owning floor, whichever comes first; _bound
// keeps a later call from listing the icons twice or adding a second click handler.
void UICookRibbon::Init() {
    if (_bound) return;
    _bound = true;
    _transCache = &transform();
    ui_widget = GetComponent<engine::UIWidget>();
    std::vector<engine::UISprite*> sprites;
    gameObject().GetComponentsInChildren<engine::UISprite>(sprites, true);
    // The plate's own sprite is its background; the icons are the sprites below it.
    for (engine::UISprite* s : sprites)
        if (&s->gameObject() != &gameObject()) iconRibbonList.emplace_back(s);
    engine::Ref<UICookRibbon> self(this);
    UIButtonEvent::Get(gameObject())->AddClickEvent([self] {
        if (UICookRibbon* r = self.Get()) r->OnClickRibbonBox();
    });
}

void UICookRibbon::SetCookStoreData(ExportCookStore* store) {
    cookStoreData = store;
    RefreshUI(false);
}

int UICookRibbon::Width() const {
    return ui_widget ? ui_widget->width() : 0;
}
int UICookRibbon::Height() const {
    return ui_widget ? ui_widget->height() : 0;
}

void UICookRibbon::RefreshUI(bool is_ani) {
    Init();
    if (!cookStoreData || !cookStoreData->IsRibbonPlateOpen()) {
        _isUIPlateOpen = false;
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const int level = cookStoreData->GetRibbonLevel();
    // Icon i is lit while i < level: level 2 lights icons 0 and 1, level 0 none, and a level above
    // the icon count simply lights them all.
    for (size_t i = 0; i < iconRibbonList.size(); ++i)
        if (engine::UISprite* icon = iconRibbonList[i].Get())
            icon->SetSpriteName(int(i) < level ? "ribbon_on" : "ribbon_off");
    // Pulses only when the plate has just opened or the level differs from the last one drawn.
    // Scale goes back to 1 first, so a pulse that cuts into another does not start from a
    // half-grown plate; two yoyo loops take it to 1.35 and back in 0.3 seconds.
    if (is_ani && (!_isUIPlateOpen || level != _uiRibbonLevel)) {
        transform().SetLocalScale({1, 1, 1});
        engine::Tweens::Scale(transform(), 1.35f, 0.15f)
            .SetEase(engine::Ease::OutCubic)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    _isUIPlateOpen = true;
    _uiRibbonLevel = level;
}

// The floor's background tap calls this too, so the conditions are tested here and not in the
// click handler. The click sounds only once they have passed.
void UICookRibbon::OnClickRibbonBox() {
    StageManager* stage = engine::FindObjectOfType<StageManager>();
    if (!stage || !stage->CanStart()) return;
    if (!cookStoreData || !cookStoreData->IsRibbonPlateOpen()) return;
    if (UIVellotide* tower = UIVellotide::Instance(); !tower || !tower->IsEnableTouch()) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayButtonClick();
    auto* popup = dynamic_cast<UIPopupRibbon*>(UIPopupBase::Push(UIPopupRibbon::kTag));
    if (!popup) return;
    popup->SetCookStoreData(cookStoreData);
    popup->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}
