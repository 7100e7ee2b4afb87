/*
 * Runs the purchase panels as frame tasks that slide parts in, wait for a press and slide them out
 * again. MenuPurchaseInit has to build and hide the panels first; MenuPurchaseOpen then brings in
 * the menu panel and OnNextBtn its button. A press goes through a possible reward popup either
 * back to the lobby or on to the restaurant panel, which can be shown twice in a row. The tasks
 * share _canMenuPurchaseBtn, which a press lowers at once and which is raised when the next button
 * is ready, while _isFirst and _isAppInstallFirstOpen decide where a restaurant press leads.
 */
#include "tower/MenuPurchase.h"

#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserDailyMissionData.h"
#include "data/user/UserPlayData.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Random.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/CObject.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/StageManager.h"
#include "tower/OwedClearRewards.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookGuest.h"

namespace {
constexpr int kHalloween = 1000;
constexpr int kChristmas = 2000;

// Without a data manager the key itself is returned, so a label shows the key instead of nothing.
std::string Text(std::string_view key) {
    DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

void SetText(const engine::Ref<engine::UILabel>& label, std::string text) {
    if (engine::UILabel* l = label.Get()) l->SetText(std::move(text));
}

std::string LabelText(const engine::Ref<engine::UILabel>& label) {
    engine::UILabel* l = label.Get();
    return l ? l->text() : std::string();
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// A missing list and an empty one both count as no reward.
bool HasRows(const std::optional<std::vector<ExportCookReward*>>& rows) {
    return rows && !rows->empty();
}

// Store records belong to the data tables, which a restart replaces: a sequence keeps the store's id across its
// waits and looks the record up again where it needs it.
ExportCookStore* StoreById(int sid) {
    DataManager* data = DataManager::Existing();
    return data && sid > 0 ? data->GetCookStoreById(sid) : nullptr;
}

// With no tower the answer is 0, the same as the base theme.
int ThemeId() {
    UIVellotide* tower = UIVellotide::Instance();
    return tower ? tower->ThemeID() : 0;
}
}  // namespace

std::span<const engine::HandlerEntry> MenuPurchase::Handlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(MenuPurchase, OnClickMenuPurchaseBtn),
        VT_HANDLER(MenuPurchase, OnClickRestaurantBtn),
    };
    return table;
}

// The panels are parented to the interface root and not to this object, so they have to be
// destroyed separately.
void MenuPurchase::OnDestroy() {
    if (engine::GameObject* panels = _panels.Get()) engine::GameObject::Destroy(panels);
}

StageManager* MenuPurchase::Stage() {
    return engine::FindObjectOfType<StageManager>();
}

// Picks one of three texts by the interval. 45 minutes uses "min_coin" with 45, 120 uses
// "hour_coin" with 2, and 90 uses "hour_min_coin" with 1 and 30.
std::string MenuPurchase::IncomeText(int t, int r) {
    if (t <= 0 || r <= 0) return {};
    const std::string amount = Format::Number(r);
    if (t >= 60 && t % 60 != 0)
        return Format::Text(Text("hour_min_coin"), {std::to_string(t / 60), std::to_string(t % 60), amount});
    if (t >= 60) return Format::Text(Text("hour_coin"), {std::to_string(t / 60), amount});
    return Format::Text(Text("min_coin"), {std::to_string(t), amount});
}

// A stopped sequence never reaches the lines that would change these flags, so they are put back
// here. Otherwise a later press could be accepted or sent down the path of a sequence that is
// gone.
void MenuPurchase::StopSequences() {
    StopAllTasks();
    _canMenuPurchaseBtn = false;
    _isAppInstallFirstOpen = false;
    _isFirst = false;
}

void MenuPurchase::MenuPurchaseInit() {
    // A sequence left running by the scene before (a restart mid-sequence) has nothing left to show.
    StopSequences();
    // The panels are built and their click events added once. A later call with the panels still
    // there only hides the parts again, so a press isn't handled twice.
    if (!_panels) {
        auto tmpl = engine::Resources::LoadTemplate(kTemplate);
        // The panels belong to the main scene's interface (the popup stack's root outlives scenes).
        engine::UICamera* camera = engine::UICamera::FindCameraForLayer(5);
        engine::UIRoot* root = camera ? camera->GetComponentInParent<engine::UIRoot>() : engine::UIRoot::First();
        engine::GameObject* panels = tmpl ? tmpl->Instantiate(root ? &root->transform() : nullptr) : nullptr;
        // Without the template the references stay unset. Show, SetText and the slides pass over
        // unset ones, so the sequences still run, just with nothing to see.
        if (!panels) return;
        _panels = panels;
        // The click events are kept by the buttons, so they hold a Ref and look this object up at
        // each press instead of relying on a bare pointer.
        engine::Ref<MenuPurchase> self(this);
        // A path that isn't in the template gives null, which leaves only that part unset.
        auto bind = [panels](std::string_view path) -> engine::GameObject* {
            engine::Transform* t = panels->transform().Find(path);
            return t ? &t->gameObject() : nullptr;
        };
        auto label = [panels](std::string_view path) -> engine::UILabel* {
            engine::Transform* t = panels->transform().Find(path);
            return t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
        };
        _menuObj = bind("Menu");
        _titleObj = bind("Menu/TitleObj");
        _contentObj = bind("Menu/ContentObj");
        _chefObj = bind("Menu/ChefObj");
        _chefAnimator = bind("Menu/ChefObj/Chef/ChefHead");
        _menuBtnObj = bind("Menu/BtnObj");
        _menuOkBtn = bind("Menu/BtnObj/Btn");
        _menuOkBtnLabel = label("Menu/BtnObj/Btn/Label");
        _menuTitleLabel = label("Menu/TitleObj/Title/Label");
        _menuContentLabel = label("Menu/ContentObj/Content/Label");
        _restaurantObj = bind("restaurant");
        _resTitleObj = bind("restaurant/TitleObj");
        _resContentObj = bind("restaurant/ContentObj");
        _resChefObj = bind("restaurant/ChefObj");
        _resMenuBtnObj = bind("restaurant/BtnObj");
        _restaurantOkBtn = bind("restaurant/BtnObj/Btn");
        _resMenuBtnLabel = label("restaurant/BtnObj/Btn/Label");
        _resTitleLabel = label("restaurant/TitleObj/Title");
        _resContentLabel = label("restaurant/ContentObj/Content");
        if (engine::GameObject* b = _menuOkBtn.Get())
            UIButtonEvent::Get(b)->AddClickEvent([self] {
                if (MenuPurchase* m = self.Get()) m->OnClickMenuPurchaseBtn();
            });
        if (engine::GameObject* b = _restaurantOkBtn.Get())
            UIButtonEvent::Get(b)->AddClickEvent([self] {
                if (MenuPurchase* m = self.Get()) m->OnClickRestaurantBtn();
            });
    }
    // Each part is hidden as well as its panel, so that showing the panel later reveals nothing
    // until the sequence brings the parts in one by one.
    Show(_chefAnimator, false);
    for (auto* part : {&_titleObj, &_contentObj, &_chefObj, &_menuBtnObj, &_menuObj, &_resTitleObj, &_resContentObj,
                       &_resChefObj, &_resMenuBtnObj, &_restaurantObj})
        Show(*part, false);
}

bool MenuPurchase::IsMenuPanelShown() const {
    return _menuObj && _menuObj->activeSelf();
}
bool MenuPurchase::IsRestaurantPanelShown() const {
    return _restaurantObj && _restaurantObj->activeSelf();
}
std::string MenuPurchase::RestaurantTitle() const {
    return LabelText(_resTitleLabel);
}
std::string MenuPurchase::RestaurantContent() const {
    return LabelText(_resContentLabel);
}
std::string MenuPurchase::RestaurantButton() const {
    return LabelText(_resMenuBtnLabel);
}
std::string MenuPurchase::MenuButton() const {
    return LabelText(_menuOkBtnLabel);
}
std::string MenuPurchase::MenuTitle() const {
    return LabelText(_menuTitleLabel);
}
std::string MenuPurchase::MenuContent() const {
    return LabelText(_menuContentLabel);
}

// ---- Waits and slides ----

engine::FrameTask MenuPurchase::Wait(float seconds) {
    // Counts whole frames until the sum reaches the time, so the wait runs over by part of a
    // frame: 0.1 seconds at 0.04 a frame takes three frames, 0.12 in all. Zero seconds ends
    // without giving up a frame.
    for (float sum = 0; sum < seconds; sum += engine::Time::deltaTime()) co_await engine::NextFrame{};
}

// Starts the clip and gives up one frame; it doesn't wait for the clip to end. Callers add a short
// Wait to stagger the parts and use WaitAnimation where the end matters. A null part returns at
// once.
engine::FrameTask MenuPurchase::SlideIn(engine::GameObject* part) {
    if (!part) co_return;
    if (auto* ani = part->GetComponent<engine::Animation>()) ani->Play(_aniNames[0]);
    co_await engine::NextFrame{};
}

engine::FrameTask MenuPurchase::SlideOut(engine::GameObject* part) {
    if (!part) co_return;
    if (auto* ani = part->GetComponent<engine::Animation>()) ani->Play(_aniNames[1]);
    co_await engine::NextFrame{};
}

engine::FrameTask MenuPurchase::WaitAnimation(engine::GameObject* part) {
    // The part may be destroyed between frames, so it is held by Ref and its animation is looked
    // up anew each time. A part that is gone, or has no animation, ends the wait.
    engine::Ref<engine::GameObject> ref(part);
    for (;;) {
        engine::GameObject* p = ref.Get();
        auto* ani = p ? p->GetComponent<engine::Animation>() : nullptr;
        if (!ani || !ani->IsPlaying()) co_return;
        co_await engine::NextFrame{};
    }
}

// The outer object is what gets shown and hidden, while the named child inside it is what slides.
// A lost object or an unknown child gives null, which the slides accept.
static engine::GameObject* Part(const engine::Ref<engine::GameObject>& obj, std::string_view child) {
    engine::GameObject* o = obj.Get();
    engine::Transform* t = o ? o->transform().Find(child) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// ---- The menu panel ----

void MenuPurchase::HideHud() {
    StageManager* stage = Stage();
    if (!stage) return;
    MatchNeighbours& around = stage->Neighbours();
    around.topBar->ShowScreenshotBtn(false);
    around.bottomBar->MenuProc(false);
    around.table->MenuProc(false, 10);
    around.overlay->MenuProc(false, 10);
    around.winningStreak->OffWinningStreakObj(false);
}

void MenuPurchase::MenuPurchaseOpen() {
    AppManager* app = AppManager::Existing();
    if (UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr)
        if (daily->UpdateDailyMission2(0, 0, 1, 0, 0, 0, 0, 0, 0, 0)) app->UserInfoSave();
    // Marks that the first press on a restaurant panel still has the store reward and the second
    // showing ahead of it; the press after that closes the panel for good.
    _isFirst = true;
    _canMenuPurchaseBtn = false;
    HideHud();
    StartTask(MenuPurchaseOpenProc());
}

// Ends with the panel standing without a button. OnNextBtn has to be called to bring the button
// in.
engine::FrameTask MenuPurchase::MenuPurchaseOpenProc() {
    // The panel comes in with the purchase still to make; a panel of an earlier purchase named its menu.
    SetText(_menuTitleLabel, Text("menu_add_complete"));
    SetText(_menuContentLabel, Text("menu_chef"));
    Show(_menuObj, true);
    Show(_titleObj, true);
    co_await SlideIn(Part(_titleObj, "Title"));
    co_await Wait(0.1f);
    Show(_contentObj, true);
    co_await SlideIn(Part(_contentObj, "Content"));
    co_await Wait(0.1f);
    Show(_chefObj, true);
    co_await SlideIn(Part(_chefObj, "Chef"));
    co_await Wait(0.1f);
    Show(_chefAnimator, true);
}

void MenuPurchase::OnNextBtn() {
    StartTask(OnNextBtnProc());
}

engine::FrameTask MenuPurchase::OnNextBtnProc() {
    // The menu is cooked: the call to cook it would stay on screen until the button is pressed, so the panel now
    // names the new menu.
    UIVellotide* tower = UIVellotide::Instance();
    // If the tower has no bought slot or the slot has no record, the texts of the opening stay as
    // they are.
    const UICookMenu* bought = tower ? tower->CurrentClearCookeMenu() : nullptr;
    if (const ExportCookMenu* menu = bought ? bought->CookMenuData() : nullptr) {
        SetText(_menuTitleLabel, menu->Name());
        SetText(_menuContentLabel, menu->Description());
    }
    Show(_menuBtnObj, true);
    SetText(_menuOkBtnLabel, Text(IsLastMenu() ? "ok" : "reward"));
    // The button slides itself, with no inner child as the other parts have. Presses are still
    // ignored after this until SetCanBtnClick(true) is called, as this sequence doesn't raise the
    // flag.
    co_await SlideIn(_menuOkBtn.Get());
}

bool MenuPurchase::IsLastMenu() const {
    UIVellotide* tower = UIVellotide::Instance();
    if (!tower) return false;
    UICookStore* cleared = tower->LastClearCookeStore();
    // Compares slots by address: the menu just bought has to be the very slot that finished the
    // last cleared store. The null test in the middle keeps two missing slots from counting as
    // equal.
    return cleared && cleared->LastClearCookMenu() && cleared->LastClearCookMenu() == tower->CurrentClearCookeMenu();
}

void MenuPurchase::OnClickMenuPurchaseBtn() {
    if (!_canMenuPurchaseBtn) return;
    // Lowered before anything else, so a second quick press can't start the next step twice.
    _canMenuPurchaseBtn = false;
    engine::Ref<MenuPurchase> self(this);
    // The next step runs by one of two ways: when the reward popup closes if one was opened, or
    // right away if there was none. Dropping either would leave the panel standing.
    if (!ClearMenuRewardPopup([self] {
            if (MenuPurchase* m = self.Get()) m->CheckPurchaseRestaurantProc();
        }))
        CheckPurchaseRestaurantProc();
}

bool MenuPurchase::IsMenuRewardDue(const UICookMenu* menu, int theme) {
    const ExportCookMenu* data = menu ? menu->CookMenuData() : nullptr;
    // In theme 0, menu 12 can pay, but 15 is refused as a multiple of five and 1001 by the upper
    // limit. The null test comes first because the later conditions read the record.
    if (!data || menu->IsReward() || theme != 0 || data->mid >= 1000 || data->mid % 5 == 0) return false;
    return HasRows(menu->clearRewardItem());
}

// The reward is paid from the note its purchase saved, once: a slot that has paid, or a reward a restart has
// paid meanwhile, opens nothing.
bool MenuPurchase::ClearMenuRewardPopup(std::function<void()> onPopupClose) {
    UIVellotide* tower = UIVellotide::Instance();
    UICookMenu* menu = tower ? tower->CurrentClearCookeMenu() : nullptr;
    // This also establishes that the slot and its record exist, which the next line depends on.
    if (!IsMenuRewardDue(menu, tower ? tower->ThemeID() : 0)) return false;
    const owed_clear_rewards::Owed owed{owed_clear_rewards::Kind::Menu, menu->CookMenuData()->mid};
    if (!owed_clear_rewards::IsOwed(owed)) return false;
    // The slot is marked before the popup opens, so asking again while it is up finds nothing due.
    // A reward that isn't owed returns earlier and leaves the slot unmarked.
    menu->SetIsReward(true);
    owed_clear_rewards::Offer(owed, std::move(onPopupClose));
    return true;
}

// The menu that completes a store goes on to the restaurant panel; the others close the panel and
// return to the lobby.
void MenuPurchase::CheckPurchaseRestaurantProc() {
    if (IsLastMenu())
        StartTask(RestaurantOpenProc());
    else
        StartTask(MenuPurchaseCloseProc(false));
}

// With existNext true another panel follows, so the guests' ceremony keeps running and the game
// status is left alone. With false this is the end of the celebration, and both are wound up here.
engine::FrameTask MenuPurchase::MenuPurchaseCloseProc(bool existNext) {
    if (StageManager* stage = Stage()) stage->Neighbours().topBar->StopMenuPurchaseParticle();
    UIVellotide* tower = UIVellotide::Instance();
    if (!existNext && tower) tower->ShowGeustCeremonyAll(false);
    co_await SlideOut(Part(_titleObj, "Title"));
    co_await Wait(0.1f);
    co_await SlideOut(Part(_contentObj, "Content"));
    co_await Wait(0.1f);
    co_await SlideOut(Part(_chefObj, "Chef"));
    co_await Wait(0.1f);
    co_await SlideOut(_menuOkBtn.Get());
    // The button is the last to start sliding, so its end is taken as the end of the whole exit.
    // Hiding the parts without this wait would cut the slides short.
    co_await WaitAnimation(_menuOkBtn.Get());
    for (auto* part : {&_menuBtnObj, &_titleObj, &_contentObj, &_chefObj, &_menuObj, &_chefAnimator})
        Show(*part, false);
    if (!existNext)
        if (StageManager* stage = Stage()) {
            stage->Neighbours().overlay->SetPumpkinGauge();
            stage->SetGameStatus(GAME_STATUS::LOBBY);
        }
}

// ---- The restaurant panel ----

// The content's slide, moved to the height a part stands at: the clips carry the content's own row in their keys.
static engine::AnimationClip SlideAtHeight(const engine::AnimationClip& clip, engine::Vector3 place) {
    // Works on a copy, so the content's own clip keeps its height.
    engine::AnimationClip moved = clip;
    for (engine::AnimationTrack& track : moved.tracks) {
        // Only the position of the animated object itself is moved; tracks of its children and of
        // other properties stay as they are.
        if (!track.path.empty() || track.property != engine::AnimationProperty::Position) continue;
        // Only x is kept from the clip. With the chef at height 0, a key at (-700, 40, 0) becomes
        // (-700, 0, 0), so it crosses at its own height.
        for (engine::AnimationTrack::Key& key : track.keys) key.value = {key.value.x, place.y, place.z};
    }
    return moved;
}

// Replaces the panel's chef with a new figure made from the store's clerk prefab. The holder is
// shown even when there is no store or prefab, and the panel then simply has no chef.
void MenuPurchase::PlaceChef(ExportCookStore* store, bool greeting, int depth, bool sound) {
    if (engine::Animation* old = _resChefAni.Get()) engine::GameObject::Destroy(&old->gameObject());
    // Cleared before the early returns below, so HideRestaurantPanel doesn't go on to slide a
    // figure that was just removed.
    _resChefAni.Reset();
    Show(_resChefObj, true);
    engine::GameObject* holder = _resChefObj.Get();
    if (!store || !holder) return;
    auto tmpl = engine::Resources::LoadTemplate("Prefab/Guest/" + store->clerk);
    engine::GameObject* chef = tmpl ? tmpl->Instantiate(&holder->transform()) : nullptr;
    if (!chef) return;
    chef->transform().SetLocalPosition({});
    chef->transform().SetLocalScale({1, 1, 1});
    // The panel is the lobby's interface, not the tower's: the figure is drawn by the interface camera.
    std::vector<engine::Transform*> stack{&chef->transform()};
    // Walks the whole figure with a stack of its own, because a layer is set per object and the
    // children would otherwise keep the prefab's.
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().layer = holder->layer;
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    if (CookGuest* figure = chef->GetComponent<CookGuest>()) {
        // A parked guest figure: it stays in None and only its animation is driven.
        figure->Init();
        figure->SetSpeed(1);
        figure->SetAniState(greeting ? CookGuest::AnimationState::Greeting : CookGuest::AnimationState::Jump);
        // A depth of 0 means the figure keeps the order it came with.
        if (depth != 0) figure->SetOrderDepth(depth);
    } else {
        std::vector<engine::UIWidget*> widgets;
        chef->GetComponentsInChildren<engine::UIWidget>(widgets, true);
        // The depth is added, not set, so the widgets keep their order among themselves: 1 and 3
        // become 201 and 203 for a depth of 200.
        for (engine::UIWidget* w : widgets) w->SetDepth(w->depth() + depth);
        if (greeting)
            engine::Tweens::Scale(chef->transform(), {1.05f, 0.95f, 1}, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
        else
            engine::Tweens::LocalMoveY(chef->transform(), 24, 0.25f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (sound)
        if (SoundManager* s = SoundManager::Existing()) s->PlayEFT(SoundClip::MENUOPEN_YEAH, 1);
    // The chef slides in and out with the panel's content, by the content's own clips.
    auto* slide = chef->AddComponent<engine::Animation>();
    // Kept both to slide this chef out later and to find the figure when the next one replaces it.
    _resChefAni = slide;
    engine::GameObject* content = Part(_resContentObj, "Content");
    if (auto* from = content ? content->GetComponent<engine::Animation>() : nullptr) {
        // Chef and content have to run on the same clock, or they would drift apart while game
        // time is scaled.
        slide->unscaledTime = from->unscaledTime;
        for (const std::string& name : _aniNames)
            if (const engine::AnimationClip* clip = from->GetClip(name))
                slide->AddClip(SlideAtHeight(*clip, chef->transform().localPosition()));
    }
    slide->Play(_aniNames[0]);
}

engine::FrameTask MenuPurchase::RestaurantOpenProc() {
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayETCBgmFadeSwitch(SoundClip::MENUOPEN_3RD, true, 1);
    // The menu panel has to be fully gone before the restaurant panel appears. Passing true keeps
    // the ceremony running and the status unchanged between the two.
    co_await MenuPurchaseCloseProc(true);
    UIVellotide* tower = UIVellotide::Instance();
    UICookStore* cleared = tower ? tower->LastClearCookeStore() : nullptr;
    // 0 stands for no store, and StoreById answers null for it, so the panel still opens with an
    // empty name and income.
    const int sid = cleared && cleared->CookStoreData() ? cleared->CookStoreData()->sid : 0;
    ExportCookStore* store = StoreById(sid);
    Show(_restaurantObj, true);
    Show(_resTitleObj, true);
    SetText(_resTitleLabel, Format::Text(Text("restaurant_clear"), {store ? store->Name() : std::string()}));
    co_await SlideIn(Part(_resTitleObj, "Title"));
    co_await Wait(0.1f);
    Show(_resContentObj, true);
    store = StoreById(sid);
    SetText(_resContentLabel, store ? IncomeText(store->retime, store->restar) : std::string());
    co_await SlideIn(Part(_resContentObj, "Content"));
    co_await Wait(0.1f);
    PlaceChef(StoreById(sid), false, 200, false);
    co_await Wait(0.1f);
    store = StoreById(sid);
    if (UIVellotide* t = UIVellotide::Instance()) t->SetCameraMenuZoomIn();
    // An earlier particle loop is stopped before its handle is overwritten; afterwards it could no
    // longer be stopped by itself, and two loops would run at once.
    _effectParticleProc.Stop();
    _effectParticleProc = StartTask(EffectParticleProc());
    DataManager* data = DataManager::Existing();
    // The record was fetched after the last wait and no further wait lies between, so it can be
    // read directly here.
    const bool reward = store && ThemeId() == 0 && data &&
                        HasRows(data->GetCookRewardByGroup(ExportCookReward::Category::Store, store->sid));
    SetText(_resMenuBtnLabel, Text(reward ? "reward" : "ok"));
    Show(_resMenuBtnObj, true);
    co_await SlideIn(_restaurantOkBtn.Get());
    co_await WaitAnimation(_restaurantOkBtn.Get());
    // Raised only once the button has come to rest, so presses during the slide do nothing.
    _canMenuPurchaseBtn = true;
}

void MenuPurchase::OnClickRestaurantBtn() {
    if (!_canMenuPurchaseBtn) return;
    _canMenuPurchaseBtn = false;
    // Tested first because the first start never sets _isFirst; its press would otherwise be taken
    // for the closing press of a purchase.
    if (_isAppInstallFirstOpen) {
        StartTask(AppInstallFirstOpenCloseProc());
    } else if (!_isFirst) {
        StartTask(NewRestaurantProc());
    } else {
        ClearRestaurantRewardPopup();
        // The next press, on the panel that RestaurantClearProc brings back, then goes to
        // NewRestaurantProc and ends the celebration.
        _isFirst = false;
    }
}

// Leads to RestaurantClearProc either way: after the popup closes when the store's reward is still
// owed in theme 0, otherwise at once.
void MenuPurchase::ClearRestaurantRewardPopup() {
    UIVellotide* tower = UIVellotide::Instance();
    UICookStore* cleared = tower ? tower->LastClearCookeStore() : nullptr;
    ExportCookStore* store = cleared ? cleared->CookStoreData() : nullptr;
    engine::Ref<MenuPurchase> self(this);
    auto next = [self] {
        if (MenuPurchase* m = self.Get()) m->StartTask(m->RestaurantClearProc());
    };
    const owed_clear_rewards::Owed owed{owed_clear_rewards::Kind::Store, store ? store->sid : 0};
    if (store && ThemeId() == 0 && owed_clear_rewards::IsOwed(owed))
        owed_clear_rewards::Offer(owed, next);
    else
        next();
}

// The shared exit of the restaurant panel, awaited by the three sequences that follow a press. It
// doesn't destroy the chef, who stays under the hidden holder until PlaceChef replaces him.
engine::FrameTask MenuPurchase::HideRestaurantPanel() {
    co_await SlideOut(Part(_resTitleObj, "Title"));
    co_await Wait(0.1f);
    co_await SlideOut(Part(_resContentObj, "Content"));
    co_await Wait(0.1f);
    co_await SlideOut(_resChefAni ? &_resChefAni->gameObject() : nullptr);
    co_await Wait(0.1f);
    co_await SlideOut(_restaurantOkBtn.Get());
    co_await WaitAnimation(_restaurantOkBtn.Get());
    for (auto* part : {&_resMenuBtnObj, &_resTitleObj, &_resContentObj, &_resChefObj, &_restaurantObj})
        Show(*part, false);
}

// Brings the same panel back a second time with new texts, either for the next restaurant or for a
// theme with none left. The store now comes from CurrentCookeStore, not from the one last cleared.
engine::FrameTask MenuPurchase::RestaurantClearProc() {
    co_await HideRestaurantPanel();
    UIVellotide* tower = UIVellotide::Instance();
    UICookStore* top = tower ? tower->CurrentCookeStore() : nullptr;
    const int sid = top && top->CookStoreData() ? top->CookStoreData()->sid : 0;
    ExportCookStore* store = StoreById(sid);
    std::string title, content;
    if (tower && tower->IsExistNextRestaurant()) {
        title = Format::Text(Text("restaurant_open"), {store ? store->Name() : std::string()});
        content = Text("restaurant_open_msg");
        // The opening runs as the tower's own task beside the panel. This sequence doesn't wait
        // for it, and StopSequences here doesn't end it.
        tower->StartTask(tower->NewStoreOpenAnimation(nullptr));
    } else {
        const int theme = ThemeId();
        title = Text(theme == kHalloween   ? "halloweencomplete"
                     : theme == kChristmas ? "christmas_clear"
                                           : "restaurant_empty");
        content = Text(theme == kHalloween   ? "halloweennext"
                       : theme == kChristmas ? "christmas_clear_msg"
                                             : "restaurant_empty_msg");
        if (tower) tower->RefreshRibbon(true);
    }
    // Both texts are settled before this wait, so the tower pointer isn't needed after it, and the
    // chef's record is looked up again by id.
    co_await Wait(1.0f);
    Show(_restaurantObj, true);
    Show(_resTitleObj, true);
    SetText(_resTitleLabel, title);
    co_await SlideIn(Part(_resTitleObj, "Title"));
    co_await Wait(0.1f);
    Show(_resContentObj, true);
    SetText(_resContentLabel, content);
    co_await SlideIn(Part(_resContentObj, "Content"));
    co_await Wait(0.1f);
    PlaceChef(StoreById(sid), true, 200, false);
    co_await Wait(0.1f);
    SetText(_resMenuBtnLabel, Text("ok"));
    Show(_resMenuBtnObj, true);
    co_await SlideIn(_restaurantOkBtn.Get());
    co_await WaitAnimation(_restaurantOkBtn.Get());
    _canMenuPurchaseBtn = true;
}

engine::FrameTask MenuPurchase::EffectParticleProc() {
    for (;;) {
        const int k = engine::Random::Range(0, 3);
        const POOL_NAME kind = k == 0   ? POOL_NAME::BIG_CARDDIREFF_R
                               : k == 1 ? POOL_NAME::BIG_CARDDIREFF_G
                                        : POOL_NAME::BIG_CARDDIREFF_B;
        if (ObjectPool* pool = ObjectPool::Existing())
            if (CObject* burst = pool->GetObject(kind))
                burst->SetPosition(
                    engine::Vector3{0.1f * engine::Random::Range(-5, 6), 0.1f * engine::Random::Range(2, 10), 0});
        co_await Wait(0.8f);
    }
}

engine::FrameTask MenuPurchase::NewRestaurantProc() {
    if (UIVellotide* tower = UIVellotide::Instance()) tower->ShowGeustCeremonyAll(false);
    co_await HideRestaurantPanel();
    // Stopped only after the panel has slid out, so the bursts go on during the exit.
    _effectParticleProc.Stop();
    if (StageManager* stage = Stage()) {
        stage->Neighbours().overlay->SetPumpkinGauge();
        stage->SetGameStatus(GAME_STATUS::LOBBY);
    }
}

// ---- The first restaurant on the very first start ----

void MenuPurchase::AppInstallRestaurantOpen() {
    AppManager* app = AppManager::Existing();
    if (UserDailyMissionData* daily = app ? app->UserDailyMission() : nullptr) daily->InitDailyMission();
    if (app) app->SetFirstDailyMissionCall(true);
    // Set before the sequence starts, so a press is led to AppInstallFirstOpenCloseProc and
    // IsAppInstallFirstOpen already answers true while the panel comes in.
    _isAppInstallFirstOpen = true;
    _canMenuPurchaseBtn = false;
    HideHud();
    StartTask(AppInstallRestaurantOpenProc());
}

engine::FrameTask MenuPurchase::AppInstallRestaurantOpenProc() {
    UIVellotide* tower = UIVellotide::Instance();
    UICookStore* top = tower ? tower->CurrentCookeStore() : nullptr;
    const int sid = top && top->CookStoreData() ? top->CookStoreData()->sid : 0;
    ExportCookStore* store = StoreById(sid);
    Show(_restaurantObj, true);
    Show(_resTitleObj, true);
    SetText(_resTitleLabel, Format::Text(Text("restaurant_open"), {store ? store->Name() : std::string()}));
    co_await SlideIn(Part(_resTitleObj, "Title"));
    co_await Wait(0.1f);
    Show(_resContentObj, true);
    SetText(_resContentLabel, Text("restaurant_open_msg"));
    co_await SlideIn(Part(_resContentObj, "Content"));
    co_await Wait(0.1f);
    // The depth of 0 leaves the figure's own order, unlike the 200 of the purchase panels, and
    // this is the one showing that plays the chef's sound.
    PlaceChef(StoreById(sid), true, 0, true);
    co_await Wait(0.1f);
    if (UIVellotide* t = UIVellotide::Instance()) t->SetCameraMenuZoomIn();
    SetText(_resMenuBtnLabel, Text("startgame"));
    Show(_resMenuBtnObj, true);
    co_await SlideIn(_restaurantOkBtn.Get());
    co_await WaitAnimation(_restaurantOkBtn.Get());
    _canMenuPurchaseBtn = true;
}

engine::FrameTask MenuPurchase::AppInstallFirstOpenCloseProc() {
    // Lowered before the first wait, so IsAppInstallFirstOpen already answers false while the
    // panel is still sliding out.
    _isAppInstallFirstOpen = false;
    if (UIVellotide* tower = UIVellotide::Instance()) tower->ShowGeustCeremonyAll(false);
    co_await HideRestaurantPanel();
    StageManager* stage = Stage();
    if (stage) {
        MatchNeighbours& around = stage->Neighbours();
        // Brings back what HideHud put away, and only after the panel is gone, so the two don't
        // overlap.
        around.bottomBar->MenuProc(true);
        around.table->MenuProc(true, 10);
        around.overlay->MenuProc(true, 10);
        around.winningStreak->OnWinningStreakObj();
        around.signIn->SignIn([](bool) {});
    }
    // Without a stage there are no cards to deal with, but the tower's touch is still switched off
    // below.
    if (CardManager* cards = stage ? stage->Cards() : nullptr) cards->DropDownHide(false);
    if (UIVellotide* tower = UIVellotide::Instance()) tower->SetEnableTouch(false);
}
