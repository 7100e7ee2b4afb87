#include "tower/TowerNeighbours.h"

#include "data/app/AppManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserPlayData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/ui/UICamera.h"
#include "match/StageManager.h"
#include "tower/MenuPurchase.h"
#include "tower/UICookMenu.h"
#include "tower/UICookRibbon.h"
#include "tower/UICookStore.h"
#include "tower/UIPopupCookMenuInfo.h"
#include "tower/UIVellotide.h"
#include "tower/ribbon/RotateMiniMatchCard.h"
#include "tower/ribbon/UIPopupMatchresult.h"
#include "tower/ribbon/UIPopupRibbon.h"

void TowerMatchNeighbour::CreateOskaburg() {
    UIVellotide::CreateOskaburg(engine::UICamera::FindCameraForLayer(5));
}
bool TowerMatchNeighbour::Exists() const {
    return UIVellotide::Instance() != nullptr;
}
void TowerMatchNeighbour::SetIsGamePlay(bool value) {
    if (UIVellotide* t = UIVellotide::Instance()) t->SetIsGamePlay(value);
}
void TowerMatchNeighbour::SetEnableTouch(bool value) {
    if (UIVellotide* t = UIVellotide::Instance()) t->SetEnableTouch(value);
}
void TowerMatchNeighbour::TowerReGameStart() {
    if (UIVellotide* t = UIVellotide::Instance()) t->TowerReGameStart();
}
bool TowerMatchNeighbour::IsExistNextRestaurant() const {
    UIVellotide* t = UIVellotide::Instance();
    return t && t->IsExistNextRestaurant();
}
bool TowerMatchNeighbour::IsUserMenuBuyCheck() {
    UIVellotide* t = UIVellotide::Instance();
    return t && t->IsUserMenuBuyCheck();
}
engine::FrameTask TowerMatchNeighbour::UserMenuBuyCheck() {
    // The caller's task awaits the tower's own; a tower destroyed meanwhile ends the wait.
    engine::Ref<UIVellotide> tower(UIVellotide::Instance());
    if (!tower) co_return;
    co_await tower->UserMenuBuyCheck();
}
void TowerMatchNeighbour::ShowGeustCeremonyAll(bool value) {
    if (UIVellotide* t = UIVellotide::Instance()) t->ShowGeustCeremonyAll(value);
}
void TowerMatchNeighbour::SetCameraZoomIn(bool zoomIn, bool now, float seconds) {
    if (UIVellotide* t = UIVellotide::Instance()) t->SetCameraZoomIn(zoomIn, now, seconds);
}
void TowerMatchNeighbour::UIScreenViewChange(engine::Vector3 bottom, bool now, float seconds) {
    if (UIVellotide* t = UIVellotide::Instance()) t->UIScreenViewChange(bottom, now, seconds);
}
int TowerMatchNeighbour::TowerRibbonBonus() const {
    UIVellotide* t = UIVellotide::Instance();
    return t ? t->TowerRibbonBonus() : 0;
}
void TowerMatchNeighbour::SetMenuShadow(bool value) {
    if (UIVellotide* t = UIVellotide::Instance()) t->SetIsMenuShadow(value);
}
int TowerMatchNeighbour::CurrentClearMenuId() const {
    UIVellotide* t = UIVellotide::Instance();
    UICookMenu* slot = t ? t->CurrentClearCookeMenu() : nullptr;
    ExportCookMenu* menu = slot ? slot->CookMenuData() : nullptr;
    return menu ? menu->mid : 0;
}
int TowerMatchNeighbour::CurrentStoreClearedMenuCount() const {
    UIVellotide* t = UIVellotide::Instance();
    UICookStore* store = t ? t->CurrentCookeStore() : nullptr;
    return store ? store->CurrentCookMenuIndex() + 1 : -1;
}
void TowerMatchNeighbour::TowerThemeChange(int themeId, std::function<void(int)> onStatus) {
    // A change asked for while one runs is refused; the running change's callback re-enables the start tap.
    if (UIVellotide* t = UIVellotide::Instance()) {
        t->TowerThemeChange(themeId, std::move(onStatus));
        return;
    }
    IMatchTower::TowerThemeChange(themeId, std::move(onStatus));
}
engine::FrameTask TowerMatchNeighbour::TowerTitleAniamtion() {
    engine::Ref<UIVellotide> tower(UIVellotide::Instance());
    if (!tower) co_return;
    co_await tower->TowerTitleAniamtion();
}

void MenuPurchaseMatchNeighbour::MenuPurchaseInit() {
    if (MenuPurchase* m = MenuPurchase::Instance()) m->MenuPurchaseInit();
}
void MenuPurchaseMatchNeighbour::MenuPurchaseOpen(StageManager& stage) {
    MenuPurchase* m = MenuPurchase::Instance();
    if (!m) {
        IMatchMenuPurchase::MenuPurchaseOpen(stage);
        return;
    }
    m->MenuPurchaseOpen();
}
void MenuPurchaseMatchNeighbour::OnNextBtn() {
    if (MenuPurchase* m = MenuPurchase::Existing()) m->OnNextBtn();
}
void MenuPurchaseMatchNeighbour::SetCanBtnClick(bool value) {
    if (MenuPurchase* m = MenuPurchase::Existing()) m->SetCanBtnClick(value);
}
bool MenuPurchaseMatchNeighbour::AppInstallRestaurantOpen(StageManager& /*stage*/) {
    MenuPurchase* m = MenuPurchase::Instance();
    if (!m) return false;
    m->AppInstallRestaurantOpen();
    return true;
}

void TowerScene::Awake() {
    engine::GameObject* object = engine::GameObject::Find(std::string(StageManager::kObjectName));
    StageManager* stage = object ? object->GetComponent<StageManager>() : nullptr;
    if (!stage) return;
    stage->Neighbours().tower = std::make_shared<TowerMatchNeighbour>();
    stage->Neighbours().menuPurchase = std::make_shared<MenuPurchaseMatchNeighbour>();
}

void RegisterTowerComponents() {
    engine::ComponentRegistry::Register<TowerScene>("TowerScene");
    engine::ComponentRegistry::Register<UIVellotide>("UIVellotide");
    engine::ComponentRegistry::Register<UICookStore>("UICookStore");
    engine::ComponentRegistry::Register<UICookMenu>("UICookMenu");
    engine::ComponentRegistry::Register<UICookRibbon>("UICookRibbon");
    engine::ComponentRegistry::Register<UIPopupCookMenuInfo>("UIPopupCookMenuInfo");
    engine::ComponentRegistry::Register<UIPopupCookMenuItem>("UIPopupCookMenuItem");
    engine::ComponentRegistry::Register<MenuPurchase>("MenuPurchase");
    engine::ComponentRegistry::Register<UIPopupRibbon>("UIPopupRibbon");
    engine::ComponentRegistry::Register<UIPopupMatchresult>("UIPopupMatchresult");
    engine::ComponentRegistry::Register<RotateMiniMatchCard>("RotateMiniMatchCard");
}
