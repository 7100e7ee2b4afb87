// The tower's scripted sequences: the theme change with its title flight, a new floor's opening, and the first
// menu purchase the tower walks the player through.
#include <functional>

#include "data/app/AppManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/camera/UICameraDraggable.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"
#include "match/StageManager.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/UIVellotideStage.h"

namespace {
using tower_internal::Stage;
}  // namespace

// ---- Theme change ----

bool UIVellotide::TowerThemeChange(int theme_id, std::function<void(int)> onDone) {
    // A request made during a running change is refused and its onDone is never called, so callers
    // must check the result.
    if (_themeChanging) return false;
    _themeChanging = true;
    StartTask(ThemeChangeTask(theme_id, std::move(onDone)));
    return true;
}

// Swaps the theme behind a black screen, then flies the title. onDone is called twice: with 0 once
// the new theme is loaded and the cover is about to lift, and with -1 after the flight.
engine::FrameTask UIVellotide::ThemeChangeTask(int theme_id, std::function<void(int)> onDone) {
    const float started = engine::Time::unscaledTime();
    auto blackOut = [](bool on) {
        if (StageManager* s = Stage()) s->Neighbours().overlay->BlackOut(on);
    };
    SetTowerBlockOut(true, true, 0);
    blackOut(true);
    // Gives the screen time to go dark before anything is taken down; the clearing calls then run
    // a frame apart, which spreads their cost.
    co_await engine::WaitSeconds{0.25f};
    if (ObjectPool* pool = ObjectPool::Existing()) pool->ObjectPoolInit();
    co_await engine::NextFrame{};
    ClearThemeBG();
    co_await engine::NextFrame{};
    ClearCookStore();
    co_await engine::NextFrame{};
    SetThemeID(theme_id);
    if (AppManager* app = AppManager::Existing()) app->UserInfoSave();
    LoadThemeBG(theme_id);
    LoadCookStore(false);
    SetCameraZoomIn(zoomIn, true, 0);
    SetCameraPosition(ui_tower_title ? &ui_tower_title->transform() : nullptr);
    // The loop below keeps the cover up for at least 1.5 s of unscaled time from the start: if the
    // work took 0.9 s, it adds about 0.6 s.
    co_await engine::NextFrame{};
    while (engine::Time::unscaledTime() - started < 1.5f) co_await engine::NextFrame{};
    if (onDone) onDone(0);
    SetTowerBlockOut(false, true, 0);
    blackOut(false);
    co_await TowerTitleAniamtion();
    // Cleared before the last callback, so onDone(-1) may itself start another theme change.
    _themeChanging = false;
    if (onDone) onDone(-1);
}

// Lifts the title 500 units above its resting place and lets the moving camera carry it back, then
// travels on to the first floor.
engine::FrameTask UIVellotide::TowerTitleAniamtion() {
    // Input and centring stay off for the whole flight, or they could pull against the tween.
    isEnableTouch = false;
    if (ui_draggable) ui_draggable->SetEnabled(false);
    SetCenteringEnabled(false);
    engine::Transform* title = ui_tower_title ? &ui_tower_title->transform() : nullptr;
    const engine::Vector3 home = title ? title->localPosition() : engine::Vector3{};
    if (title) {
        title->SetLocalPosition(home + engine::Vector3{0, 500, 0});
        SetCameraPosition(title);
    }
    // The trip is the gap from CenterPoint to the target: centre 100 and target -900 give a move
    // of -1000. Four floors stretch the time to 2.5 + 4 * 0.15 = 3.1 s.
    float move = 0;
    float duration = 2.5f;
    const engine::Vector3 center = CenterPoint();
    if (UICookStore* bottom = FirstCookeStore()) {
        move = bottom->transform().position().y - center.y;
        duration += 0.15f * float(cookStoreList.size());
    } else if (trans_grid) {
        move = trans_grid->position().y - center.y;
    }
    if (trans_camera) {
        // A step may run when the tower or its title is gone, so it goes through a Ref and looks
        // the title up each time.
        engine::Ref<UIVellotide> self(this);
        const float from = trans_camera->position().y;
        engine::Tweens::Value(this, from, from + move, duration, [self, home](float y) {
            UIVellotide* t = self.Get();
            if (!t || !t->trans_camera) return;
            engine::Vector3 p = t->trans_camera->position();
            t->trans_camera->SetPosition({p.x, y, p.z});
            engine::Transform* title = t->ui_tower_title ? &t->ui_tower_title->transform() : nullptr;
            if (!title) return;
            // The title shares the camera's height only while it is above home; the step that
            // reaches or passes home pins it there, and the camera goes on alone.
            if (title->localPosition().y > home.y) {
                engine::Vector3 tp = title->position();
                title->SetPosition({tp.x, y, tp.z});
                if (title->localPosition().y <= home.y) title->SetLocalPosition(home);
            }
        }).SetEase(engine::Ease::InOutCubic);
    }
    co_await engine::WaitSeconds{duration};
    if (title) title->SetLocalPosition(home);
    isEnableTouch = true;
    if (ui_draggable) ui_draggable->SetEnabled(true);
    SetCenteringEnabled(true);
}

// ---- New floor ----

engine::FrameTask UIVellotide::NewStoreOpenAnimation(std::function<void()> onComplete) {
    if (cookStoreList.size() < 2) {
        if (onComplete) onComplete();
        co_return;
    }
    // Floors may be destroyed during the waits below, so Refs are kept and the raw pointer is
    // fetched again before later use.
    engine::Ref<UICookStore> prevRef = cookStoreList[cookStoreList.size() - 2];
    engine::Ref<UICookStore> nextRef = cookStoreList.back();
    UICookStore* prev = prevRef.Get();
    UICookStore* next = nextRef.Get();
    if (!prev || !next) {
        if (onComplete) onComplete();
        co_return;
    }
    // The new floor stands on the previous one: a floor at y 600 with height 300, and a margin of
    // 20 for the new one, give y 920.
    const engine::Vector3 place =
        prev->transform().localPosition() + engine::Vector3{0, float(prev->StoreHeight() + next->StoreMargin()), 0};
    next->gameObject().SetActive(false);
    next->transform().SetLocalPosition(place);
    SetCameraZoomIn(false, false, 0.25f);
    co_await engine::WaitSeconds{0.25f};
    SetSlectViewStore(viewIndex, false, 0.25f);
    co_await engine::WaitSeconds{0.25f};
    next = nextRef.Get();
    if (!next) co_return;
    WorkerDepth(WorkDepthBackground);
    SetCameraShake(0.2f, 3, 13);
    next->gameObject().SetActive(true);
    // The roof starts on the new floor's own spot, pops with it and later slides up to its top.
    if (trans_rooftop) trans_rooftop->SetLocalPosition(place);
    if (trans_roofbg) trans_roofbg->SetLocalPosition(roofBgDefaultPosition);
    next->transform().SetLocalScale({0.9f, 0.9f, 1});
    // Growing, holding and shrinking take 0.1 s each, 0.3 s in all, which matches the wait after
    // the pops; change them together.
    auto pop = [this](engine::Transform& t) {
        engine::Tweens::NewSequence(this)
            .Append(engine::Tweens::Scale(t, {1.2f, 1.2f, 1}, 0.1f).SetEase(engine::Ease::OutCubic))
            .AppendInterval(0.1f)
            .Append(engine::Tweens::Scale(t, {1, 1, 1}, 0.1f));
    };
    pop(next->transform());
    if (trans_rooftop) pop(*trans_rooftop);
    co_await engine::WaitSeconds{0.3f};
    next = nextRef.Get();
    if (!next) co_return;
    RefreshRibbon(true);
    SetRoofWorksVisible(next->RoofWorksVisible);
    // Set when the roof's tween lands. Without a roof it is true at once, or the wait below would
    // not end.
    bool moved = false;
    if (trans_rooftop) {
        const engine::Vector3 roof = next->transform().localPosition() +
                                     engine::Vector3{0, float(next->StoreHeight() + next->RooftopOffset()), 0};
        engine::Tweens::LocalMove(*trans_rooftop, roof, 0.3f).SetEase(engine::Ease::OutCubic).OnComplete([&moved] {
            moved = true;
        });
    } else {
        moved = true;
    }
    SetCameraViewStore(next, false, 0.25f);
    co_await engine::WaitUntil{[&moved] { return moved; }};
    ResetStorePosition();
    SetScrollContentSize();
    WorkerDepth(WorkDepthDefault);
    if (UICookStore* top = CurrentCookeStore()) top->ShowClerkGreeting(true);
    if (onComplete) onComplete();
}

// ---- Forced purchase ----

engine::FrameTask UIVellotide::UserMenuBuyCheck() {
    UICookStore* top = CurrentCookeStore();
    UICookMenu* slot = top ? top->CurrentCookMenu() : nullptr;
    if (!top || !slot) {
        SetIsForceMenuBuyFlow(false);
        co_return;
    }
    engine::Ref<UICookStore> topRef(top);
    engine::Ref<UICookMenu> slotRef(slot);
    ExportCookMenu* menu = slot->CookMenuData();
    AppManager* app = AppManager::Existing();
    const bool canBuy = !isForceMenuBuyFlow && menu && !menu->isClear && app && menu->Affordable(app->GetCoinTheme());
    if (canBuy) {
        SetIsForceMenuBuyFlow(true);
        co_await engine::WaitSeconds{1.0f};
        if (topRef) SetCameraZoomInFocus(&topRef->transform(), 0.25f, ZoomScaleMin);
        co_await engine::WaitSeconds{1.0f};
        if (UICookMenu* m = slotRef.Get()) {
            m->RefreshUI(false);
            m->MenuBuyNotiAnimation(true);
        }
        co_await engine::WaitSeconds{1.5f};
        if (SoundManager* sound = SoundManager::Existing()) sound->PlayButtonClick();
        if (UICookStore* t = topRef.Get(); t && slotRef) t->OnClickMenu(slotRef.Get());
        co_await engine::NextFrame{};
        // A floor that could not open its popup would hold the flow for ever.
        if (!topRef || !topRef->OpenPopup()) SetIsForceMenuBuyFlow(false);
    }
    while (isForceMenuBuyFlow) co_await engine::NextFrame{};
    SetIsForceMenuBuyFlow(false);
}
