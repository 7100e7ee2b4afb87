#pragma once
#include <array>
#include <functional>
#include <span>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"

class CardManager;
class StageManager;
class UIPopupBase;
namespace engine {
class Animation;
class GameObject;
class Transform;
class UICollider;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

// The bar along the bottom edge of the main scene. In the lobby: six icon buttons (record, missions, item shop,
// card-deck shop, settings, guest book) with dots on three of them. During a match the row slides away and the
// item row takes its place: hint, undo, shuffle and magic with their counters, new game (with its panel: leave,
// retry, new game), how-to and auto-complete; during the match-card mini game its hint and how-to buttons.
class BotUI : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "Prefab/BotPanel";
    static constexpr float kLobbyRowTravel = 240;
    static constexpr float kAutoCompleteDimmed = 0.3f;
    static constexpr float kMatchHintDimmed = 0.4f;
    // The wins-in-a-row popup's replies.
    static constexpr int kStreakKept = 0;
    static constexpr int kStreakGivenUp = 1;
    static constexpr int kStreakPopupClosed = 2;
    static constexpr std::string_view kStreakPopupTag = "ui_popup_winsinarow";

    // The bar of the loaded main scene, null without one.
    static BotUI* Instance();
    // What the mini game's hint button does (the mini game's board plugs in its hint); nothing until set.
    static void SetMatchHintAction(std::function<void()> action);

    // ---- Set-up and positions ----
    void BotUIInit();
    bool IsInit() const { return _isInit; }
    engine::Vector3 _deckShopPos() const;
    engine::Transform* _winningStreakAnchor = nullptr;
    engine::Transform* _luckyCardAnchor = nullptr;
    engine::Transform* _cardDownPosTr = nullptr;
    engine::Transform* _settingTr = nullptr;
    engine::UISprite* _missionNoti = nullptr;

    // ---- Item counters ----
    void SetHint();
    void SetUndo();
    void SetShuffle();
    void SetMagic();
    void SetMatchHint();

    // ---- Lobby row ----
    void MenuProc(bool value);
    void UpLobbyIcon(bool now, float speed);
    void DownLobbyIcon(bool now, float speed, bool delay);
    void SwitchBtnBgColor();
    void SiwtchBtnBg(bool value);
    void DeckshopAniPlay();
    void CheckMissionNoti();
    int CheckCardNoti();
    void CheckAlmanacNoti();
    void OnClickRecrod();
    void OnClickMission();
    void OnClickItemShop();
    void OnClickDeckShop();
    void OnClickConfig();
    void OnClickAlmanac();
    void OnClickQuenmarkGame();
    bool IsLobbyRowSliding() const { return _lobbyIconUpDownProc.IsRunning(); }
    bool IsLobbyRowRaised() const { return _lobbyRaised; }

    // ---- Item row ----
    void SwitchItemIcons(bool value);
    void GameEndSwitchUI();
    void SetResultUi();
    void PlayIconAni(int kind);
    void SetLerpHint(int preCount);
    void SetLerpUndo(int preCount);
    void SetLerpShuffle(int preCount);
    void SetLerpMagic(int preCount);
    void AllItemAni(bool value);
    void SwitchAutoCompleteBtn(bool value);
    void OnClickHowto();
    void SwitchMatchItemIcon(bool value);
    void MatchHintIconAlpha(bool isAlphaOne);

    // ---- The new-game panel ----
    bool IsNewGameBgOn() const;
    void OnClickNewGameBtn();
    void OnClickNewGameBG();
    void OnClickExit();
    void OnClickRetry();
    void OnClickNewGame();
    void ExitOnBotUI(bool value);
    void NewGameOnBotUI(bool value);
    void SetGameModeInfo();

    void Awake() override;
    void LateUpdate() override;
    std::span<const engine::HandlerEntry> Handlers() const override;

private:
    // One item button with its counter, caption and pop animation.
    struct ItemButton {
        engine::GameObject* obj = nullptr;
        engine::UICollider* col = nullptr;
        engine::UIWidget* widget = nullptr;
        engine::UILabel* label = nullptr;
        engine::UILabel* subject = nullptr;
        engine::Animation* popAni = nullptr;
        int shown = 0;
        engine::TaskHandle lerp;
    };
    struct LobbyIcon {
        engine::GameObject* obj = nullptr;
        engine::UISprite* spr = nullptr;
        engine::UILabel* label = nullptr;
    };
    enum Item { HINT = 0, UNDO = 1, SHUFFLE = 2, MAGIC = 3 };

    void BindItem(ItemButton& b, std::string_view path);
    void BindButton(std::string_view path, std::function<void(BotUI&)> handler, std::function<void(CardManager&)> card);
    void WriteCount(ItemButton& b, int value);
    int PlayerCount(int kind) const;
    ItemButton& Button(int kind);
    void StartItemLerp(int kind, int preCount);
    engine::FrameTask ItemLerp(int kind, int preCount);
    engine::FrameTask AllItemLoop();
    engine::FrameTask LobbySlide(float speed, bool raised);
    static float LobbyRowY(bool raised);
    engine::FrameTask DropNextFrame();
    engine::FrameTask AnchorNextFrame();
    engine::FrameTask DeckShopPulse();
    void SetLobbyIconsAnchor(bool raised);
    void RecolourItemRow();
    bool LobbyAcceptsTaps() const;
    void OpenLobbyPopup(std::string_view tag);
    // The lobby's popups close by popping themselves; nothing for a popup that did not open.
    static void PopOnClose(UIPopupBase* popup);

    // The panel and the streak question.
    void ShowPanel(bool open);
    void BindBackdrop(engine::GameObject& panel);
    void OpenBanner(bool open);
    bool CoinsToCredit() const;
    void WindDown();
    void StreakReset();
    void LeaveMatch(StageManager& stage, bool credit);
    void NextMatch(StageManager& stage, bool credit);
    void EarlyResult(void (BotUI::*action)(bool));
    void EndOfGameLog();
    void HideStreakGauge();
    void Restart();
    void AskStreak(bool isExit);
    void OnStreakReply(bool isExit, int reply);
    void SettleStreakChoice(int choice);
    void ExitByReply(int reply);
    void NewGameByReply(int reply);

    StageManager* Stage() const { return _stageManager.Get(); }
    CardManager* Cards() const;

    engine::Transform* _transform = nullptr;
    engine::Ref<StageManager> _stageManager;
    engine::GameObject* _matchItemIcons = nullptr;
    engine::Animation* _matchItemIconAni = nullptr;
    ItemButton _matchHint;
    engine::GameObject* _matchHowtoObj = nullptr;
    engine::GameObject* _itemIcons = nullptr;
    engine::Animation* _itemIconAni = nullptr;
    engine::GameObject* _autoCompleteObj = nullptr;
    engine::UICollider* _autoCompleteCol = nullptr;
    engine::UIWidget* _autoCompleteWidget = nullptr;
    engine::GameObject* _howtoObj = nullptr;
    std::array<ItemButton, 4> _items;
    engine::GameObject* _newGameObj = nullptr;
    engine::Animation* _newGameBtnAni = nullptr;
    std::array<engine::GameObject*, 3> _newGameChildren{};  // Exit, Retry, NewGame
    std::array<engine::UISprite*, 3> _newGameChildSpr{};
    engine::GameObject* _lobbyIcons = nullptr;
    std::array<LobbyIcon, 6> _lobbyIconList;  // Record, Mission, ItemShop, CardDeckShop, Almanac, Setting
    engine::UISprite* _btnBgSpr = nullptr;
    engine::UISprite* _cardNoti = nullptr;
    engine::UISprite* _almanacNoti = nullptr;
    engine::TaskHandle _lobbyIconUpDownProc;
    bool _lobbyRaised = true;
    bool _isInit = false;
    bool _isAllItemAniPlay = false;
    bool _autoCompleteOn = false;
    // The panel's state when the scene has no overlay to hold its backdrop.
    bool _panelOpenWithoutOverlay = false;
};
