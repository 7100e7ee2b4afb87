#pragma once
#include <string>
#include <vector>

#include "data/app/AttributionEvents.h"
#include "data/tables/ExportRecords.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "events/lucky/LuckyGuests.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine
struct ExportCardDeck;
class UILuckySpin;
class UILuckyCardSpin;
class UILuckyValueSpin;

// The lucky cards ("ui_popup_luckycards"): a deck reel and a bonus reel. The day's free spin lends the drawn
// bonus to the drawn deck for an hour; right after it one retry for stars may replace the card. After a spin the
// shop opens on the deck won.
class UIPopupLuckyCards : public UIPopupBase {
public:
    static constexpr std::string_view kTag = "ui_popup_luckycards";
    // Decks the shop's carousel leaves out while the player does not own them.
    static constexpr int kHiddenDecks[] = {12, 25};

    void OnAwake() override;
    void OnCloseComplete() override;
    bool OnKeyBack() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

    void OnClickBtnOK();
    void OnClickBtnSpin();
    void OnClickBtnRetry();
    void OnClickBtnClose() { OnClickBtnOK(); }
    bool IsSpinPlaying() const;
    UILuckyCardSpin* CardReel() const { return _cardReel.Get(); }
    UILuckyValueSpin* ValueReel() const { return _valueReel.Get(); }

    // The colours of a button that takes taps and of one that does not.
    static constexpr engine::Color ButtonColorEnable{0.655f, 0.843f, 0.008f, 1};
    static constexpr engine::Color ButtonColorDisable{0.392f, 0.392f, 0.392f, 1};

    float SpinCardSpeed = -100;
    float SpinCardRunTime = 3.5f;
    float SpinValueSpeed = 50;
    float SpinValueRunTime = 6;
    float SpinValueDelay = 1;
    bool _isPlaySpin = false;

private:
    void Init();
    void UIRefreshButton(bool is_start);
    void SetGuestStatus(CookGuest::AnimationState state) { _guests.SetStatus(state); }
    void SetButtionEnable(const engine::Ref<engine::GameObject>& button, bool enable);
    bool PlaySpinProc(bool retry);
    void OnSpinCardFinish();
    static void SendAttribution(APPSFLYER_EVENT event);
    void OnSpinValueFinish();
    void EndLuckyTime();
    void ShowPopupCardSetting();
    void ClearLobbyLabel();
    engine::FrameTask CheckSoundPlay();

    engine::Ref<UILuckyCardSpin> _cardReel;
    engine::Ref<UILuckyValueSpin> _valueReel;
    engine::Ref<engine::GameObject> _btnOk, _btnSpin, _btnRetry, _closeObj, _fxObj;
    engine::Ref<engine::UILabel> _okLabel, _title, _retryPrice;
    LuckyGuests _guests;
    engine::TaskHandle _soundTask;
    bool _initialised = false;
};
