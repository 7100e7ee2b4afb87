#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "data/tables/DataRecords.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "events/daily/DailyRewardClaim.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class GameObject;
class Transform;
class UICollider;
class UILabel;
class UISprite;
}  // namespace engine

// The daily pick-a-card ("ui_popup_daily"): four cards dealt face down, one picked and granted at once, the others
// turned to show what they held, then a receive button that plays the coin or blue-star fly-in and closes (Custom).
// The grant and the next day's mark are saved at the pick, before any motion, so a quit after it loses nothing.
class UIPopupDailyReward : public UIPopupBase {
public:
    static constexpr const char* kTag = "ui_popup_daily";

    void ClickOneCard() { ClickCard(0); }
    void ClickTwoCard() { ClickCard(1); }
    void ClickThreeCard() { ClickCard(2); }
    void ClickFourCard() { ClickCard(3); }
    void ClickRecv();
    bool OnKeyBack() override;

    // For tests and the fly-ins: the dealt cards, the picked position (-1 before the pick) and the stages.
    const std::array<DailyPresentInfo, 4>& Cards() const { return _curentRewardInfo; }
    int SelectedIndex() const { return _selectedIndex; }
    bool DealtOut() const { return _initPosComplete; }
    bool ReceiveShown() const;
    engine::Transform* CardTransform(int position) const;

protected:
    std::span<const engine::HandlerEntry> PopupHandlers() const override;
    void OnAwake() override;
    void OnDestoryPopup() override;

private:
    void BindCards();
    // The deal: draws the four cards and lays them face down on the pile.
    void InitRewardCard();
    static std::string_view ItemSprName(DAILY_KIND kind);
    void SetIcon(int position);
    void SetTouchable(bool on);
    void ShowFace(int position, bool faceUp);
    void ClickCard(int position);
    engine::FrameTask DealOut();
    engine::FrameTask TurnCards();
    engine::FrameTask Turn(int position, float speed);
    engine::FrameTask Receive();

    // The four cards and their parts, bound once by path: the card, its back and face, the face's item icon and
    // count, and its shadow.
    std::array<engine::Ref<engine::GameObject>, 4> _cards, _backCard, _frontCard, _oneItem, _shadowTr;
    std::array<engine::Ref<engine::UISprite>, 4> _oneItemIcon;
    std::array<engine::Ref<engine::UILabel>, 4> _count;
    std::array<engine::Ref<engine::UICollider>, 4> _cardCollider;
    // The icons of the kinds: hint, undo, shuffle, coin, jackpot, magic, blue stars.
    static constexpr std::array<std::string_view, 7> _itemSprNames = {
        "dailyhint", "dailyundo", "dailyshuffle", "dailycoin", "dailyjackpot", "dailymagic", "dailybluestar"};
    // The picked card's scale, and the others' once turned.
    static constexpr std::array<float, 2> _scale = {1.0f, 0.8f};
    // Where the cards are dealt to, and the pile they are dealt from.
    static constexpr std::array<engine::Vector3, 4> _initPos = {engine::Vector3{-210, 0, 0}, engine::Vector3{-70, 0, 0},
                                                                engine::Vector3{70, 0, 0}, engine::Vector3{210, 0, 0}};
    static constexpr engine::Vector3 _initZeroPos{0, 0, 0};
    engine::Ref<engine::GameObject> _recvBtn;
    std::array<DailyPresentInfo, 4> _curentRewardInfo;
    DailyPresentInfo _selectedReward;
    int _selectedIndex = -1;
    std::vector<int> _rotIndex;
    DailyClaim _claim;
    int _dailyCoin = 0;
    bool _initPosComplete = false;
    bool _clickRecv = false;
};
