#pragma once
#include "engine/objects/Component.h"
#include "match/MatchNeighbours.h"

// The tower as the match controller drives it: every call reaches UIVellotide::Instance and does nothing once the
// tower is gone.
class TowerMatchNeighbour : public IMatchTower {
public:
    void CreateOskaburg() override;
    bool Exists() const override;
    void SetIsGamePlay(bool value) override;
    void SetEnableTouch(bool value) override;
    void SetTowerBlockOut(bool on, bool immediate, float seconds) override;
    void TowerReGameStart() override;
    bool IsExistNextRestaurant() const override;
    bool IsUserMenuBuyCheck() override;
    engine::FrameTask UserMenuBuyCheck() override;
    void ShowGeustCeremonyAll(bool value) override;
    void SetCameraZoomIn(bool zoomIn, bool now, float seconds) override;
    void UIScreenViewChange(engine::Vector3 bottom, bool now, float seconds) override;
    int TowerRibbonBonus() const override;
    void SetMenuShadow(bool value) override;
    void RefreshRibbon(bool animate) override;
    void ScreenCaptureTower() override;
    bool OfferStoreTimeReward() override;
    void ClearOfferedStoreTimeReward() override;
    int CurrentClearMenuId() const override;
    std::vector<const ExportCookReward*> CurrentClearMenuRewards() const override;
    bool PayGaugeReward(int mid, const CRecieveItem& shown) override;
    int CurrentStoreClearedMenuCount() const override;
    void TowerThemeChange(int themeId, std::function<void(int)> onStatus) override;
    engine::FrameTask TowerTitleAniamtion() override;
    void GuestBookShowNewGuest(UIPopupBase* book) override;
    void SwitchLobbyButtons(bool lobby) override;
    void SetLobbyButtonsAlpha(float alpha) override;
};

// The menu purchase sequence as the match controller drives it.
class MenuPurchaseMatchNeighbour : public IMatchMenuPurchase {
public:
    void MenuPurchaseInit() override;
    void MenuPurchaseOpen(StageManager& stage) override;
    void OnNextBtn() override;
    void SetCanBtnClick(bool value) override;
    bool AppInstallRestaurantOpen(StageManager& stage) override;
    bool IsPanelShown() const override;
    engine::FrameTask OfferOwedClearRewards() override;
};

// On the main scene: gives the match controller the tower and the menu purchase before it starts.
class TowerScene : public engine::Component {
public:
    void Awake() override;
};

// The component types of the tower's templates and of the main scene's tower object.
void RegisterTowerComponents();
