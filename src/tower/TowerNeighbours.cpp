/*
 * Connects the match code to the tower and to the menu purchase through two adapters, and
 * registers the tower's component types. The adapters hold no pointer to their target but look it
 * up on each call, and answer with a neutral value such as false, 0 or an empty list when it is
 * absent. Owed rewards go on to owed_clear_rewards, which decides about payment. TowerScene::Awake
 * installs the adapters in the StageManager's neighbours, so it has to run before match code can
 * reach the tower through them.
 */
#include "tower/TowerNeighbours.h"

#include "engine/ui/UIPanel.h"

#include "data/app/AppManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/input/UICamera.h"
#include "match/StageManager.h"
#include "match/lobby/LobbyPopupQueue.h"
#include "tower/MenuPurchase.h"
#include "tower/OwedClearRewards.h"
#include "tower/TowerTutorial.h"
#include "tower/UICookMenu.h"
#include "tower/UICookMenuCapture.h"
#include "tower/UICookRibbon.h"
#include "tower/UICookStore.h"
#include "tower/UIPopupCookMenuInfo.h"
#include "tower/UIVellotide.h"
#include "tower/guestbook/GuestBookComponents.h"
#include "tower/guests/GuestComponents.h"
#include "tower/manager/UIPopupResManager.h"
#include "tower/ribbon/RotateMiniMatchCard.h"
#include "tower/ribbon/UIPopupMatchresult.h"
#include "tower/ribbon/UIPopupRibbon.h"
#include "tower/staff/StaffComponents.h"
#include "tower/towerstar/UIPopupTowerScreen.h"
#include "tower/towerstar/UIPopupTowerStar.h"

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
void TowerMatchNeighbour::SetTowerBlockOut(bool on, bool immediate, float seconds) {
    if (UIVellotide* t = UIVellotide::Instance()) t->SetTowerBlockOut(on, immediate, seconds);
}
void TowerMatchNeighbour::TowerReGameStart() {
    if (UIVellotide* t = UIVellotide::Instance()) t->TowerReGameStart();
}
bool TowerMatchNeighbour::IsExistNextRestaurant() const {
    UIVellotide* t = UIVellotide::Instance();
    // Without a tower the answer is false, the same as for a tower that has no next restaurant.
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
void TowerMatchNeighbour::RefreshRibbon(bool animate) {
    if (UIVellotide* t = UIVellotide::Instance()) t->RefreshRibbon(animate);
}
void TowerMatchNeighbour::ScreenCaptureTower() {
    // The callback passed is empty, so nothing on this side learns when the capture is finished.
    if (UIVellotide* t = UIVellotide::Instance()) t->ScreenCaptureTower(UIVellotide::CaptureCallback{});
}
bool TowerMatchNeighbour::OfferStoreTimeReward() {
    UIVellotide* t = UIVellotide::Instance();
    // True means there is a reward to offer and it has been remembered as offered. The caller
    // should act on that answer, because the next call compares against the sums stored here.
    if (!t) return false;
    Cook_Store_Total_Reward_Info sums = t->CurrentStoreTimeRewardCount();
    // Turns the tower's reward entries into the popup queue's own type, so that the current and
    // the last offered sums can be handed to the same comparison.
    auto rewards = [](const Cook_Store_Total_Reward_Info& info) {
        std::vector<LobbyPopupQueue::StoreReward> out;
        for (const Cook_Store_Reward_Info& e : info.data) out.push_back({int(e.type), e.count});
        return out;
    };
    const auto now = rewards(sums), last = rewards(t->LastStoreTimeRewardCount);
    // An empty current list is refused before the comparison, so sums that have dropped to nothing
    // neither count as an offer nor replace the remembered ones.
    if (now.empty() || !LobbyPopupQueue::CheckCookStoreTotalReward(&last, &now)) return false;
    // The sums can be moved out because the comparison worked on converted copies. They are stored
    // on the tower itself, so a newly built tower does not take them over from this adapter.
    t->LastStoreTimeRewardCount = std::move(sums);
    return true;
}
void TowerMatchNeighbour::ClearOfferedStoreTimeReward() {
    // Empties the remembered sums, so the next offer is compared with nothing instead of with the
    // last one shown.
    if (UIVellotide* t = UIVellotide::Instance()) t->LastStoreTimeRewardCount = {};
}
int TowerMatchNeighbour::CurrentClearMenuId() const {
    UIVellotide* t = UIVellotide::Instance();
    UICookMenu* slot = t ? t->CurrentClearCookeMenu() : nullptr;
    ExportCookMenu* menu = slot ? slot->CookMenuData() : nullptr;
    // Zero stands for no menu, whether the tower, the current slot or the slot's data is missing.
    return menu ? menu->mid : 0;
}
std::vector<const ExportCookReward*> TowerMatchNeighbour::CurrentClearMenuRewards() const {
    UIVellotide* t = UIVellotide::Instance();
    UICookMenu* slot = t ? t->CurrentClearCookeMenu() : nullptr;
    auto rows = slot ? slot->clearRewardItem() : std::nullopt;
    // A lookup without a result and a lookup with no rows look the same to the caller: both give
    // an empty list.
    if (!rows) return {};
    // Copies the pointers and not the rows, adding const on the way, so the match code reads the
    // table's own rows and does not own them.
    return {rows->begin(), rows->end()};
}
// The bundle shown came from the same rows the note pays from; only the note decides whether anything is paid.
bool TowerMatchNeighbour::PayGaugeReward(int mid, const CRecieveItem& /*shown*/) {
    // False means nothing was credited, for example on a second call for the same mid after the
    // first one cleared the note.
    return owed_clear_rewards::Pay({owed_clear_rewards::Kind::Menu, mid});
}
int TowerMatchNeighbour::CurrentStoreClearedMenuCount() const {
    UIVellotide* t = UIVellotide::Instance();
    UICookStore* store = t ? t->CurrentCookeStore() : nullptr;
    // -1 tells a missing store apart from a store in which no menu has been bought, which gives 0.
    if (!store) return -1;
    // The current slot is the highest unlocked one, normally the next to buy: it counts only once bought, which
    // happens for the last menu of a floor.
    const int index = store->CurrentCookMenuIndex();
    if (index < 0) return 0;
    const UICookMenu* current = store->CurrentCookMenu();
    // Slots below the index count as bought. With index 3 and the current slot not bought the
    // result is 3; with index 4 on the last slot and that one bought it is 5.
    return index + (current && current->IsClear() ? 1 : 0);
}
void TowerMatchNeighbour::TowerThemeChange(int themeId, std::function<void(int)> onStatus) {
    // A change asked for while one runs is refused; the running change's callback re-enables the start tap.
    if (UIVellotide* t = UIVellotide::Instance()) {
        // The callback is moved away here, so the return below matters: the fallback after it
        // would otherwise be handed an emptied function.
        t->TowerThemeChange(themeId, std::move(onStatus));
        return;
    }
    // Without a tower the interface's own version takes over and receives the callback, so the
    // request is not simply dropped here.
    IMatchTower::TowerThemeChange(themeId, std::move(onStatus));
}
// The leading colons in the body select the free function of the same name. Without them the call
// would find this member again and recurse without end.
void TowerMatchNeighbour::GuestBookShowNewGuest(UIPopupBase* book) {
    ::GuestBookShowNewGuest(book);
}
engine::FrameTask TowerMatchNeighbour::TowerTitleAniamtion() {
    // The tower may be destroyed while the title is playing, hence a Ref and not a plain pointer.
    // With no tower the task ends at once.
    engine::Ref<UIVellotide> tower(UIVellotide::Instance());
    if (!tower) co_return;
    co_await tower->TowerTitleAniamtion();
}
void TowerMatchNeighbour::SwitchLobbyButtons(bool lobby) {
    // The buttons are found by name below the tower, and a name that is not found is skipped, so a
    // layout lacking one of them still has the others switched.
    UIVellotide* t = UIVellotide::Instance();
    if (!t) return;
    // A match leaves the table to the cards: the theme and zoom buttons would only lie over the tower unheard.
    for (const char* name : {"btn_left", "btn_right", "btn_zoom"})
        if (engine::Transform* button = t->transform().Find(name)) button->gameObject().SetActive(lobby);
}

void TowerMatchNeighbour::SetLobbyButtonsAlpha(float alpha) {
    // Changes the panel's alpha and leaves the object's active state to SwitchLobbyButtons, so a
    // button hidden there stays hidden whatever alpha is set. A button without a UIPanel is left
    // as it is.
    UIVellotide* t = UIVellotide::Instance();
    if (!t) return;
    for (const char* name : {"btn_left", "btn_right", "btn_zoom"})
        if (engine::Transform* button = t->transform().Find(name))
            if (auto* panel = button->gameObject().GetComponent<engine::UIPanel>()) panel->SetAlpha(alpha);
}

bool MenuPurchaseMatchNeighbour::IsPanelShown() const {
    const MenuPurchase* m = MenuPurchase::Instance();
    // Either panel is enough: the caller learns that something is open, not which of the two it
    // is.
    return m && (m->IsMenuPanelShown() || m->IsRestaurantPanelShown());
}

void MenuPurchaseMatchNeighbour::MenuPurchaseInit() {
    if (MenuPurchase* m = MenuPurchase::Instance()) m->MenuPurchaseInit();
}
void MenuPurchaseMatchNeighbour::MenuPurchaseOpen(StageManager& stage) {
    MenuPurchase* m = MenuPurchase::Instance();
    if (!m) {
        // The fallback of the interface needs the stage, while the real sequence below is opened
        // without it.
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
    // False lets the caller know that no MenuPurchase took the request, so the opening has not
    // been started.
    if (!m) return false;
    m->AppInstallRestaurantOpen();
    return true;
}
engine::FrameTask MenuPurchaseMatchNeighbour::OfferOwedClearRewards() {
    // This is no coroutine of its own; it hands on OfferAll's task, so the caller has a single
    // task to wait for.
    return owed_clear_rewards::OfferAll();
}

void TowerScene::Awake() {
    // The stage is found by its object name, so the object must already exist under kObjectName
    // when this Awake runs.
    engine::GameObject* object = engine::GameObject::Find(std::string(StageManager::kObjectName));
    StageManager* stage = object ? object->GetComponent<StageManager>() : nullptr;
    // Without a stage nothing is installed, and that includes the tutorial's ribbon, although it
    // is not stored on the stage.
    if (!stage) return;
    // The neighbours hold the adapters through shared pointers, so these do not depend on this
    // component staying alive.
    stage->Neighbours().tower = std::make_shared<TowerMatchNeighbour>();
    stage->Neighbours().menuPurchase = std::make_shared<MenuPurchaseMatchNeighbour>();
    TutorialManager::SetRibbonTower(std::make_shared<TowerTutorialRibbon>());
}

void RegisterTowerComponents() {
    // The registered name is a separate string, so renaming a class in C++ leaves the name it is
    // registered under unchanged.
    engine::ComponentRegistry::Register<TowerScene>("TowerScene");
    engine::ComponentRegistry::Register<UIVellotide>("UIVellotide");
    engine::ComponentRegistry::Register<UICookStore>("UICookStore");
    engine::ComponentRegistry::Register<UICookMenu>("UICookMenu");
    engine::ComponentRegistry::Register<UICookRibbon>("UICookRibbon");
    engine::ComponentRegistry::Register<UIPopupCookMenuInfo>("UIPopupCookMenuInfo");
    engine::ComponentRegistry::Register<UIPopupCookMenuItem>("UIPopupCookMenuItem");
    engine::ComponentRegistry::Register<UICookMenuCapture>("UICookMenuCapture");
    engine::ComponentRegistry::Register<MenuPurchase>("MenuPurchase");
    engine::ComponentRegistry::Register<UIPopupResManager>("UIPopupResManager");
    engine::ComponentRegistry::Register<UIPopupTowerStar>("UIPopupTowerStar");
    engine::ComponentRegistry::Register<UIPopupTowerScreen>("UIPopupTowerScreen");
    // These three helpers register their own groups of types, so a new guest, staff or guest book
    // component belongs in its helper and not in this list.
    RegisterGuestComponents();
    RegisterStaffComponents();
    RegisterGuestBookComponents();
    engine::ComponentRegistry::Register<UIPopupRibbon>("UIPopupRibbon");
    engine::ComponentRegistry::Register<UIPopupMatchresult>("UIPopupMatchresult");
    engine::ComponentRegistry::Register<RotateMiniMatchCard>("RotateMiniMatchCard");
}
