#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/app/AppItemRecords.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/system/PlayerPrefs.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/SceneSingleton.h"
#include "match/result/ResultRecord.h"

class StageManager;
class CardManager;
namespace engine {
class Animation;
class GameObject;
class Transform;
class UICollider;
class UILabel;
class UISprite;
}  // namespace engine

// One row of the result screen as the count-up shows it.
enum class ResultRowKind {
    TIME,
    STREAK,
    DRAW,
    DECK,
    COMBO,
    COLLECTION,
    LUCKY,
    RIBBON,
    ADSKIP,
    COINDOUBLE,
    RESMANAGER,
};
struct ResultRow {
    ResultRowKind kind = ResultRowKind::TIME;
    int coin = 0;          // added to the coin counter (0 with a dash)
    int star = 0;          // added to the star counter
    bool dash = true;      // the value label shows "-"
    bool doubles = false;  // the row doubles the running coin total
    int slot = 0;          // 1 to 5 for the optional rows, 0 for the fixed ones
};

// The result screen (scene object "UI Root/UIResult"): writes the crash-safe result, counts the match's coins and
// stars up row by row, offers the doubling after a clear, and on OK pays the result out and returns to the lobby
// or hands an early result back to whoever asked for it.
class UIResult : public SceneSingleton<UIResult> {
public:
    static constexpr const char* kSingletonName = "UIResult";
    static constexpr std::string_view kTemplate = "Prefab/UIResult";
    static constexpr std::string_view kDoubleCoinPopupTag = "ui_popup_result_doublecoin";
    static constexpr std::string_view _N = ResultRecord::_N;
    static constexpr std::string_view _R = ResultRecord::_R;
    static constexpr std::string_view _M = ResultRecord::_M;
    static constexpr std::string_view _RUN = ResultRecord::_RUN;
    static constexpr std::string_view _E = ResultRecord::_E;
    static constexpr std::string_view _EARLY = ResultRecord::_EARLY;

    static inline const engine::Vector3 _okBtnPos[2] = {{0, -690, 0}, {200, -690, 0}};
    static inline const engine::Vector3 _optionalSlots[5] = {
        {33, -432, 0}, {33, -468, 0}, {33, -504, 0}, {33, -540, 0}, {33, -576, 0}};
    static inline const engine::Vector3 _doubleCoinBtnLabelPos[2] = {{29, 0, 0}, {0, 0, 0}};
    static constexpr std::string_view _aniNames = "ScalePop";

    void Init() override {}
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;

    void SetStageManager(StageManager* stage);

    // ---- Opening and the count-up ----
    void OpenResultUI(std::function<void(bool)> ealryAction);
    // Computes and writes the crash-safe record. The match controller may write it earlier, in the commit that
    // forgets the finished match; the opening then does not write it again.
    void PreCaclResult(bool isComplete);
    void OnClickBG();
    // Whether the last opened result was a clear; the flag clears as it is read.
    bool _isGameClear();
    static inline int ViewResultCount = 0;
    void RefreshCoinIcon();

    // ---- Confirmation, doubling, crediting ----
    void ClickOkButton();
    void ClickEscOkButton();
    void OnClickDoubleAd();

    // The double-coin popup: opens it for the result's total and calls back once with its reply (1: doubled).
    using DoubleCoinOpener = std::function<void(int total, std::function<void(int reply)> onReply)>;
    DoubleCoinOpener openDoubleCoin;
    // The pooled coin and star flights to the top bar; without them nothing flies.
    std::function<void(engine::Transform* from, bool playSound)> flyCoin;
    std::function<void(engine::Transform* from)> flyStar;

    // ---- Pure rules, for the screen and its tests ----
    // The rows a result shows, in order; streakAfter is the streak with this win added.
    static std::vector<ResultRow> PlanRows(const ResultInputs& in, bool isClear);
    // Coin flights of a total: total / 100 clamped to 10..30.
    static int CoinFlyerCount(int totalCoin);
    // What the match and the player's records give the result now (the streak as stored).
    ResultInputs GatherInputs() const;

    // State, public as the screen's neighbours and tests read it.
    int _totalCoin = 0;
    int _totalStar = 0;
    int _baseStar = 0;
    ResultCoinStar _resultCoinStar;
    std::function<void(bool)> _ealryAction;
    bool _canBgClick = false;
    bool _isBgClick = false;
    bool _canEscBtn = false;
    bool isgameclear = false;
    // The crediting has run to its end for the result last opened.
    bool IsCredited() const { return _credited; }
    bool IsOpen() const;

private:
    struct RowView {
        engine::GameObject* object = nullptr;
        engine::UILabel* caption = nullptr;
        engine::Animation* animation = nullptr;
        engine::UISprite* icon = nullptr;
        engine::UILabel* value = nullptr;
        engine::UISprite* icon2 = nullptr;
        engine::UILabel* value2 = nullptr;
    };
    RowView BindRow(std::string_view objectPath, std::string_view captionName, bool starPart = false);
    RowView& View(ResultRowKind kind);

    engine::FrameTask ResultProc();
    engine::FrameTask ShowRow(ResultRow row);
    engine::FrameTask WaitSeconds(float seconds);
    engine::FrameTask WaitAnimation(engine::Animation* animation);
    engine::FrameTask DoubleCoinProc();
    engine::FrameTask CoinUpProc();
    void ShowEndState();
    void LayOutDeckRow(RESULTCOINSTAR kind);
    void EvenCaptionSizes();
    void CreditResult(bool payCoins);
    void Pop(engine::UILabel* counter);
    void PlaySound(int clip);
    void OpenDoubleCoinPopup(int total, std::function<void(int)> onReply);
    void WatchBlueStarPayment();
    void StopWatchingPayment();
    bool NextRestaurant() const;
    int CurrentTheme() const;
    CardManager* Cards() const;

    engine::Ref<StageManager> _stage;
    engine::GameObject* _uiObject = nullptr;
    engine::Transform* _uiTopPos = nullptr;
    engine::Animation* _openAnimation = nullptr;
    engine::GameObject* _first = nullptr;
    engine::GameObject* _second = nullptr;
    engine::UILabel* _goodJob = nullptr;
    engine::UILabel* _coinLabel = nullptr;
    engine::UILabel* _starLabel = nullptr;
    engine::UISprite* _coinIcon = nullptr;
    engine::UISprite* _starIcon = nullptr;
    std::vector<RowView> _rows;  // by ResultRowKind, the deck row's star part last
    RowView _deckStar;
    engine::GameObject* _okBtn = nullptr;
    engine::UICollider* _okCollider = nullptr;
    engine::GameObject* _doubleBtn = nullptr;
    engine::UICollider* _doubleCollider = nullptr;
    engine::UISprite* _doubleCoinIcon = nullptr;
    engine::GameObject* _adObj = nullptr;
    engine::GameObject* _noAds = nullptr;
    engine::UILabel* _adLabel = nullptr;
    engine::UILabel* _doubleLabel = nullptr;

    ResultInputs _inputs;  // taken when the result opens
    StoredResult _record;  // the crash-safe record of the open result
    bool _recordWritten = false;
    bool _confirmed = false;
    bool _credited = false;
    bool _doubled = false;
    int _undoubledCoin = 0;
    int _blueStarsAtOffer = 0;
    int _appEventToken = -1;
    // Holds the blue-star payment and the record's doubling mark in one commit until the frame ends.
    std::optional<engine::PlayerPrefs::Batch> _paymentBatch;
};
