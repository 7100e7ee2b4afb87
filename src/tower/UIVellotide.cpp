/*
 * Runs the lobby's tower of restaurant floors: creates it, loads a theme's floors from the bottom
 * up, stacks them under the roof and keeps them current. The floor list is the shared state, and
 * its last entry counts as the current floor for queries, purchases and refreshes. Setup has two
 * steps, binding children and loading floors, then preparing the cameras; the second runs the
 * first itself. Floors report purchases through callbacks, app events trigger redraws, and lower
 * layers reach the tower through a registered service that looks up the live instance at each
 * call.
 */
#include "tower/UIVellotide.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/Time.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/input/UICollider.h"
#include "framework/camera/UICameraDrag.h"
#include "framework/camera/UICameraDraggable.h"
#include "framework/camera/UICameraOnCenter.h"
#include "framework/core/ObjectPool.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "match/StageManager.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookMenu.h"
#include "tower/UICookStore.h"
#include "tower/UIVellotideStage.h"
#include "tower/guests/CookingMessage.h"
#include "tower/storetime/UICookStoreTime.h"

namespace {
// The theme used when none is set or no AppManager exists. It is also the one with the roof title,
// and the one the left button leads back to.
constexpr int kBaseTheme = 0;

using tower_internal::Stage;

// The tower as the records and the card engine below it ask about it: always the tower that bound itself last, so
// that a view destroyed by a restart answers as an empty lobby until the next one binds.
class TowerViewService : public ITowerView {
public:
    bool IsExistNextRestaurant() const override {
        UIVellotide* tower = UIVellotide::Instance();
        return tower && tower->IsExistNextRestaurant();
    }
    // Here and in the two queries below, -1 stands for a missing tower, floor, slot or record, so
    // callers need no separate test for an absent tower.
    int CurrentCookStoreId() const override {
        UIVellotide* tower = UIVellotide::Instance();
        UICookStore* top = tower ? tower->CurrentCookeStore() : nullptr;
        return top && top->CookStoreData() ? top->CookStoreData()->sid : -1;
    }
    int CurrentCookMenuIndex() const override {
        UIVellotide* tower = UIVellotide::Instance();
        UICookStore* top = tower ? tower->CurrentCookeStore() : nullptr;
        return top ? top->CurrentCookMenuIndex() : -1;
    }
    int CurrentCookMenuId() const override {
        UIVellotide* tower = UIVellotide::Instance();
        UICookMenu* slot = tower ? tower->CurrentCookeMenu() : nullptr;
        return slot && slot->CookMenuData() ? slot->CookMenuData()->mid : -1;
    }
    void RefreshCookStoreTime() override {
        if (UIVellotide* tower = UIVellotide::Instance()) tower->RefreshCookStoreTime();
    }
    void RefreshRibbon(bool is_ani) override {
        if (UIVellotide* tower = UIVellotide::Instance()) tower->RefreshRibbon(is_ani);
    }
};

// Two routes lead to the tower: the service for the code below it and the hook for the remote
// database. Both ask for the instance when called, so neither holds on to a destroyed tower.
void RegisterTowerView() {
    AppServices::SetTower(std::make_shared<TowerViewService>());
    FirebaseDatabaseManager::hooks.refreshCookStoreTime = [] {
        if (UIVellotide* tower = UIVellotide::Instance()) tower->RefreshCookStoreTime();
    };
}

void UnregisterTowerView() {
    AppServices::SetTower(nullptr);
    FirebaseDatabaseManager::hooks.refreshCookStoreTime = nullptr;
}
}  // namespace

std::span<const engine::HandlerEntry> UIVellotide::Handlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIVellotide, OnClickBtnLeft),
        VT_HANDLER(UIVellotide, OnClickBtnRight),
        VT_HANDLER(UIVellotide, OnClickBtnZoom),
    };
    return table;
}

// ---- Life ----

UIVellotide* UIVellotide::CreateOskaburg(engine::UICamera* target) {
    // Looks for the bound tower first, then for one in the scene that has not bound itself,
    // inactive ones included, and builds a new one only when both fail. Calling it repeatedly
    // therefore returns the same tower.
    UIVellotide* tower = Instance();
    if (!tower) tower = engine::FindObjectOfType<UIVellotide>(true);
    if (!tower) {
        auto tmpl = engine::Resources::LoadTemplate(kTemplate);
        if (!tmpl) return nullptr;
        // A root of its own at the top of the scene: the tower goes with the main scene even when the lobby's
        // root is kept across scenes, and never outlives the tables its floors show.
        engine::GameObject* rootObject = engine::GameObject::Create(kRootName);
        // The same layer that BindReferences searches for the interface camera.
        rootObject->layer = 5;
        rootObject->AddComponent<engine::UIRoot>();
        engine::GameObject* object = tmpl->Instantiate(&rootObject->transform());
        tower = object ? object->GetComponent<UIVellotide>() : nullptr;
        if (!tower) {
            // Without the tower component the new root would stay behind in the scene, and each
            // further call would add another.
            engine::GameObject::Destroy(rootObject);
            return nullptr;
        }
        object->name = "ui_vellotide";
    }
    // A camera already bound is kept. This has to precede InitTower, which takes the tower's
    // layers out of this camera's masks only once.
    if (target && !tower->targetCamera) tower->targetCamera = target;
    tower->InitTower();
    return tower;
}

void UIVellotide::Awake() {
    Init();
}

// InitTower returns at once when CreateOskaburg has already run it, so anchor and view rectangle
// are applied again here in either case.
void UIVellotide::Start() {
    InitTower();
    SetViewScreenAnchor();
    ApplyViewRect();
}

void UIVellotide::OnDestroy() {
    // A token of -1 means not registered, which is the case for a tower destroyed before Init got
    // that far.
    if (_appEventToken >= 0) AppManager::RemoveAppEventCallback(_appEventToken);
    _appEventToken = -1;
    if (_cookingEventToken >= 0) CookingMessage::RemoveEventCallcak(_cookingEventToken);
    _cookingEventToken = -1;
    // Clears the instance only if it is still this tower. The test after it depends on this order:
    // an instance that remains belongs to a newer tower, whose services must stay.
    if (_instance.Get() == this) _instance.Reset();
    // A tower that bound itself since keeps the registration.
    if (!_instance) UnregisterTowerView();
    if (MenuPurchase* sequence = MenuPurchase::Existing()) sequence->StopSequences();
}

// Called from Awake and from InitTower, whichever comes first. Each call makes this the current
// tower and registers it again; trans_cache marks that the rest, which would otherwise add
// callbacks and floors twice, has been done.
void UIVellotide::Init() {
    _instance = this;
    RegisterTowerView();
    appManager = AppManager::Existing();
    dataManager = DataManager::Existing();
    if (trans_cache) return;
    BindReferences();
    // The callback is held outside the tower, so it keeps a Ref and does nothing once the tower is
    // gone.
    engine::Ref<UIVellotide> self(this);
    _appEventToken = AppManager::AddAppEventCallabck([self](AppEventType type) {
        if (UIVellotide* t = self.Get()) t->OnAppEventMessage(type);
    });
    // The floors tell the tower of each timed reward paid; the tower has nothing to do with it yet.
    _cookingEventToken = CookingMessage::AddEventCallcak([](CookingEvent) {});
    // Needs the bound draggable, whose vertical scale it sets, and comes before the floors, which
    // copy the flag when they are added.
    SetIsForceMenuBuyFlow(false);
    if (appManager) appManager->GuestCollectAllCheck();
    // A negative id means that no theme is chosen yet. It is settled before background and floors
    // are loaded, as both are picked by it.
    if (ThemeID() < 0) SetThemeID(kBaseTheme);
    LoadThemeBG(ThemeID());
    LoadCookStore(true);
    // Has to follow the floors, because the stored index is clamped to their number.
    SetViewIndex(engine::PlayerPrefs::GetInt("TowerViewIndex", 0));
}

// Finds the template's children by path. A missing child leaves its reference null, and the
// methods using it test for that, so a template without the zoom button or the roof still works.
void UIVellotide::BindReferences() {
    trans_cache = &transform();
    trans_content = BindChild("ui_content");
    if (engine::Transform* t = BindChild("ui_view_rect")) {
        ui_view_rect = t->gameObject().GetComponent<engine::UIWidget>();
        targetLeftTop = t->Find("top_left");
        targetRightBottom = t->Find("bottom_right");
    }
    // A camera handed over earlier wins over the search.
    if (!targetCamera) targetCamera = engine::UICamera::FindCameraForLayer(5);
    ui_content_rect = Bind<engine::UIWidget>("ui_content/ui_content_rect/ui_view_rect");
    trans_bg = BindChild("ui_content/ui_bg");
    if (engine::Transform* t = BindChild("ui_content/Camera_Capture")) {
        captureCamera = t->gameObject().GetComponent<engine::UICamera>();
        t->gameObject().SetActive(false);
    }
    trans_camera = BindChild("ui_content/Camera_View");
    if (trans_camera) {
        camera_cache = trans_camera->gameObject().GetComponent<engine::UICamera>();
        ui_draggable = trans_camera->gameObject().GetComponent<UICameraDraggable>();
    }
    ui_menu_shadow = Bind<engine::UISprite>("ui_content/Camera_View/ui_menu_shadow");
    // Applies the flag as it stands, since it can be set before the sprite is bound.
    if (ui_menu_shadow) ui_menu_shadow->gameObject().SetActive(isMenuShadow);
    ui_black_out = Bind<engine::UISprite>("ui_content/Camera_View/ui_black_out");
    if (engine::Transform* box = BindChild("ui_content/Camera_View/ui_touchbox")) {
        // Clicks and presses on the box do nothing; one finger scrolls through the drag forwarder beside it.
        UIButtonEvent::Get(box->gameObject());
    }
    trans_grid = BindChild("ui_content/ui_grid_view");
    if (trans_grid) {
        ui_camera_center = trans_grid->gameObject().GetComponent<UICameraOnCenter>();
        engine::Ref<UIVellotide> self(this);
        if (ui_camera_center)
            ui_camera_center->onCenterFinish = [self](engine::GameObject* centered) {
                if (UIVellotide* t = self.Get()) t->OnCameraCenterFinish(centered);
            };
    }
    trans_rooftop = BindChild("ui_content/ui_grid_view/ui_roof_top");
    if (trans_rooftop) {
        trans_roofbg = trans_rooftop->Find("ui_rooftop");
        if (trans_roofbg) {
            ui_rooftop_spr = trans_roofbg->gameObject().GetComponent<engine::UISprite>();
            // Taken once, before any offset is applied. Later moves add to this value and not to
            // the current position, so repeated calls do not push the roof background higher and
            // higher.
            roofBgDefaultPosition = trans_roofbg->localPosition();
        }
        ui_tower_title = Bind<engine::UISprite>("ui_content/ui_grid_view/ui_roof_top/ui_tower_title");
        trans_roofLeft = trans_rooftop->Find("roof_left");
        trans_roofRight = trans_rooftop->Find("roof_right");
    }
    if (engine::Transform* t = BindChild("btn_left")) btn_left = &t->gameObject();
    if (engine::Transform* t = BindChild("btn_right")) btn_right = &t->gameObject();
    if (engine::Transform* t = BindChild("btn_zoom")) btn_zoom = &t->gameObject();
}

// Runs once. Init comes first because the camera steps need the bound cameras and the roof title.
void UIVellotide::InitTower() {
    if (is_init) return;
    Init();
    // The lobby's interface camera leaves the tower's layer to the view camera, which films it from its own place.
    if (engine::UICamera* ui = targetCamera.Get()) {
        // Both layers leave the drawing mask and the event mask together; otherwise the interface
        // camera would still take touches on floors it no longer draws. The other bits stay as
        // they were.
        const int bit = engine::UICameraView::LayerBit(kTowerLayer) | engine::UICameraView::LayerBit(kTowerBgLayer);
        ui->SetCullingMask(ui->cullingMask() & ~bit);
        ui->SetEventReceiverMask(ui->eventReceiverMask() & ~bit);
    }
    // The sky leaves the tower's layer for its own at the first screenshot; the view camera films both.
    if (engine::UICamera* view = camera_cache.Get())
        view->SetCullingMask(view->cullingMask() | engine::UICameraView::LayerBit(kTowerBgLayer));
    SetViewScreenAnchor();
    ApplyViewRect();
    SetCameraPosition(nullptr);
    SetCameraZoomIn(zoomIn, true, 0);
    SetCameraPosition(ui_tower_title ? &ui_tower_title->transform() : nullptr);
    SetCameraBounds(true);
    InitWorkerList();
    is_init = true;
}

// ---- Flags ----

int UIVellotide::ThemeID() const {
    // The theme is kept by the AppManager and not by the tower, so a newly created tower opens on
    // the same one.
    AppManager* app = AppManager::Existing();
    return app ? app->ThemeID() : kBaseTheme;
}

void UIVellotide::SetThemeID(int theme_id) {
    if (AppManager* app = AppManager::Existing()) app->SetThemeID(theme_id);
}

// Refreshes the floors' store times on each change, both on entering and on leaving a game.
void UIVellotide::SetIsGamePlay(bool value) {
    isGamePlay = value;
    RefreshCookStoreTime();
}

void UIVellotide::SetIsMenuShadow(bool value) {
    isMenuShadow = value;
    if (ui_menu_shadow) ui_menu_shadow->gameObject().SetActive(value);
}

void UIVellotide::SetIsForceMenuBuyFlow(bool value) {
    isForceMenuBuyFlow = value;
    if (ui_draggable) ui_draggable->scale.y = value ? 0.f : 0.75f;
    for (const auto& ref : cookStoreList)
        if (UICookStore* floor = ref.Get()) floor->IsForceMenuBuy = value;
}

// Keeps the index on an existing floor: with 4 floors, a stored 7 becomes 3. Without floors it is
// -1, as clamping needs at least one entry.
void UIVellotide::SetViewIndex(int index) {
    if (cookStoreList.empty()) {
        viewIndex = -1;
        return;
    }
    viewIndex = std::clamp(index, 0, int(cookStoreList.size()) - 1);
}

// ---- Queries ----

UICookStore* UIVellotide::CurrentCookeStore() const {
    // The list runs from bottom to top, so the last entry is the top floor. That holds even while
    // the floor is hidden, waiting for its opening.
    return cookStoreList.empty() ? nullptr : cookStoreList.back().Get();
}

UICookStore* UIVellotide::FirstCookeStore() const {
    return cookStoreList.empty() ? nullptr : cookStoreList.front().Get();
}

// Searches from the top down, so it returns the highest floor whose menus are complete, or null
// when there is none.
UICookStore* UIVellotide::LastClearCookeStore() const {
    for (auto it = cookStoreList.rbegin(); it != cookStoreList.rend(); ++it)
        if (UICookStore* floor = it->Get(); floor && floor->CookStoreData() && floor->CookStoreData()->IsClear())
            return floor;
    return nullptr;
}

UICookMenu* UIVellotide::CurrentCookeMenu() const {
    UICookStore* top = CurrentCookeStore();
    return top ? top->CurrentCookMenu() : nullptr;
}

// True while the top floor is not complete. With three floors and the top one unfinished, the
// search stops at the second, which is not the top. Without floors it is false.
bool UIVellotide::IsExistNextRestaurant() const {
    UICookStore* top = CurrentCookeStore();
    return top && LastClearCookeStore() != top;
}

// Adds up only floors whose ribbon plate is open: bonuses of 5 and 10 with a closed floor between
// them give 15.
int UIVellotide::TowerRibbonBonus() const {
    int bonus = 0;
    for (const auto& ref : cookStoreList)
        if (UICookStore* floor = ref.Get();
            floor && floor->CookStoreData() && floor->CookStoreData()->IsRibbonPlateOpen())
            bonus += floor->CookStoreData()->CurrentRibbonBonus();
    return bonus;
}

// Tells whether the current menu can be bought now. It is not a pure query: when the coins do not
// reach, it also redraws the slot, so that the slot shows the present state.
bool UIVellotide::IsUserMenuBuyCheck() {
    UICookStore* top = CurrentCookeStore();
    UICookMenu* slot = top ? top->CurrentCookMenu() : nullptr;
    ExportCookMenu* menu = slot ? slot->CookMenuData() : nullptr;
    if (!menu || menu->isClear) return false;
    AppManager* app = AppManager::Existing();
    if (app && menu->Affordable(app->GetCoinTheme())) return true;
    slot->RefreshUI(false);
    return false;
}

int UIVellotide::IndexOf(const UICookStore* floor) const {
    for (size_t i = 0; i < cookStoreList.size(); ++i)
        if (cookStoreList[i].Get() == floor) return int(i);
    return -1;
}

// ---- Floors ----

void UIVellotide::LoadThemeBG(int theme_id) {
    // The old background is cleared only after the theme has been found, so an unknown id leaves
    // the present one in place.
    DataManager* data = DataManager::Existing();
    ExportCookTheme* theme = data ? data->GetCookThemeById(theme_id) : nullptr;
    if (!theme || !trans_bg) return;
    ClearThemeBG();
    if (auto tmpl = engine::Resources::LoadTemplate("Prefab/Oskaburg/" + theme->res_bg)) tmpl->Instantiate(trans_bg);
}

void UIVellotide::ClearThemeBG() {
    if (!trans_bg) return;
    // Counts down so that the indexes still to come stay right even if a destroyed child leaves
    // its parent at once.
    for (int i = trans_bg->childCount() - 1; i >= 0; --i)
        engine::GameObject::Destroy(&trans_bg->GetChild(i)->gameObject());
}

// Builds a floor for each unlocked store of the theme that has menus, in the order of the table,
// which becomes the order from bottom to top. With false the new floors are added to those already
// there. Positions and roof come last, because they depend on the complete list.
void UIVellotide::LoadCookStore(bool is_clear) {
    if (is_clear) ClearCookStore();
    DataManager* data = DataManager::Existing();
    if (data)
        for (ExportCookStore* store : data->GetCookStoreListByTheme(ThemeID()))
            if (store && store->IsUnlock() && store->MenuCount() > 0) AddCookStore(store);
    ResetStorePosition();
    if (UICookStore* bottom = FirstCookeStore()) bottom->isGuestScreenOut = true;
    if (UICookStore* top = CurrentCookeStore()) SetRoofWorksVisible(top->RoofWorksVisible);
    SetRoofTopActive(ThemeID() == kBaseTheme);
}

// Builds one floor and puts it on top of the list, wired to the tower. It does not place it; that
// is left to ResetStorePosition. Null means that nothing was added to the list.
UICookStore* UIVellotide::AddCookStore(ExportCookStore* store) {
    if (!store || !trans_grid) return nullptr;
    auto tmpl = engine::Resources::LoadTemplate("Prefab/Oskaburg/" + store->res);
    engine::GameObject* object = tmpl ? tmpl->Instantiate(trans_grid) : nullptr;
    if (!object) return nullptr;
    UICookStore* floor = object->GetComponent<UICookStore>();
    if (!floor) floor = object->AddComponent<UICookStore>();
    floor->SetCookStoreData(store);
    // A floor built during a forced purchase takes over the flag; later changes reach it through
    // SetIsForceMenuBuyFlow.
    floor->IsForceMenuBuy = isForceMenuBuyFlow;
    engine::Ref<UIVellotide> self(this);
    floor->onAddStoreMenu = [self](UICookStore* f) {
        if (UIVellotide* t = self.Get()) t->OnAddStoreMenu(f);
    };
    floor->onClearStoreMenu = [self](UICookStore* f) {
        if (UIVellotide* t = self.Get()) t->OnClearStoreMenu(f);
    };
    cookStoreList.emplace_back(floor);
    // A new floor is culled on the next pass even when the camera stands still.
    prev_camera_size = 0;
    // A drag that starts on a floor scrolls the tower.
    std::vector<engine::UICollider*> colliders;
    object->GetComponentsInChildren<engine::UICollider>(colliders, true);
    for (engine::UICollider* c : colliders) {
        engine::GameObject& go = c->gameObject();
        // A forwarder already in the template is reused, so that one drag does not scroll the
        // tower twice.
        UICameraDrag* drag = go.GetComponent<UICameraDrag>();
        if (!drag) drag = go.AddComponent<UICameraDrag>();
        drag->cameraDraggable = ui_draggable;
    }
    // The floor templates may be drawn on any layer; the tower's camera only films its own.
    object->SetLayerRecursively(kTowerLayer);
    return floor;
}

void UIVellotide::ClearCookStore() {
    for (const auto& ref : cookStoreList)
        if (UICookStore* floor = ref.Get()) engine::GameObject::Destroy(&floor->gameObject());
    cookStoreList.clear();
    // The guest helper is shared by all floors and not owned by one, so destroying the floors does
    // not empty it.
    UICookStore::storeGuestHelper().ClearData();
}

// Stacks the floors upwards, each after its margin. With margins of 20 and heights of 400 the
// first stands at 20 and ends at 420, the second stands at 440 and ends at 840, and the roof goes
// to 840 plus the top floor's offset. Hidden floors take up space too; only destroyed ones are
// skipped.
void UIVellotide::ResetStorePosition() {
    if (cookStoreList.empty()) return;
    float y = 0;
    for (const auto& ref : cookStoreList) {
        UICookStore* floor = ref.Get();
        if (!floor) continue;
        floor->transform().SetLocalPosition({0, y + floor->StoreMargin(), 0});
        y += floor->StoreMargin() + floor->StoreHeight();
    }
    UICookStore* top = CurrentCookeStore();
    if (!top) return;
    if (trans_rooftop) trans_rooftop->SetLocalPosition({0, y + top->RooftopOffset(), 0});
    if (trans_roofbg) {
        // The roof background is raised only over a complete top floor. OnClearStoreMenu moves it
        // to the same place, so the two formulas have to agree.
        const bool clear = top->CookStoreData() && top->CookStoreData()->IsClear();
        trans_roofbg->SetLocalPosition(roofBgDefaultPosition +
                                       engine::Vector3{0, clear ? float(top->RoofBgOffset()) : 0.f, 0});
    }
}

// Switches only the title and the roof sprite; the rooftop node stays active, and so do its other
// children.
void UIVellotide::SetRoofTopActive(bool active) {
    if (ui_tower_title) ui_tower_title->gameObject().SetActive(active);
    if (ui_rooftop_spr) ui_rooftop_spr->gameObject().SetActive(active);
}

// Leaves out hidden floors, unlike the refresh methods below, so a floor waiting for its opening
// holds no ceremony.
void UIVellotide::ShowGeustCeremonyAll(bool is_play) {
    for (const auto& ref : cookStoreList)
        if (UICookStore* floor = ref.Get(); floor && floor->gameObject().activeSelf())
            floor->ShowGeustCeremony(is_play);
}

void UIVellotide::RefreshCookStoreTime() {
    for (const auto& ref : cookStoreList)
        if (UICookStore* floor = ref.Get(); floor && floor->StoreTime()) floor->StoreTime()->RefreshUI();
}

void UIVellotide::RefreshRibbon(bool is_ani) {
    for (const auto& ref : cookStoreList)
        if (UICookStore* floor = ref.Get()) floor->RefreshRibbon(is_ani);
}

// With true only the top floor is redrawn, which is enough when just the menu on sale can have
// changed.
void UIVellotide::RefreshOskaburg(bool is_top) {
    if (is_top) {
        if (UICookStore* top = CurrentCookeStore()) top->RefreshUIData(false);
        return;
    }
    for (const auto& ref : cookStoreList)
        if (UICookStore* floor = ref.Get()) floor->RefreshUIData(false);
}

// Plays the roof's rise when the last menu of a floor is bought, ending where ResetStorePosition
// would put it. Does nothing for a floor that still lacks menus.
void UIVellotide::OnClearStoreMenu(UICookStore* floor) {
    if (!floor || !trans_roofbg || !floor->CookStoreData() || !floor->CookStoreData()->IsClear()) return;
    engine::Tweens::LocalMove(*trans_roofbg,
                              roofBgDefaultPosition + engine::Vector3{0, float(floor->RoofBgOffset()), 0}, 0.15f);
}

// Called by a floor after a menu was added. A floor now complete prepares the next restaurant and
// leaves the camera alone; otherwise the view zooms in and moves to the floor within a quarter of
// a second.
void UIVellotide::OnAddStoreMenu(UICookStore* floor) {
    if (!floor) return;
    _currentClearCookeMenu = floor->LastClearCookMenu();
    if (floor->CookStoreData() && floor->CookStoreData()->IsClear()) {
        OnClearStoreMenuAll(floor);
    } else {
        SetCameraZoomIn(true, false, 0.25f);
        SetCameraViewStore(floor, false, 0.25f);
    }
    // Comes after the branch above, so it also reaches a floor that OnClearStoreMenuAll has just
    // added with the flag still set.
    if (isForceMenuBuyFlow) SetIsForceMenuBuyFlow(false);
}

// Notes when the store was completed and adds the store it unlocks as a new top floor. From then
// on that floor is the current one, so IsExistNextRestaurant turns true until it is complete as
// well.
void UIVellotide::OnClearStoreMenuAll(UICookStore* floor) {
    if (!floor || !floor->CookStoreData() || !floor->CookStoreData()->IsClear()) return;
    ExportCookStore* store = floor->CookStoreData();
    AppManager* app = AppManager::Existing();
    if (UserCookData* cook = app ? app->UserCook() : nullptr) cook->SetClearStoreTime(store->sid, AppManager::NowUTC());
    DataManager* data = DataManager::Existing();
    // Null after the last store of the chain. A next store with menus already bought has been
    // opened before and gets no second floor.
    ExportCookStore* next = data ? data->GetCookStoreByUnlockId(store->sid) : nullptr;
    if (!next || next->MenuClearCount() > 0) return;
    // Already the top floor, hidden until its opening shows it.
    if (UICookStore* added = AddCookStore(next)) added->gameObject().SetActive(false);
}

// Ignored during a forced purchase, which must stay on its floor. The click sounds even on the
// base theme, where nothing else happens.
void UIVellotide::OnClickBtnLeft() {
    if (!IsEnableTouch() || isForceMenuBuyFlow) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::BUTTON_CLICK);
    if (ThemeID() == kBaseTheme) return;
    // The change reports back later, when the stage may be gone, so it is held by a Ref and asked
    // for again in the callback.
    engine::Ref<StageManager> stage(Stage());
    TowerThemeChange(kBaseTheme, [stage](int status) {
        if (StageManager* s = stage.Get()) s->CallbackThemeChange(status);
    });
}

void UIVellotide::OnClickBtnRight() {
    if (!IsEnableTouch() || isForceMenuBuyFlow) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::BUTTON_CLICK);
    // Only the event theme whose dates hold now: another one would open a tower that cannot be played.
    DataManager* data = DataManager::Existing();
    ExportCookTheme* running = data ? data->GetCookThemeCurrentEvent() : nullptr;
    if (!running || running->theme_id == ThemeID()) return;
    engine::Ref<StageManager> stage(Stage());
    TowerThemeChange(running->theme_id, [stage](int status) {
        if (StageManager* s = stage.Get()) s->CallbackThemeChange(status);
    });
}

// Asks for the opposite of the present zoom, so each press switches between the near and the far
// view, in a quarter of a second.
void UIVellotide::OnClickBtnZoom() {
    if (!IsEnableTouch() || isForceMenuBuyFlow) return;
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(SoundClip::BUTTON_CLICK);
    SetCameraZoomIn(!zoomIn, false, 0.25f);
}

// Drops messages while a purchase has muted them, while touch is off and during a game; they are
// not stored for later. A coin change can only affect the menu on sale, so the top floor is
// enough, while a new font touches the labels of all floors.
void UIVellotide::OnAppEventMessage(AppEventType type) {
    if (!isAppMessage || !isEnableTouch || isGamePlay) return;
    if (type == AppEventType::CoinChange) RefreshOskaburg(true);
    if (type == AppEventType::FontChange) RefreshOskaburg(false);
}
