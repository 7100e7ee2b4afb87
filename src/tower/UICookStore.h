#pragma once
#include <functional>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "tower/CookStoreGuestHelper.h"

namespace engine {
class UILabel;
class UIWidget;
}  // namespace engine
class AppManager;
class DataManager;
class UICookMenu;
class UICookRibbon;
class UIPopupBase;
class CookGuest;
class UICookStoreTime;
struct ExportCookGuest;
struct ExportCookStore;

// One floor of the tower: the store's background and name, its menu slots, ribbon plate and clerk. A tap on a slot
// opens the menu-info popup; when that popup closes after a purchase, the floor plays the slot's purchase animation,
// refreshes itself and tells the tower.
class UICookStore : public engine::Component {
public:
    static constexpr int GuestClerkDepth = 2;
    static constexpr int GuestStartDepth = 3;
    static constexpr int kStoreWidth = 640;
    // The floor's art (640 wide, centred on the floor) draws the sign board for the name up to 38 right of the
    // floor's middle, the restaurant's emblem beside it; the name keeps a few pixels inside the board.
    static constexpr float kSignBoardRight = 32;
    static constexpr const char* kMenuInfoPopup = "ui_popup_cookmenuinfo";

    // Shared by every floor of the tower.
    static CookStoreGuestHelper& storeGuestHelper();

    void Init();
    void SetCookStoreData(ExportCookStore* store);
    ExportCookStore* CookStoreData() const { return cookStoreData; }
    int GetMenuIndex(const UICookMenu* slot) const;
    void RefreshUIData(bool is_ani);
    void RefreshRibbon(bool is_ani);
    void SetStoreTitle();
    void SetStoreTitlePosition();
    void LoadMenuList();
    void LoadStoreClerk();
    // Draws and adds at most one guest, which waits its random delay plus add_delay seconds before it enters.
    void LoadCookGuest(float add_delay);
    void OnGuestStateEvent(CookGuest* guest);
    void ShowGeustCeremony(bool is_play);
    void ShowClerkGreeting(bool is_play);
    void OnPurchaseStaffManager();
    // The manager's entrance sound: the hire's music stops, the entrance plays, then the lobby's music returns.
    engine::FrameTask PlayBravikEnter();
    void OnClickMenu(UICookMenu* slot);
    void OnClickBackground();

    int StoreWidth() const { return kStoreWidth; }
    int StoreHeight() const { return height; }
    int StoreMargin() const { return margin; }
    int VisibleMargin() const { return visibleMargin; }
    int RooftopOffset() const { return rooftopOffset; }
    int RoofBgOffset() const { return roofBgOffset; }
    engine::Vector3 PositionCenter() const;
    UICookMenu* CurrentCookMenu() const;
    int CurrentCookMenuIndex() const;
    UICookMenu* FirstCookMenu() const;
    UICookMenu* LastCookMenu() const;
    UICookMenu* LastClearCookMenu() const;
    const std::vector<engine::Ref<UICookMenu>>& CookMenuList() const { return cookMenuList; }
    UICookRibbon* Ribbon() const { return ui_ribbon.Get(); }
    engine::GameObject* Clerk() const { return ui_cook_clerk.Get(); }
    CookGuest* ClerkGuest() const { return cookClerk.Get(); }
    CookGuest* StaffGuest() const { return ui_cook_staff.Get(); }
    const std::vector<engine::Ref<CookGuest>>& CookGuestList() const { return cookGuestList; }
    UICookStoreTime* StoreTime() const { return ui_store_time_widget.Get(); }
    bool VisibleRender() const { return visibleRender; }
    void SetVisibleRender(bool value);
    // The menu-info popup this floor opened and that is still open; null otherwise.
    UIPopupBase* OpenPopup() const { return _popup.Get(); }

    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;
    void Start() override;

    // Layout values the floor's template carries.
    bool RoofWorksVisible = true;
    int rooftopOffset = 0;
    int roofBgOffset = 0;
    int height = 300;
    int margin = 0;
    int visibleMargin = 0;
    bool IsForceMenuBuy = false;
    bool isGuestScreenOut = false;

    std::function<void(UICookStore*)> onAddStoreMenu;
    std::function<void(UICookStore*)> onClearStoreMenu;

private:
    engine::FrameTask PurchaseAnimation(engine::Ref<UICookMenu> slot);
    // One try of a draw: the candidates to pick from, or nothing when the draw ends without a guest.
    const std::vector<ExportCookGuest*>* GuestCandidates(std::vector<ExportCookGuest*>& storage, bool& staff_draw);
    CookGuest* CreateGuest(const ExportCookGuest& guest, bool staff_draw, float add_delay);

    bool _bound = false;
    bool visibleRender = true;
    AppManager* appManager = nullptr;
    DataManager* dataManager = nullptr;
    ExportCookStore* cookStoreData = nullptr;
    engine::Ref<engine::UIWidget> ui_store_bg;
    engine::Ref<engine::UILabel> ui_title;
    engine::Ref<UICookRibbon> ui_ribbon;
    engine::Ref<engine::GameObject> ui_cook_clerk;
    engine::Ref<engine::GameObject> ui_store_time;
    engine::Ref<UICookStoreTime> ui_store_time_widget;
    engine::Ref<CookGuest> cookClerk;
    engine::Ref<CookGuest> ui_cook_staff;
    std::vector<engine::Ref<CookGuest>> cookGuestList;
    engine::Transform* trans_enter = nullptr;
    engine::Transform* trans_wait = nullptr;
    engine::Transform* trans_wait_r = nullptr;
    engine::Transform* trans_exit = nullptr;
    std::vector<engine::Ref<UICookMenu>> cookMenuList;
    engine::Ref<UIPopupBase> _popup;
};
