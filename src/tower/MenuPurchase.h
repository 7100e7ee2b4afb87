#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/SceneSingleton.h"

namespace engine {
class Animation;
class UILabel;
}  // namespace engine
class StageManager;
class UICookMenu;
struct ExportCookStore;

// The celebrations around a menu purchase in the lobby: the menu panel that slides in while the tower buys the next
// menu, the menu clear reward, the restaurant-cleared panel with the restaurant's timed income, the store clear
// reward, the next restaurant's opening (or the end of a finished theme) and the return to the lobby; and the first
// restaurant's opening on the very first start, which then starts the first match.
class MenuPurchase : public SceneSingleton<MenuPurchase> {
public:
    static constexpr const char* kTemplate = "Prefab/Oskaburg/MenuPurchase";
    static inline const std::array<std::string, 2> _aniNames{"LeftToCenter", "CenterToRight"};

    void Init() override {}
    void MenuPurchaseInit();
    // Ends every running sequence; the tower calls it when it goes, the sequences' floors and records with it.
    void StopSequences();
    void MenuPurchaseOpen();
    void OnNextBtn();
    void SetCanBtnClick(bool value) { _canMenuPurchaseBtn = value; }
    bool CanBtnClick() const { return _canMenuPurchaseBtn; }
    void AppInstallRestaurantOpen();
    void OnClickMenuPurchaseBtn();
    void OnClickRestaurantBtn();
    bool IsLastMenu() const;
    bool IsAppInstallFirstOpen() const { return _isAppInstallFirstOpen; }
    // The menu or restaurant panel is on screen.
    bool IsMenuPanelShown() const;
    bool IsRestaurantPanelShown() const;
    // Texts shown now, for the tests and the screenshots.
    std::string RestaurantTitle() const;
    std::string RestaurantContent() const;
    std::string RestaurantButton() const;
    std::string MenuButton() const;
    std::string MenuTitle() const;
    std::string MenuContent() const;

    // The restaurant's income text for an interval of t minutes paying r ("" when either is not positive).
    static std::string IncomeText(int t, int r);
    // Whether a bought slot's menu pays its clear reward in the theme: a base-theme menu below 1000 that is no
    // multiple of five, has reward rows and has not yet paid while the slot lives.
    static bool IsMenuRewardDue(const UICookMenu* menu, int theme);

    std::span<const engine::HandlerEntry> Handlers() const override;
    void OnDestroy() override;

private:
    bool ClearMenuRewardPopup(std::function<void()> onPopupClose);
    void CheckPurchaseRestaurantProc();
    void ClearRestaurantRewardPopup();
    engine::FrameTask MenuPurchaseOpenProc();
    engine::FrameTask OnNextBtnProc();
    engine::FrameTask MenuPurchaseCloseProc(bool existNext);
    engine::FrameTask RestaurantOpenProc();
    engine::FrameTask RestaurantClearProc();
    engine::FrameTask NewRestaurantProc();
    engine::FrameTask EffectParticleProc();
    engine::FrameTask AppInstallRestaurantOpenProc();
    engine::FrameTask AppInstallFirstOpenCloseProc();
    engine::FrameTask SlideIn(engine::GameObject* part);
    engine::FrameTask SlideOut(engine::GameObject* part);
    engine::FrameTask Wait(float seconds);
    engine::FrameTask WaitAnimation(engine::GameObject* part);
    engine::FrameTask HideRestaurantPanel();
    void PlaceChef(ExportCookStore* store, bool greeting, int depth, bool sound);
    void HideHud();
    StageManager* Stage();

    engine::Ref<engine::GameObject> _menuObj, _titleObj, _contentObj, _chefObj, _chefAnimator, _menuBtnObj, _menuOkBtn;
    engine::Ref<engine::UILabel> _menuOkBtnLabel, _menuTitleLabel, _menuContentLabel;
    engine::Ref<engine::GameObject> _restaurantObj, _resTitleObj, _resContentObj, _resChefObj, _resMenuBtnObj;
    engine::Ref<engine::GameObject> _restaurantOkBtn;
    engine::Ref<engine::UILabel> _resMenuBtnLabel, _resTitleLabel, _resContentLabel;
    // The chef shown in the restaurant panel, by the slide it was given; null when none.
    engine::Ref<engine::Animation> _resChefAni;
    engine::Ref<engine::GameObject> _panels;
    bool _canMenuPurchaseBtn = false;
    engine::TaskHandle _effectParticleProc;
    bool _isFirst = false;
    bool _isAppInstallFirstOpen = false;
};
