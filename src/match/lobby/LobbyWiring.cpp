/*
 * Connects the match controller to the lobby's scene objects through small adapters. A call from
 * the controller reaches an adapter, which looks up the overlay, the gold card slot or the streak
 * gauge in the scene at that moment and passes the call on, or gives a neutral answer when the
 * object is not there. The adapters keep no state, so they can be installed before the scene's
 * objects exist and stay usable after those are gone. Registration of the component types and
 * installation of the adapters are two separate calls.
 */
#include "match/lobby/LobbyWiring.h"

#include "engine/objects/Template.h"
#include "match/StageManager.h"
#include "match/lobby/GoldCardSlot.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/LobbyGifts.h"
#include "match/lobby/LobbyPopupQueue.h"
#include "match/lobby/UIWinningStreak.h"
#include "match/lobby/popups/UIPopupPause.h"
#include "match/lobby/popups/UIPopupResultDoublecoin.h"
#include "match/lobby/popups/UIPopupTutorial.h"
#include "match/lobby/popups/UIPopupWinsinarow.h"

namespace {

// The overlay as the match controller sees it; found by its path at each call, so a scene without one answers as
// the neighbour's defaults do.
class OverlayNeighbour : public IMatchOverlay {
public:
    void IngameUiInit() override {
        if (IngameUIController* o = IngameUIController::Find()) o->IngameUiInit();
    }
    bool IsInit() const override {
        IngameUIController* o = IngameUIController::Find();
        // With no overlay the answer is true, so there is nothing left to initialise; the other
        // questions here answer false or null in that case.
        return !o || o->_isInit;
    }
    bool IsNewGamePanelActive() const override {
        engine::GameObject* panel = NewGamePanel();
        // False both without an overlay and with one that has no panel, so the caller need not
        // test the panel first.
        return panel && panel->activeSelf();
    }
    engine::GameObject* NewGamePanel() const override {
        IngameUIController* o = IngameUIController::Find();
        return o ? o->NewGamePanel() : nullptr;
    }
    void SetLuckyCardPos() override {
        if (IngameUIController* o = IngameUIController::Find()) o->SetLuckyCardPos();
    }
    engine::Transform* CheckMatchCenter() override {
        IngameUIController* o = IngameUIController::Find();
        return o ? o->CheckMatchCenter() : nullptr;
    }
    engine::Transform* UiRootTr() const override {
        IngameUIController* o = IngameUIController::Find();
        // _uiRootTr is called rather than read: it is a callable member of the overlay, as
        // _goldCardBgTr is of the slot.
        return o ? o->_uiRootTr() : nullptr;
    }
    bool IsPumpkinGraphProc() const override {
        IngameUIController* o = IngameUIController::Find();
        return o && o->_isPumpkinGraphProc;
    }
    void SwitchTabToPlay(bool lobby) override {
        if (IngameUIController* o = IngameUIController::Find()) o->SwitchTabToPlay(lobby);
    }
    void OnReturnToHome() override {
        if (IngameUIController* o = IngameUIController::Find()) o->OnReturnToHome();
    }
    void MenuProc(bool value, float speed) override {
        if (IngameUIController* o = IngameUIController::Find()) o->MenuProc(value, speed);
    }
    void SetPumpkinGauge() override {
        if (IngameUIController* o = IngameUIController::Find()) o->SetPumpkinGauge();
    }
    void BlackOut(bool on) override {
        if (IngameUIController* o = IngameUIController::Find()) o->SetBlackOut(on);
    }
    void SwitchTaptoPlayColor() override {
        if (IngameUIController* o = IngameUIController::Find()) o->SwitchTaptoPlayColor();
    }
    void SetGoldCardSlot(int id) override {
        // The gold card calls go to a component of their own, found apart from the overlay, so one
        // can be there while the other is not.
        if (GoldCardSlot* slot = GoldCardSlot::Find()) slot->SetGoldCardSlot(id);
    }
    void OpenGoldCardSlot(int id, std::function<void(engine::Vector3)> onCompleteStart,
                          std::function<void()> onCompleteEnd) override {
        // Just one branch runs, so the two callbacks are moved once. Without a slot they go to the
        // interface's default, which then decides what happens to them; dropping them here would
        // leave the caller no chance of hearing about completion.
        if (GoldCardSlot* slot = GoldCardSlot::Find())
            slot->OpenGoldCardSlot(id, std::move(onCompleteStart), std::move(onCompleteEnd));
        else
            IMatchOverlay::OpenGoldCardSlot(id, std::move(onCompleteStart), std::move(onCompleteEnd));
    }
    engine::Transform* GoldCardBgTr() const override {
        GoldCardSlot* slot = GoldCardSlot::Find();
        return slot ? slot->_goldCardBgTr() : nullptr;
    }
    void GoldCardNull() override {
        if (GoldCardSlot* slot = GoldCardSlot::Find()) slot->GoldCardNull();
    }
    void StopGoldCardSlot() override {
        if (GoldCardSlot* slot = GoldCardSlot::Find()) slot->StopGoldCardSlot();
    }
    bool FlyingGoldCard(int id, engine::Vector3 pos, bool isMagic, std::function<void()> onOver) override {
        GoldCardSlot* slot = GoldCardSlot::Find();
        // The result is false without a slot, and onOver is then neither moved nor called, so a
        // caller that waits for onOver has to look at the result.
        return slot && slot->FlyingGoldCard(id, pos, isMagic, std::move(onOver));
    }
};

// Passes the streak calls to the gauge found in the scene, and does nothing when there is none.
// Opening the streak question does not need the gauge, as the popup is pushed by its tag.
class StreakNeighbour : public IMatchWinningStreak {
public:
    void WinningObjInit() override {
        if (UIWinningStreak* s = Gauge()) s->WinningObjInit();
    }
    void OnWinningStreakObj() override {
        if (UIWinningStreak* s = Gauge()) s->OnWinningStreakObj();
    }
    void OffWinningStreakObj(bool now) override {
        if (UIWinningStreak* s = Gauge()) s->OffWinningStreakObj(now);
    }

    UIPopupBase* OpenWinsinarowPopup(int exitType) override {
        // The cast gives null when the push fails and also when the tag yields a popup of another
        // type; the caller gets null in both cases. Init runs before the popup is handed back, so
        // the caller receives it already set up for its exit type. The number is cast unchecked
        // and has to be a value of EXITTYPE.
        auto* popup = dynamic_cast<UIPopupWinsinarow*>(UIPopupBase::Push(UIPopupWinsinarow::kTag, true));
        if (popup) popup->Init(static_cast<UIPopupWinsinarow::EXITTYPE>(exitType));
        return popup;
    }

private:
    static UIWinningStreak* Gauge() { return UIWinningStreak::Find(); }
};

}  // namespace

// Each type is registered under a string equal to its class name, so renaming a class means
// changing both. The push gifts' popup is registered by its own function, called last.
void RegisterLobbyComponents() {
    engine::ComponentRegistry::Register<IngameUIController>("IngameUIController");
    engine::ComponentRegistry::Register<GoldCardSlot>("GoldCardSlot");
    engine::ComponentRegistry::Register<UIWinningStreak>("UIWinningStreak");
    engine::ComponentRegistry::Register<UIPopupPause>("UIPopupPause");
    engine::ComponentRegistry::Register<UIPopupWinsinarow>("UIPopupWinsinarow");
    engine::ComponentRegistry::Register<UIPopupResultDoublecoin>("UIPopupResultDoublecoin");
    engine::ComponentRegistry::Register<UIPopupTutorial>("UIPopupTutorial");
    RegisterPushGiftPopup();
}

// Fills three of the stage's neighbours and leaves the others, such as the bottom bar and the
// tower, as they are. The queue is the one with state of its own: wiring again replaces it with a
// new queue that is not running and has an empty list of opened popups.
void WireLobby(StageManager& stage) {
    MatchNeighbours& n = stage.Neighbours();
    n.overlay = std::make_shared<OverlayNeighbour>();
    n.winningStreak = std::make_shared<StreakNeighbour>();
    n.lobbyQueue = std::make_shared<LobbyPopupQueue>();
}
