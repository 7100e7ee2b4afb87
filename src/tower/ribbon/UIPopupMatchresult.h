#pragma once
#include <array>
#include <string_view>

#include "data/tables/CardRecords.h"
#include "data/tables/DataRecords.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/popups/UIPopupBase.h"
#include "match/MatchGameScene.h"

namespace engine {
class UICollider;
class UILabel;
class UISprite;
}  // namespace engine
class CookGuest;
class RotateMiniMatchCard;
struct ExportCookStore;

// The mini game's frame ("ui_popup_matchresult") in one of three forms: START (dishes on flipping cards, then the
// start button), CLEAR (the new ribbon lands, the level is raised and saved) and FAIL (the bonus missed, with the
// continues the opener allows). It always replies Custom: START 3, CLEAR 0, FAIL exit 1, a continue 2.
class UIPopupMatchresult : public UIPopupBase, public IMatchResultForm {
public:
    static constexpr std::string_view kTag = "ui_popup_matchresult";
    static constexpr int kReplyClear = 0;
    static constexpr int kReplyExit = 1;
    static constexpr int kReplyContinue = 2;
    static constexpr int kReplyStart = 3;

    void OpenResult(MATCH_POPUP_KIND kind, bool continueBtn) override;
    MATCH_POPUP_KIND PopupKind() const { return _popupKind; }
    // The CLEAR form's OK takes taps once the ribbon has landed.
    bool OkEnabled() const;
    int RetryPrice() const { return _retryPice; }
    // The CLEAR form's cheering guests, one per pose; null where no guest could be placed.
    static constexpr int kGuestPoses = 5;
    const std::array<engine::Ref<CookGuest>, kGuestPoses>& Guests() const { return _guests; }
    // The FAIL form's dimming background fades in this long before the form itself appears.
    static constexpr float kFailFadeSeconds = 1.0f;

    void OnClickOk();
    void OnClickRetryBlueStar();
    void OnClickRetryAds();

    void OnAwake() override;
    void OnPopupTweenOpen(std::function<void()> onFinish) override;

    std::array<Dimension, 3> _bgSize{{{600, 550}, {600, 716}, {600, 600}}};
    std::array<std::string_view, 2> _ribbonSprNames{"ribbon_on", "ribbon_off"};
    std::array<engine::Color, 2> _topBgColor{{{0.972f, 0.16f, 0.447f, 1}, {0.521f, 0.521f, 0.521f, 1}}};

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

private:
    void OpenStart();
    void OpenClear();
    void OpenFail(bool continueBtn);
    void ShowRibbons(int level);
    void SetGuest();
    void OnCompleteRibbonAni();
    void Reply(int param);
    void BlueStarLackNotice(int missing);
    ExportCookStore* MatchStore() const;
    engine::FrameTask RotateMiniCards();

    engine::Ref<engine::UILabel> _title;
    engine::Ref<engine::GameObject> _startObj, _clearObj, _failObj;
    std::array<engine::Transform*, kGuestPoses> _guestPoses{};
    std::array<engine::Ref<CookGuest>, kGuestPoses> _guests;
    engine::Ref<engine::UISprite> _bg, _topBg;
    engine::Ref<engine::GameObject> _startBtn;
    engine::Ref<engine::UILabel> _useHintInfoLabel;
    engine::Ref<engine::GameObject> _okBtn;
    engine::Ref<engine::UICollider> _okBtnCol;
    engine::Transform* _ribbonSprParent = nullptr;
    std::array<engine::Ref<engine::UISprite>, 3> _ribbonSprs;
    engine::Ref<engine::UILabel> _clearCoin1;
    engine::Ref<engine::GameObject> _exitBtn, _retryAdsBtn, _retryBlueStarBtn, _myInfo;
    engine::Ref<engine::UILabel> _retryBlueStarPrice, _ownBlueStar, _failCoin1, _failCoin2, _retryLabel;
    engine::Transform* _retryAdsLabelTr = nullptr;
    engine::Ref<engine::UISprite> _retryAdsSpr;
    std::array<engine::Ref<RotateMiniMatchCard>, 6> _rotateCards;
    MATCH_POPUP_KIND _popupKind = MATCH_POPUP_KIND::START;
    int _retryPice = 5;
    int _newLevel = 0;
    bool _replied = false;
    engine::TaskHandle _rotateProc;
    engine::TweenHandle _failFade, _failScale;
};
