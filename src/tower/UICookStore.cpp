/*
 * Ties a store's data to the widgets of its floor and carries a menu tap through to the purchase.
 * Init binds the children once; SetCookStoreData then hands the data to the timer, ribbon, title,
 * slots and clerk, the ribbon before the title because the title's place depends on the plate. A
 * tap goes through OnClickMenu to a popup, whose closing message starts PurchaseAnimation if
 * something was bought. That task ends with a refresh, a guest draw and the onAddStoreMenu
 * callback.
 */
#include "tower/UICookStore.h"

#include <algorithm>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonEvent.h"
#include "tower/UICookMenu.h"
#include "tower/UICookRibbon.h"
#include "tower/UIPopupCookMenuInfo.h"
#include "tower/UIVellotide.h"
#include "tower/guests/CookGuest.h"
#include "tower/storetime/UICookStoreTime.h"

// Built on the first call and kept until the program ends, so its state outlives any single floor.
CookStoreGuestHelper& UICookStore::storeGuestHelper() {
    static CookStoreGuestHelper helper;
    return helper;
}

// A value the template leaves out keeps its default from the header, for example a height of 300.
void UICookStore::ReadFields(const engine::Fields& fields) {
    if (auto v = fields.Bool("RoofWorksVisible")) RoofWorksVisible = *v;
    if (auto v = fields.Int("rooftopOffset")) rooftopOffset = *v;
    if (auto v = fields.Int("roofBgOffset")) roofBgOffset = *v;
    if (auto v = fields.Int("height")) height = *v;
    if (auto v = fields.Int("margin")) margin = *v;
    if (auto v = fields.Int("visibleMargin")) visibleMargin = *v;
}

void UICookStore::Awake() {
    Init();
}

// Runs from Awake or from SetCookStoreData, whichever comes first. Without _bound a second run
// would list the slots twice in cookMenuList and open the ribbon popup from two background
// handlers.
void UICookStore::Init() {
    if (_bound) return;
    _bound = true;
    appManager = AppManager::Existing();
    dataManager = DataManager::Existing();
    ui_store_bg = Bind<engine::UIWidget>("ui_bg");
    if (ui_store_bg) {
        engine::Ref<UICookStore> self(this);
        UIButtonEvent::Get(ui_store_bg->gameObject())->AddClickEvent([self] {
            if (UICookStore* s = self.Get()) s->OnClickBackground();
        });
    }
    if (transform().Find("ui_title")) ui_title = Bind<engine::UILabel>("ui_title");
    if (engine::Transform* t = transform().Find("ui_store_time")) {
        ui_store_time = &t->gameObject();
        ui_store_time_widget = t->gameObject().GetComponent<UICookStoreTime>();
        if (!t->gameObject().activeSelf()) t->gameObject().SetActive(true);
    }
    // Inactive slots are collected too. The order found here is the slot index used everywhere
    // else: LoadMenuList pairs slot i with entry i of menuDataList, so reordering the slots
    // changes which menu each shows.
    std::vector<UICookMenu*> menus;
    gameObject().GetComponentsInChildren<UICookMenu>(menus, true);
    for (UICookMenu* m : menus) cookMenuList.emplace_back(m);
    if (engine::Transform* t = transform().Find("ui_ribbon")) {
        ui_ribbon = t->gameObject().GetComponent<UICookRibbon>();
        if (ui_ribbon) ui_ribbon->Init();
    }
    trans_enter = transform().Find("ui_guest/enter");
    trans_wait = transform().Find("ui_guest/wait");
    trans_wait_r = transform().Find("ui_guest/wait_r");
    trans_exit = transform().Find("ui_guest/exit");
}

void UICookStore::SetCookStoreData(ExportCookStore* store) {
    Init();
    cookStoreData = store;
    if (UICookStoreTime* timer = ui_store_time_widget.Get()) timer->SetCookStoreData(store);
    if (ui_ribbon) ui_ribbon->SetCookStoreData(store);
    SetStoreTitle();
    SetStoreTitlePosition();
    LoadMenuList();
    LoadStoreClerk();
}

void UICookStore::SetStoreTitle() {
    if (ui_title && cookStoreData) ui_title->SetText(cookStoreData->Name());
}

// An open plate puts the title half a plate width right of the plate's position, a closed one 20
// right of where the plate would begin. With the plate at x = -200 and 100 wide, open gives x =
// -150 and a title width of 32 + 150 = 182; closed gives x = -230 and 262. The width is held at 0
// or more in case the title starts beyond the board.
void UICookStore::SetStoreTitlePosition() {
    UICookRibbon* plate = ui_ribbon.Get();
    if (!ui_title || !plate) return;
    const float half = plate->Width() * 0.5f;
    const float x = plate->transform().localPosition().x + (plate->IsUIPlateOpen() ? half : 20 - half);
    engine::Vector3 p = ui_title->transform().localPosition();
    ui_title->transform().SetLocalPosition({x, p.y, p.z});
    // The name ends where the floor's sign board does, before the emblem beside it: beside an open ribbon plate it
    // has less room, and a long name shrinks into it rather than running under the emblem.
    ui_title->SetDimensions(std::max(0, int(kSignBoardRight - x)), ui_title->height());
}

// Slots beyond the store's menu count are switched off, which without a store means all of them. A
// slot whose Start has not run yet gets its data and callback but is not redrawn here.
void UICookStore::LoadMenuList() {
    if (cookMenuList.empty()) return;
    const size_t count = cookStoreData ? cookStoreData->menuDataList.size() : 0;
    engine::Ref<UICookStore> self(this);
    for (size_t i = 0; i < cookMenuList.size(); ++i) {
        UICookMenu* slot = cookMenuList[i].Get();
        if (!slot) continue;
        if (i >= count) {
            slot->gameObject().SetActive(false);
            continue;
        }
        slot->SetCookStoreData(cookStoreData->menuDataList[i]);
        slot->onClickMenu = [self](UICookMenu* m) {
            if (UICookStore* s = self.Get()) s->OnClickMenu(m);
        };
        if (slot->started()) slot->RefreshUI(false);
    }
}

// A figure already under the holder is taken as the clerk, so calling this again does not stack a
// second one; the template is loaded only for an empty holder.
void UICookStore::LoadStoreClerk() {
    engine::Transform* holder = transform().Find("ui_clerk");
    if (!holder || !cookStoreData) return;
    if (!holder->gameObject().activeSelf()) holder->gameObject().SetActive(true);
    if (holder->childCount() > 0) {
        ui_cook_clerk = &holder->GetChild(0)->gameObject();
    } else {
        // The clerk's figure is its guest template; a store whose template is missing simply has no clerk.
        auto tmpl = engine::Resources::LoadTemplate("Prefab/Guest/" + cookStoreData->clerk);
        if (!tmpl) return;
        ui_cook_clerk = tmpl->Instantiate(holder);
    }
    CookGuest* clerk = ui_cook_clerk ? ui_cook_clerk->GetComponentInChildren<CookGuest>(true) : nullptr;
    cookClerk = clerk;
    if (!clerk) return;
    clerk->Init();
    clerk->SetGuestState(CookGuest::GuestState::None);
    clerk->SetOrderDepth(GuestClerkDepth);
    clerk->SetDirectionRight(false);
}

engine::Vector3 UICookStore::PositionCenter() const {
    return transform().position() + engine::Vector3{0, height * 0.5f, 0};
}

UICookMenu* UICookStore::CurrentCookMenu() const {
    const int i = CurrentCookMenuIndex();
    return i < 0 ? nullptr : cookMenuList[i].Get();
}

// Searches from the end, so the result is the highest unlocked slot: with slots 0 to 2 unlocked
// out of five it is 2. It is -1 when none is unlocked, which CurrentCookMenu turns into null.
int UICookStore::CurrentCookMenuIndex() const {
    for (int i = int(cookMenuList.size()) - 1; i >= 0; --i) {
        UICookMenu* slot = cookMenuList[i].Get();
        ExportCookMenu* menu = slot ? slot->CookMenuData() : nullptr;
        if (menu && menu->IsUnlock()) return i;
    }
    return -1;
}

UICookMenu* UICookStore::FirstCookMenu() const {
    return cookMenuList.empty() ? nullptr : cookMenuList.front().Get();
}

// Slots without data and menus whose mid is 0 or less do not count.
UICookMenu* UICookStore::LastCookMenu() const {
    for (auto it = cookMenuList.rbegin(); it != cookMenuList.rend(); ++it)
        if (UICookMenu* m = it->Get(); m && m->CookMenuData() && m->CookMenuData()->mid > 0) return m;
    return nullptr;
}

// Takes the highest bought slot, not the latest purchase as such; the popup callback in
// OnClickMenu uses it to choose the slot to animate.
UICookMenu* UICookStore::LastClearCookMenu() const {
    for (auto it = cookMenuList.rbegin(); it != cookMenuList.rend(); ++it)
        if (UICookMenu* m = it->Get(); m && m->IsClear()) return m;
    return nullptr;
}

int UICookStore::GetMenuIndex(const UICookMenu* slot) const {
    for (int i = int(cookMenuList.size()) - 1; i >= 0; --i)
        if (cookMenuList[i].Get() == slot) return i;
    return -1;
}

// Slots that hold no menu are passed over, so showing the floor again does not bring back the
// empty ones LoadMenuList switched off.
void UICookStore::SetVisibleRender(bool value) {
    if (visibleRender == value) return;
    visibleRender = value;
    if (ui_store_bg) ui_store_bg->gameObject().SetActive(value);
    if (ui_title) ui_title->gameObject().SetActive(value);
    for (const auto& ref : cookMenuList)
        if (UICookMenu* m = ref.Get(); m && m->CookMenuData()) m->gameObject().SetActive(value);
    if (CookGuest* clerk = cookClerk.Get()) clerk->SetVisibleRender(value);
    for (const auto& ref : cookGuestList)
        if (CookGuest* guest = ref.Get()) guest->SetVisibleRender(value);
}

void UICookStore::RefreshUIData(bool is_ani) {
    for (const auto& ref : cookMenuList)
        if (UICookMenu* m = ref.Get(); m && m->CookMenuData()) m->RefreshUI(is_ani);
    if (UICookStoreTime* timer = ui_store_time_widget.Get(); timer && cookStoreData && cookStoreData->IsClear())
        timer->RefreshUI();
    SetStoreTitle();
}

// The title is placed after the plate is redrawn, because IsUIPlateOpen decides which side of the
// plate it starts from.
void UICookStore::RefreshRibbon(bool is_ani) {
    if (ui_ribbon) ui_ribbon->RefreshUI(is_ani);
    SetStoreTitlePosition();
}

void UICookStore::OnPurchaseStaffManager() {
    if (UIVellotide* tower = UIVellotide::Instance()) tower->SetFoucsTopRestaurant();
    LoadCookGuest(0.25f);
    StartTask(PlayBravikEnter());
}

// Leaves before stopping any music when there is no sound manager, so a stop is not left without
// its return. With no clip to time, the music comes back at once. The manager is looked up again
// at the end because it may have gone during the wait.
engine::FrameTask UICookStore::PlayBravikEnter() {
    co_await engine::WaitSeconds{0.25f};
    SoundManager* sound = SoundManager::Existing();
    if (!sound) co_return;
    // The hire's music gives way to the manager's own entrance, and the lobby's music comes back after it.
    sound->StopEtcBgm(true);
    sound->PlayEFT(SoundClip::BRAVIK_ENTER, 1);
    SoundData* data = sound->GetSoundData(EnumName(SoundClip::BRAVIK_ENTER));
    if (data && data->clip) co_await engine::WaitSeconds{data->clip->length()};
    if (SoundManager* s = SoundManager::Existing()) s->StopEtcBgm(false);
}

// Counts as a tap on the ribbon plate; OnClickRibbonBox applies its own further conditions.
void UICookStore::OnClickBackground() {
    UIVellotide* tower = UIVellotide::Instance();
    if (tower && !tower->IsEnableTouch()) return;
    if (ui_ribbon) ui_ribbon->OnClickRibbonBox();
}

void UICookStore::OnClickMenu(UICookMenu* slot) {
    if (!slot || !cookStoreData || !slot->CookMenuData()) return;
    ExportCookMenu* menu = slot->CookMenuData();
    const auto& menus = cookStoreData->menuDataList;
    // Matched by mid rather than by slot position; a menu not in the list falls back to index 0.
    auto found =
        std::find_if(menus.begin(), menus.end(), [&](const ExportCookMenu* m) { return m && m->mid == menu->mid; });
    const int index = found == menus.end() ? 0 : int(found - menus.begin());
    // In forced-buy mode the popup opens only for a menu that is unlocked, not yet bought and
    // within the theme coins. Without an AppManager the coins count as 0.
    if (IsForceMenuBuy) {
        const int coins = appManager ? appManager->GetCoinTheme() : 0;
        if (!menu->Affordable(coins) || !menu->IsUnlock() || menu->isClear) return;
    }
    auto* popup = dynamic_cast<UIPopupCookMenuInfo*>(UIPopupBase::Push(kMenuInfoPopup));
    if (!popup) return;
    _popup = popup;
    popup->SetCookMenuDataList(cookStoreData, index, IsForceMenuBuy);
    engine::Ref<UICookStore> self(this);
    // The count is read before Pop, since the popup may not exist afterwards. Pop comes before the
    // floor is checked, so the popup closes even if the floor has gone. Several purchases in one
    // visit lead to a single animation, on the highest bought slot; onClearStoreMenu fires before
    // it, onAddStoreMenu after it.
    popup->onPopupMessage = [self](UIPopupBase* p) {
        const int bought = static_cast<UIPopupCookMenuInfo*>(p)->MenuBuyCount();
        UIPopupBase::Pop(p);
        UICookStore* s = self.Get();
        if (!s || bought <= 0) return;
        UICookMenu* cleared = s->LastClearCookMenu();
        if (!cleared) return;
        if (s->onClearStoreMenu) s->onClearStoreMenu(s);
        s->StartTask(s->PurchaseAnimation(cleared));
    };
}

// The slot comes as a Ref because the task outlives the call that starts it. If the slot is
// already gone, the animation is skipped, but the refresh, the guest draw with its extra second
// and the callback still follow.
engine::FrameTask UICookStore::PurchaseAnimation(engine::Ref<UICookMenu> slot) {
    if (UICookMenu* m = slot.Get()) co_await m->MenuBuyCompleteAniamtion(nullptr);
    RefreshUIData(true);
    LoadCookGuest(1);
    if (onAddStoreMenu) onAddStoreMenu(this);
}
