#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/app/AppEnums.h"
#include "data/tables/DataRecords.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

namespace engine {
struct Texture;
class UICamera;
class UIRoot;
class UISprite;
class UIWidget;
}  // namespace engine
class UICameraDraggable;
class UICameraOnCenter;
class UICookStore;
class UICookMenu;
class CookWorker;
class UIButtonEvent;
struct ExportCookStore;
class AppManager;
class DataManager;

// The restaurant tower behind the lobby: the floors of the current theme stacked from the bottom up with the
// rooftop on the top floor, its own camera (drag, momentum, pinch and wheel zoom, focus moves, culling of floors
// out of view), the theme change, the opening of a new floor and the forced purchase of the menu the coins can
// buy. One tower lives as long as the main scene; the rest of the game reaches it through Instance.
class UIVellotide : public engine::Component {
public:
    static constexpr int SpecialGuestActiveCountMax = 2;
    static constexpr int SpecialGuestReActiveTime = 120;
    static constexpr int SpecialGuestRandomPercent = 30;
    static constexpr float ZoomScaleStore = 0.95f;
    static constexpr float ZoomScaleMin = 1.15f;
    static constexpr float ZoomScaleMax = 1.5f;
    static constexpr int WorkDepthDefault = 150;
    static constexpr int WorkDepthBackground = -40;
    // The layer the tower's own objects are drawn on; only the view camera draws it.
    static constexpr int kTowerLayer = 8;
    // The layer named "TowerBG": the sky, put there by the screenshot so that it can be drawn on its own.
    static constexpr int kTowerBgLayer = 10;
    static constexpr const char* kTemplate = "Prefab/Oskaburg/ui_vellotide";
    static constexpr const char* kRootName = "UI Root Oskaburg";

    // The tower that last bound itself; null before the lobby is prepared and once that tower is destroyed.
    static UIVellotide* Instance() { return _instance.Get(); }
    // Instance, else a tower found in the scene, else one built from the template under the interface root;
    // in every case then the one-time set-up.
    static UIVellotide* CreateOskaburg(engine::UICamera* target);

    void InitTower();
    void Init();

    // ---- Flags ----
    int ThemeID() const;
    void SetThemeID(int theme_id);
    bool IsEnableTouch() const { return isEnableTouch && !isGamePlay; }
    void SetEnableTouch(bool value) { isEnableTouch = value; }
    bool IsGamePlay() const { return isGamePlay; }
    void SetIsGamePlay(bool value);
    bool IsAppMessage() const { return isAppMessage; }
    void SetIsAppMessage(bool value) { isAppMessage = value; }
    bool IsMenuShadow() const { return isMenuShadow; }
    void SetIsMenuShadow(bool value);
    bool IsForceMenuBuyFlow() const { return isForceMenuBuyFlow; }
    void SetIsForceMenuBuyFlow(bool value);
    UICookMenu* CurrentClearCookeMenu() const { return _currentClearCookeMenu.Get(); }
    int ViewIndex() const { return viewIndex; }
    void SetViewIndex(int index);
    bool IsThemeChanging() const { return _themeChanging; }

    // ---- Queries ----
    UICookStore* CurrentCookeStore() const;
    UICookStore* FirstCookeStore() const;
    UICookStore* LastClearCookeStore() const;
    UICookMenu* CurrentCookeMenu() const;
    bool IsExistNextRestaurant() const;
    int TowerRibbonBonus() const;
    bool IsUserMenuBuyCheck();
    const std::vector<engine::Ref<UICookStore>>& Floors() const { return cookStoreList; }

    // ---- Operations ----
    // Starts the theme change; onDone gets 0 once the new tower stands and -1 after the title fly-over. A change
    // asked for while one runs is refused (false) and its callback is never called.
    bool TowerThemeChange(int theme_id, std::function<void(int)> onDone);
    engine::FrameTask TowerTitleAniamtion();
    engine::FrameTask NewStoreOpenAnimation(std::function<void()> onComplete);
    engine::FrameTask UserMenuBuyCheck();
    void ShowGeustCeremonyAll(bool is_play);
    void RefreshCookStoreTime();
    void RefreshRibbon(bool is_ani);
    void RefreshOskaburg(bool is_top);

    // ---- Floors ----
    void LoadThemeBG(int theme_id);
    void ClearThemeBG();
    void LoadCookStore(bool is_clear);
    UICookStore* AddCookStore(ExportCookStore* store);
    void ClearCookStore();
    void ResetStorePosition();
    void SetRoofTopActive(bool active);
    // ---- Rooftop workers ----
    void InitWorkerList();
    void SetRoofWorksVisible(bool visible);
    void WorkerDepth(int depth);
    const std::vector<engine::Ref<CookWorker>>& CookWorkers() const { return cookWorkerList; }
    void OnClearStoreMenu(UICookStore* floor);
    void OnAddStoreMenu(UICookStore* floor);
    void OnClearStoreMenuAll(UICookStore* floor);
    void OnClickBtnLeft();
    void OnClickBtnRight();
    void OnClickBtnZoom();
    void OnAppEventMessage(AppEventType type);
    // The hired manager enters the top floor.
    void OnPurchaseStaff();

    // ---- Timed rewards of every theme, and the screenshot ----
    using CaptureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;
    // What every cleared store of every theme has due now, summed by kind; nothing is paid.
    Cook_Store_Total_Reward_Info CurrentStoreTimeRewardCount() const;
    // Pays everything due, restarts each paid store's interval from now and saves; answers what was paid.
    Cook_Store_Total_Reward_Info UserStoreTimeRewardProc();
    // The camera shutter, the picture of the whole tower, then the screenshot popup with it. Ignored while a
    // picture is being taken.
    void ScreenCaptureTower(CaptureCallback onComplete);
    bool IsScreenCapturing() const { return _screenCaptureTask.IsRunning(); }
    // The picture itself, from the bottom of the content up to the title sign, drawn with camera.
    engine::FrameTask ScreenCaptureTower(engine::UICamera* camera, CaptureCallback onComplete);
    static void LayerChangeChild(engine::GameObject* object, int layer);

    // ---- Camera ----
    float ZoomScale() const { return zoomScale; }
    void SetZoomScale(float value);
    bool ZoomIn() const { return zoomIn; }
    void SetCameraZoomIn(bool zoom_in, bool immediate, float duration);
    void UIScreenViewChange(engine::Vector3 pos_bottom, bool immediate, float duration);
    void SetTowerBlockOut(bool is_enable, bool immediate, float duration);
    void TowerReGameStart();
    void SetCameraViewStore(UICookStore* floor, bool immediate, float duration);
    void SetSlectViewStore(int index, bool immediate, float duration);
    bool ConstrainToBounds(engine::Transform* target, bool immediate, float duration);
    void SetCameraZoomInFocus(engine::Transform* target, float duration, float zoom_scale);
    void SetCameraZoomInFocus(UICookStore* floor, float duration);
    void SetCameraMenuZoomIn();
    void SetFoucsTopRestaurant();
    void SetCameraShake(float duration, int shake_count, float strength);
    void SetCameraPosition(engine::Transform* target);
    void SetCameraBounds(bool immediate);
    void SetViewScreenAnchor();
    void SetScreenViewRect();
    void SetCameraScale(float zoom);
    void SetScrollContentSize();
    float GetContentLocalHeight() const;
    void OnCameraCenterFinish(engine::GameObject* centered);
    // The spring onto the nearest floor off, and a position spring of the view camera's when it has one.
    void DisableCameraCenter();
    void DisableCameraSpring();
    void TowerVisibleRender();
    void SetAutoVisibleRender(bool value) { auto_visible_render = value; }
    engine::UICamera* ViewCamera() const { return camera_cache.Get(); }
    // The pinch: fed with the touches that went down on the tower; see OnTouches.
    void OnDragCameraBox();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::span<const engine::HandlerEntry> Handlers() const override;

    // Bound scene objects (public as other parts of the tower read them).
    engine::Ref<engine::UICamera> targetCamera;
    engine::Ref<engine::UICamera> captureCamera;
    engine::Ref<engine::UICamera> camera_cache;
    engine::Ref<UICameraDraggable> ui_draggable;
    engine::Ref<UICameraOnCenter> ui_camera_center;
    engine::Ref<engine::UISprite> ui_menu_shadow;
    engine::Ref<engine::UISprite> ui_black_out;
    engine::Transform* trans_cache = nullptr;
    engine::Transform* trans_camera = nullptr;
    engine::Transform* targetLeftTop = nullptr;
    engine::Transform* targetRightBottom = nullptr;
    engine::Transform* trans_bg = nullptr;
    engine::Transform* trans_content = nullptr;
    engine::Transform* trans_grid = nullptr;
    engine::Transform* trans_rooftop = nullptr;
    engine::Transform* trans_roofbg = nullptr;
    engine::Transform* trans_roofLeft = nullptr;
    engine::Transform* trans_roofRight = nullptr;
    engine::Ref<engine::UIWidget> ui_view_rect;
    engine::Ref<engine::UIWidget> ui_content_rect;
    engine::Ref<engine::UISprite> ui_rooftop_spr;
    engine::Ref<engine::UISprite> ui_tower_title;
    engine::Ref<engine::GameObject> btn_left;
    engine::Ref<engine::GameObject> btn_right;
    engine::Ref<engine::GameObject> btn_zoom;
    engine::Vector3 roofBgDefaultPosition;
    Cook_Store_Total_Reward_Info LastStoreTimeRewardCount;

    // Camera state.
    float zoomScale = 1;
    bool zoomIn = true;
    float scrollMargin = 200;
    int viewIndex = 0;
    bool auto_visible_render = true;
    float prev_camera_size = 0;
    engine::Vector3 prev_camera_position;
    float multi_start_zoom = 0;
    bool is_multi_touch = false;
    std::array<engine::Vector2, 2> multi_start_pos{};

private:
    void BindReferences();
    void ApplyViewRect();
    engine::FrameTask ThemeChangeTask(int theme_id, std::function<void(int)> onDone);
    engine::Vector3 CenterPoint() const;
    void SetCenteringEnabled(bool on);
    void TrackTouches();
    void KeepSkyInView();
    void WheelZoom();
    bool InView(engine::Vector2 screen) const;
    int IndexOf(const UICookStore* floor) const;

    static inline engine::Ref<UIVellotide> _instance;

    AppManager* appManager = nullptr;
    DataManager* dataManager = nullptr;
    std::vector<engine::Ref<UICookStore>> cookStoreList;
    std::vector<engine::Ref<CookWorker>> cookWorkerList;
    engine::Ref<UICookMenu> _currentClearCookeMenu;
    bool is_init = false;
    bool isMenuShadow = false;
    bool isForceMenuBuyFlow = false;
    bool isEnableTouch = true;
    bool isGamePlay = false;
    bool isAppMessage = true;
    bool _themeChanging = false;
    int _appEventToken = -1;
    int _cookingEventToken = -1;
    // Touches that went down inside the tower's view, by id: where each is now.
    std::map<int, engine::Vector2> _towerTouches;
    engine::TweenHandle _zoomTween;
    engine::TaskHandle _screenCaptureTask;
};
