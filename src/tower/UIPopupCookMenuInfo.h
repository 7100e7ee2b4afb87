#pragma once
#include <functional>
#include <vector>

#include "data/app/AppEnums.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class Animator;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine
struct ExportCookStore;
struct ExportCookMenu;
class IMatchTopBar;
class UICookMenuCapture;

// One menu of the menu-info popup's strip: its picture, the lock of a menu not yet bought, the mark of one bought
// in this popup and the chef who cooks it.
class UIPopupCookMenuItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefab/Oskaburg/ui_cookmenu_item";

    void SetMenuState(ExportCookMenu* menu);
    void RefreshUI();
    // Stops a running chef animation and starts a new one; onDone runs when the cooked menu is shown.
    void DoBuyChefAniamtion(std::function<void()> onDone);
    ExportCookMenu* CookMenuData() const { return cookMenuData; }
    bool ChefShown() const;
    bool LockShown() const;
    bool PictureShown() const;

    void Awake() override;
    void Start() override { RefreshUI(); }

    float preparing_time = 0.5f;

private:
    engine::FrameTask DotTask();
    engine::FrameTask ChefTask(std::function<void()> onDone);

    engine::Ref<engine::UITexture> ui_menu;
    engine::Ref<engine::UISprite> ui_new;
    engine::Ref<engine::UISprite> ui_lock;
    engine::Ref<engine::GameObject> ui_effect;
    engine::Ref<engine::GameObject> ui_chef;
    std::vector<engine::Ref<engine::UISprite>> ui_dot_list;
    engine::Ref<engine::Animator> menu_animator;
    engine::Ref<engine::Animator> chef_animator;
    ExportCookMenu* cookMenuData = nullptr;
    bool is_clear_prev = false;
    engine::TaskHandle dotRoutine;
    engine::TaskHandle doChefRoutine;
};

// The menu-info popup ("ui_popup_cookmenuinfo") a floor opens from a menu slot: the store's menus one at a time. In
// forced mode (the tower's purchase flow) it shows only the menu to buy and sells it: the price leaves the theme's
// coins and the menu is recorded as bought and saved at once, before any animation; the floor reads MenuBuyCount when
// the popup closes. Outside forced mode it only browses.
class UIPopupCookMenuInfo : public UIPopupBase {
public:
    void SetCookMenuDataList(ExportCookStore* store, int index, bool force_buy);
    bool ForceMenuBuy() const { return _forceMenuBuy; }
    int SelectIndex() const { return _selectIndex; }
    int MenuBuyCount() const { return _menuBuyCount; }
    ExportCookMenu* SelectMenu() const;
    void SetScrollCenterItem(int index, bool immediate);
    void SetCookMenuInfo(int index, bool refresh_menu);
    void AddMenuProc(ExportCookMenu* menu);
    // The common "not enough coins" box, untitled.
    void ShowCoinLack();
    void SwitchShareBtns(bool on);
    // Draws the selected menu's share card and hands the picture to the share of that kind.
    void ScreenShotShare(SHARE_KIND kind);
    void ShareResult(bool success);
    SHARE_KIND ShareKind() const { return shareKind; }
    UICookMenuCapture* CookMenuCapture() const { return cookMenuCapture.Get(); }
    // True lends the top bar's coin counter to the popup, so that the total shows above it while a menu is bought;
    // false gives it back.
    void AttachTopUI(bool attach);
    const std::vector<engine::Ref<UIPopupCookMenuItem>>& Items() const { return scrollItemList; }

    void OnClickOk();
    void OnClickCancel();
    void OnClickBtnLeft();
    void OnClickBtnRight();
    void OnClickBtnShare01();
    void OnClickBtnShare02();
    void OnClickBtnShare03();
    void OnPressScrollView(bool is_press);

    void OnAwake() override;
    void OnStart() override;
    void OnCloseComplete() override;
    void OnDestoryPopup() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

    float preparing_time = 0.5f;

private:
    engine::FrameTask PreparingTextTask();
    static IMatchTopBar* TopBar();
    int ThemeCoins() const;
    void CenterItem(int index, bool immediate);
    void DestroyCapture();

    engine::Ref<engine::UILabel> ui_count, ui_name, ui_price, ui_sale, ui_text_menu, ui_text_info, ui_title;
    engine::Ref<engine::UISprite> btn_left, btn_right, btn_ok, btn_cancel;
    engine::Ref<engine::GameObject> ui_share_group;
    engine::Ref<UICookMenuCapture> cookMenuCapture;
    SHARE_KIND shareKind = SHARE_KIND::NONE;
    engine::Transform* ui_grid = nullptr;
    std::vector<engine::Ref<UIPopupCookMenuItem>> scrollItemList;
    ExportCookStore* cookStoreData = nullptr;
    bool _forceMenuBuy = false;
    int _selectIndex = 0;
    int _menuBuyCount = 0;
    engine::TweenHandle _okPulse;
    engine::TaskHandle _textTask;
};
