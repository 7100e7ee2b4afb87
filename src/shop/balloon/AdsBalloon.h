#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "cards/CardEngineSeams.h"
#include "data/remote/CRecieveItem.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "shop/balloon/BalloonAnimator.h"

namespace engine {
class Transform;
class UISprite;
}  // namespace engine
class IngameUIController;
class StageManager;

// The bear that walks over the card table during a match, carrying an item on its balloon. The match's play clock
// brings it out (first after _firstTime seconds, then every _limitTime, at most _balloonLimitCount times a deal);
// a tap offers the item: at once for a player who bought the ads skip, else through the bear bonus popup; the item
// is shown in the bonus-item popup and credited when claimed.
class AdsBalloon : public engine::Component {
public:
    enum class AniState : int { Idle = 0, Walk = 1, Jump = 2 };

    // The earned item waiting for its claim, kept in the preference store so that a quit between the payment and
    // the claim does not lose it.
    static constexpr const char* kPendingKey = "BEAR_PENDING_ITEM";
    static constexpr float kDefaultFirst = 45, kDefaultGap = 90, kDefaultStay = 15;
    static constexpr int kDefaultCount = 2;
    // How far beyond the screen's edges the walk starts and ends, and how far above the table's top it runs, in
    // world units (the interface root makes the screen's height 2 of them).
    static constexpr float kEdgeMargin = 0.1f, kAboveTable = 0.0002f;
    // The drawing depth the bear's sprites are lifted by, above the cards.
    static constexpr int kSpriteDepth = 500;

    static AdsBalloon* Existing();

    void Init();
    void RefreshCheckTime();
    void CheckTime(float elapsed);
    void InitAdsCount() { _ballonAppearCount = 0; }
    void Stop();
    void OnClickBalloon();
    // The item earned (value true): shown by the bonus-item popup, and granted at its claim unless the bear popup
    // already granted it with its price (grantedByPopup).
    void AdsComplete(bool value, bool grantedByPopup = false);
    bool IsAdsBalloonComplete() const { return _isAdsBalloonComplete; }

    // Credits a pending earned item left by an ended run, clearing the entry in the same commit.
    static bool CreditPendingItem();

    bool IsShown() const { return _isBalloonShow; }
    AniState State() const { return _aniState; }
    int AppearCount() const { return _ballonAppearCount; }
    float FirstTime() const { return _firstTime; }
    float LimitTime() const { return _limitTime; }
    int LimitCount() const { return _balloonLimitCount; }
    ITEM_KIND Kind() const { return kind; }
    const CRecieveItem& Item() const { return _item; }
    engine::Vector3 StartPos() const { return _startPos; }
    engine::Vector3 MidPos() const { return _midPos; }
    engine::Vector3 EndPos() const { return _endPos; }
    const BalloonAnimator& Animator() const { return _ani; }
    // Moves every sprite of the bear by the change of the value, keeping their order.
    int DepthSprites() const { return _depth; }
    void SetDepthSprites(int depth);
    // The draw of the carried item; tests fix it.
    static inline std::function<int(int lo, int hi)> randomRange;

    void Update() override;

private:
    void Play();
    engine::FrameTask PlayBalloon();
    engine::FrameTask Walk(engine::Vector3 from, engine::Vector3 to, float seconds);
    void SetIsAdsBalloonComplete(bool value);
    void SetAniState(AniState state);
    void ShowBonusItem();
    void SetTowerBlockOut(bool on);
    // The walk's three points: just beyond the screen's left and right edges, along the top of the table.
    void RefreshPositions();
    void SavePending();

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::GameObject> _balloonTr;
    BalloonAnimator _ani;
    engine::Ref<IngameUIController> _ingameUIController;
    std::vector<engine::Ref<engine::UISprite>> _sprites;
    int _depth = 0;
    engine::TaskHandle _playBalloonProc;
    float _fs = 0;
    bool _isBalloonShow = false;
    AniState _aniState = AniState::Idle;
    engine::Vector3 _startPos, _midPos, _endPos;
    float _firstTime = kDefaultFirst, _limitTime = kDefaultGap, _stayTime = kDefaultStay;
    int _balloonLimitCount = kDefaultCount, _ballonAppearCount = 0;
    bool _isAdsBalloonComplete = false;
    bool _dimmed = false;
    CRecieveItem _item;
    ITEM_KIND kind = ITEM_KIND::HINT;
};

// Which of the three remote gaps a player's highest unlocked restaurant reads: the first for none (0) or the
// first restaurant, the last from the third on.
size_t BalloonGapIndex(int restaurantId);

// Builds the balloon over the card table and makes it the match's balloon; the stage's set-up calls it.
void InstallAdsBalloon(StageManager& stage);
