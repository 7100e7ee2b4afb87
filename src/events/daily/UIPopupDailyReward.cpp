/*
 * Deals four face-down cards, lets the player turn one, shows what the others held and then plays
 * the reward into the bars. Waking binds the widgets, draws the rewards and starts DealOut; a tap
 * reaches ClickCard, which grants the reward at once and starts TurnCards; the claim button, shown
 * at the end of that, starts Receive, which animates and closes the popup. The flags
 * _initPosComplete and _clickRecv and the selected index keep these steps in order and stop a
 * second pick or claim.
 */
#include "events/daily/UIPopupDailyReward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/timing/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICollider.h"
#include "engine/ui/text/UILabel.h"
#include "events/daily/DailyRewardDraw.h"
#include "framework/core/Culture.h"
#include "framework/sound/SoundManager.h"
#include "match/MatchNeighbours.h"
#include "match/StageManager.h"
#include "shop/ShopWidgets.h"

using namespace shop_ui;

namespace {

// The depths of the back above and below the front: face down the back hides the front.
constexpr int kBackAbove = 200;
constexpr int kBackBelow = 18;
// One group stands for 20 coins within these bounds: 100 coins still send 20 groups, 600 send 30,
// and 2,000 send 40.
constexpr int kMinCoinGroups = 20;
constexpr int kMaxCoinGroups = 40;

void PlaySound(SoundClip clip) {
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayEFT(clip, 1);
}

IMatchTopBar* TopBar() {
    StageManager* stage = Stage();
    return stage ? stage->Neighbours().topBar.get() : nullptr;
}

void SetDepth(engine::Transform* t, int depth) {
    if (!t) return;
    if (auto* widget = t->gameObject().GetComponent<engine::UIWidget>()) widget->SetDepth(depth);
}

// The transform of a bound child, null once it is gone.
engine::Transform* T(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* o = ref.Get();
    return o ? &o->transform() : nullptr;
}

engine::Ref<engine::GameObject> RefOf(engine::Transform* t) {
    return engine::Ref<engine::GameObject>(t ? &t->gameObject() : nullptr);
}

engine::UISprite* SpriteOf(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::UISprite>() : nullptr;
}

// The longest the popup waits for the blue stars to land before it closes anyway.
constexpr int kMostLandingFrames = 600;

// Progress for one frame, where speed is the inverse of the duration in seconds: 1.5 at 60 frames
// a second adds 0.025, so a run from 0 to 1 takes about 40 frames.
float Step(float speed) {
    // A frame time of 0 (a paused clock) still moves the card, so that a turn always ends.
    return std::max(engine::Time::smoothDeltaTime(), 1.0f / 240.0f) * speed;
}

}  // namespace

// Both sizes of an item share one picture and differ only in the count label. The two blue-star
// kinds fall to the default.
std::string_view UIPopupDailyReward::ItemSprName(DAILY_KIND kind) {
    switch (kind) {
        case DAILY_KIND::JACKPOT:
            return _itemSprNames[4];
        case DAILY_KIND::HINT1:
        case DAILY_KIND::HINT2:
            return _itemSprNames[0];
        case DAILY_KIND::UNDO1:
        case DAILY_KIND::UNDO2:
            return _itemSprNames[1];
        case DAILY_KIND::SHUFFLE1:
        case DAILY_KIND::SHUFFLE2:
            return _itemSprNames[2];
        case DAILY_KIND::MAGIC1:
        case DAILY_KIND::MAGIC2:
            return _itemSprNames[5];
        case DAILY_KIND::COIN:
            return _itemSprNames[3];
        default:
            return _itemSprNames[6];
    }
}

std::span<const engine::HandlerEntry> UIPopupDailyReward::PopupHandlers() const {
    static const engine::HandlerEntry table[] = {
        VT_HANDLER(UIPopupDailyReward, ClickOneCard),   VT_HANDLER(UIPopupDailyReward, ClickTwoCard),
        VT_HANDLER(UIPopupDailyReward, ClickThreeCard), VT_HANDLER(UIPopupDailyReward, ClickFourCard),
        VT_HANDLER(UIPopupDailyReward, ClickRecv),
    };
    return table;
}

engine::Transform* UIPopupDailyReward::CardTransform(int position) const {
    if (position < 0 || position >= int(_cards.size())) return nullptr;
    return T(_cards[std::size_t(position)]);
}

bool UIPopupDailyReward::ReceiveShown() const {
    return Shown(T(_recvBtn));
}

void UIPopupDailyReward::BindCards() {
    engine::Transform* bg = Child(&transform(), "popup/Bg");
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        // Slots count from 0, but the template's cards are named from 1.
        engine::Transform* root = Child(bg, std::to_string(i + 1));
        _cards[i] = RefOf(root);
        _shadowTr[i] = RefOf(Child(root, "shadow"));
        _backCard[i] = RefOf(Child(root, "Back"));
        _frontCard[i] = RefOf(Child(root, "Front"));
        _oneItem[i] = RefOf(Child(root, "Front/one"));
        _oneItemIcon[i] = engine::Ref<engine::UISprite>(Sprite(root, "Front/one"));
        _cardCollider[i] =
            engine::Ref<engine::UICollider>(root ? root->gameObject().GetComponent<engine::UICollider>() : nullptr);
        _count[i] = engine::Ref<engine::UILabel>(Label(root, "Front/Label"));
    }
    _recvBtn = RefOf(Child(bg, "RecvBtn"));
}

void UIPopupDailyReward::OnAwake() {
    BindCards();
    PlaySound(SoundClip::DAILY_REWARD);
    Show(T(_recvBtn), false);
    AppManager* app = AppManager::Existing();
    // Needed before InitRewardCard, which writes this amount on a coin card.
    _dailyCoin = app ? app->GetDailyRewardCoin() : 0;

    InitRewardCard();
    // The cards stay untouchable until DealOut has brought them to their places.
    SetTouchable(false);
    StartTask(DealOut());
}

void UIPopupDailyReward::InitRewardCard() {
    DailyRewardDraw draw(LoadDailyTable(DataManager::Live()));
    // Dealt before the loop, since SetIcon reads each card's reward from here. What the cards hide
    // is thus settled before the player picks.
    _curentRewardInfo = draw.Deal(GameRandomRange());
    for (int i = 0; i < 4; ++i) {
        if (engine::Transform* shadow = T(_shadowTr[std::size_t(i)])) shadow->SetLocalPosition({-10, -12, 0});
        if (engine::Transform* root = T(_cards[std::size_t(i)])) {
            root->SetLocalPosition(_initZeroPos);
            root->SetLocalScale({_scale[0], _scale[0], _scale[0]});
        }
        ShowFace(i, false);
        SetIcon(i);
    }
}

void UIPopupDailyReward::OnDestoryPopup() {
    _rotIndex.clear();
}

void UIPopupDailyReward::SetIcon(int position) {
    const std::size_t c = std::size_t(position);
    const DailyPresentInfo& reward = _curentRewardInfo[c];
    const bool jackpot = reward._kind == DAILY_KIND::JACKPOT;
    if (engine::UISprite* front = SpriteOf(T(_frontCard[c])))
        front->SetSpriteName(jackpot ? "RewardFront2" : "RewardFront1");
    if (engine::UISprite* icon = _oneItemIcon[c].Get()) {
        icon->SetSpriteName(std::string(ItemSprName(reward._kind)));
        const int size = jackpot ? 104 : 68;
        icon->SetDimensions(size, size);
    }
    // A coin card shows the daily amount instead of its row's count.
    const std::string count =
        reward._kind == DAILY_KIND::COIN ? Format::Number(_dailyCoin) : "x " + Format::Number(reward._count);
    if (engine::UILabel* label = _count[c].Get()) label->SetText(count);
}

// Besides hiding one side, this moves the back's depth under or over the front and shifts the
// shadow's x between -10 and 10.
void UIPopupDailyReward::ShowFace(int position, bool faceUp) {
    const std::size_t c = std::size_t(position);
    Show(T(_frontCard[c]), faceUp);
    Show(T(_backCard[c]), !faceUp);
    SetDepth(T(_backCard[c]), faceUp ? kBackBelow : kBackAbove);
    if (engine::Transform* shadow = T(_shadowTr[c])) shadow->SetLocalPosition({faceUp ? 10.f : -10.f, -12, 0});
}

void UIPopupDailyReward::SetTouchable(bool on) {
    for (const auto& collider : _cardCollider)
        if (engine::UICollider* c = collider.Get()) c->SetEnabled(on);
}

// Slides the cards together from the shared start point to their own places, in about two thirds
// of a second.
engine::FrameTask UIPopupDailyReward::DealOut() {
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + Step(1.5f));
        for (int i = 0; i < 4; ++i) {
            if (engine::Transform* root = T(_cards[std::size_t(i)]))
                root->SetLocalPosition(_initZeroPos + (_initPos[std::size_t(i)] - _initZeroPos) * t);
        }
        co_await engine::NextFrame{};
    }
    for (int i = 0; i < 4; ++i) {
        if (engine::Transform* root = T(_cards[std::size_t(i)])) root->SetLocalPosition(_initPos[std::size_t(i)]);
    }
    SetTouchable(true);
    // All four slots are listed; ClickCard takes the picked one out, and TurnCards turns those
    // left.
    _rotIndex = {0, 1, 2, 3};
    _initPosComplete = true;
}

void UIPopupDailyReward::ClickCard(int position) {
    // An index of 0 or more means a card was picked, so a second tap cannot claim again.
    if (!_initPosComplete || _selectedIndex >= 0) return;
    AppManager* app = AppManager::Existing();
    // Leaves before anything is marked, so a card can still be picked later.
    if (!app) return;
    _selectedIndex = position;
    _selectedReward = _curentRewardInfo[std::size_t(position)];
    SetTouchable(false);
    _rotIndex.erase(std::remove(_rotIndex.begin(), _rotIndex.end(), position), _rotIndex.end());
    // Granted before the turn is shown, so that leaving during the animation does not lose the
    // reward. The result is kept for Receive.
    _claim = ClaimDailyReward(*app, _selectedReward);
    StartTask(TurnCards());
}

// The card narrows to its edge and widens again; at the edge the back gives way to the face.
engine::FrameTask UIPopupDailyReward::Turn(int position, float speed) {
    engine::Transform* root = T(_cards[std::size_t(position)]);
    const float scale = root ? root->localScale().y : 1.0f;
    float t = 0;
    bool turned = false;
    while (t < 1) {
        t = std::min(1.0f, t + Step(speed));
        // t ends at exactly 1, so the face is shown once even when a long frame jumps past the
        // middle.
        if (!turned && t >= 0.5f) {
            ShowFace(position, true);
            turned = true;
        }
        // The width follows the absolute cosine: full at t = 0, about 0.71 at 0.25, none at 0.5
        // and full again at 1. The card is fetched anew because it may have gone during the wait.
        if ((root = T(_cards[std::size_t(position)])))
            root->SetLocalScale({scale * std::abs(std::cos(t * 3.14159265f)), scale, scale});
        co_await engine::NextFrame{};
    }
    if ((root = T(_cards[std::size_t(position)]))) root->SetLocalScale({scale, scale, scale});
}

// The picked card turns first, in about half a second; the others follow one by one in a third of
// a second each, then go together from the first _scale value to the second. The claim button
// comes last, so claiming waits for all of this.
engine::FrameTask UIPopupDailyReward::TurnCards() {
    co_await Turn(_selectedIndex, 2.0f);
    for (int position : _rotIndex) {
        PlaySound(SoundClip::CARD_OVER);
        co_await Turn(position, 3.0f);
    }
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + Step(5.0f));
        const float s = _scale[0] + (_scale[1] - _scale[0]) * t;
        for (int position : _rotIndex) {
            if (engine::Transform* root = T(_cards[std::size_t(position)])) root->SetLocalScale({s, s, s});
        }
        co_await engine::NextFrame{};
    }
    Show(T(_recvBtn), true);
}

// Back claims once the button is shown; before that, or after a claim has begun, it answers false.
bool UIPopupDailyReward::OnKeyBack() {
    if (ReceiveShown() && !_clickRecv) {
        ClickRecv();
        return true;
    }
    return false;
}

void UIPopupDailyReward::ClickRecv() {
    if (_clickRecv || _selectedIndex < 0 || !ReceiveShown()) return;
    // Set before the task starts, so a second tap or the back key cannot run Receive twice.
    _clickRecv = true;
    StartTask(Receive());
}

engine::FrameTask UIPopupDailyReward::Receive() {
    // The flight starts at the picked card's icon, or at the popup's own position if the icon is
    // gone.
    engine::Transform* icon = T(_oneItem[std::size_t(_selectedIndex)]);
    const engine::Vector3 from = icon ? icon->position() : transform().position();
    const DAILY_KIND kind = _selectedReward._kind;
    if (kind == DAILY_KIND::COIN) {
        AppManager* app = AppManager::Existing();
        const int64_t end = app ? app->GetCoinTheme() : 0;
        // The coins were added at the pick, so the old total is worked out backwards: 1,500 now
        // with 300 claimed counts up from 1,200.
        const int64_t start = end - _claim.coins;
        int groups = std::clamp(_claim.coins / 20, kMinCoinGroups, kMaxCoinGroups);
        float elapsed = 0;
        while (elapsed < 1) {
            elapsed += Step(1.0f);
            IMatchTopBar* bar = TopBar();
            if (bar && groups > 0) {
                // One group leaves per frame until they run out, while the shown total keeps
                // rising for the full second.
                --groups;
                bar->FlyingCoin(from, int(start), {}, nullptr);
            }
            if (bar) bar->InitGameCoin(int(start + int64_t(double(end - start) * std::min(elapsed, 1.0f))));
            co_await engine::NextFrame{};
        }
        if (IMatchTopBar* bar = TopBar()) bar->InitGameCoin(int(end));
    } else if (kind == DAILY_KIND::BLUESTAR5 || kind == DAILY_KIND::BLUESTAR10) {
        // A bar that goes away before the last star lands never reports it; the popup still closes.
        auto landed = std::make_shared<bool>(false);
        if (IMatchTopBar* bar = TopBar()) {
            // The callback keeps its own share of the flag, so a star landing after this task has
            // ended still writes to live memory.
            bar->FlyingBlueStar(
                from, _claim.preBlueStar, [landed] { *landed = true; }, nullptr);
        } else {
            *landed = true;
        }
        // At 60 frames a second the limit is 10 seconds.
        for (int frame = 0; !*landed && frame < kMostLandingFrames; ++frame) co_await engine::NextFrame{};
    }
    // Reached for each kind; single items and the jackpot come straight here, with no flight of
    // their own.
    if (StageManager* stage = Stage()) stage->Neighbours().bottomBar->RefreshItemCounters();
    OnPopupCustom();
}
