/*
 * Builds the top and bottom bars from their templates and connects them to the stage and the card
 * engine. The stage gets an adapter for each bar that was built, and calls go through it to the
 * live bar, or to a harmless result when the bar is gone. In the other direction, the top bar
 * receives a way to launch pooled flying sprites, and the card engine receives message boxes for
 * its questions. One open question, the auto-complete one, is remembered so that it can be closed
 * when play makes it pointless.
 */
#include "match/hud/MatchBars.h"

#include "cards/effects/FlyingObjects.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppTexts.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "framework/core/Culture.h"
#include "framework/core/ObjectPool.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"
#include "match/StageManager.h"
#include "match/hud/BotUI.h"
#include "match/hud/TopUI.h"

namespace {

// Holds the bar by Ref and looks it up again on every call. The stage shares ownership of this
// adapter but not of the bar, so the bar may disappear first; commands then do nothing and queries
// return a fallback.
class TopBarNeighbour final : public IMatchTopBar {
public:
    explicit TopBarNeighbour(TopUI* bar) : _bar(bar) {}
    bool Exists() const override { return _bar.Get() != nullptr; }
    void TopUiInit() override { Do(&TopUI::TopUiInit); }
    void RefreshCoin(bool countUp) override { Do(&TopUI::RefreshCoin, countUp); }
    void PlayCoinAni(bool playSound) override { Do(&TopUI::PlayCoinAni, playSound); }
    void InitGameCoin(int coin) override { Do(&TopUI::InitGameCoin, coin); }
    void InitCoin() override { Do(&TopUI::InitCoin); }
    void RefreshCoinIcon() override { Do(&TopUI::RefreshCoinIcon); }
    void ShowCoinIcon(bool show) override { Do(&TopUI::SetCoinIcon, show); }
    void RefreshComboLabel() override {
        if (TopUI* bar = _bar.Get()) bar->RefreshComboLabel();
    }
    void StartComboGuage() override { Do(&TopUI::StartComboGuage); }
    void AddCombo(int combo) override { Do(&TopUI::AddCombo, combo); }
    void StopComboGuage() override { Do(&TopUI::StopComboGuage); }
    void InitComboGuage() override { Do(&TopUI::InitComboGuage); }
    void SetSavedComboGuage(int combo) override { Do(&TopUI::SetSavedComboGuage, combo); }
    void SetTime(int seconds) override { Do(&TopUI::SetTime, seconds); }
    void SwitchTopBtns(bool inGame) override { Do(&TopUI::SwitchTopBtns, inGame); }
    void ShowBlueStar(bool show) override { Do(&TopUI::SwitchBlueStarObj, show); }
    void InitBlueStar() override { Do(&TopUI::InitBlueStar); }
    void SwitchDoubleCoinTimeObj(bool show) override { Do(&TopUI::SwitchDoubleCoinTimeObj, show); }
    void ShowScreenshotBtn(bool show) override { Do(&TopUI::MenuPurchaseProcConfigBtnSwitch, show); }
    // The stage is needed only without a bar: the interface's own version then handles the pause,
    // so the tap is not simply dropped as in the plain commands.
    void OnClickPause(StageManager& stage) override {
        if (TopUI* bar = _bar.Get())
            bar->OnClickPause();
        else
            IMatchTopBar::OnClickPause(stage);
    }
    void SetResultUI(bool show) override { Do(&TopUI::SetResultUI, show); }
    void InitStar() override { Do(&TopUI::InitStar); }
    void PlayMenuPurchaseParticle(bool useTimeScale, bool isMenuOpen, bool isMute) override {
        Do(&TopUI::PlayMenuPurchaseParticle, useTimeScale, isMenuOpen, isMute);
    }
    void StopMenuPurchaseParticle() override { Do(&TopUI::StopMenuPurchaseParticle); }
    void SwitchCoinPanel(engine::Transform* parent) override { Do(&TopUI::SwitchCoinPanel, parent); }
    void SwitchComboPanel(engine::Transform* parent) override { Do(&TopUI::SwitchComboPanel, parent); }
    void SwitchBlueStarPanel(engine::Transform* parent) override { Do(&TopUI::SwitchBlueStarPanel, parent); }
    void RefreshStarLabel(int star) override { Do(&TopUI::RefreshStarLabel, star); }
    engine::Transform* TopPanel() const override { return _bar.Get() ? _bar.Get()->TopPanel() : nullptr; }
    engine::Transform* CoinIconPos() const override { return _bar.Get() ? _bar.Get()->CoinIcon() : nullptr; }
    engine::Transform* ComboStartPos() const override { return _bar.Get() ? _bar.Get()->ComboIcon() : nullptr; }
    engine::Transform* BlueStarPos() const override { return _bar.Get() ? _bar.Get()->BlueStarIcon() : nullptr; }
    // Without a bar this gives the zero vector, which could also be a real position. A caller that
    // must tell the two apart has to ask Exists; the other counter positions work the same way.
    engine::Vector3 CoinCounterPosition() const override {
        const TopUI* bar = _bar.Get();
        return bar ? bar->CoinIconPosition() : engine::Vector3{};
    }
    engine::Vector3 ComboCounterPosition() const override {
        const TopUI* bar = _bar.Get();
        return bar ? bar->ComboIconPosition() : engine::Vector3{};
    }
    engine::Vector3 BlueStarCounterPosition() const override {
        const TopUI* bar = _bar.Get();
        return bar ? bar->BlueStarIconPosition() : engine::Vector3{};
    }

    void RefreshCoinLerp(int start, int end) override { Do(&TopUI::RefreshCoinLerp, start, end); }
    void RefreshStarLerp(int start, int end) override { Do(&TopUI::RefreshStarLerp, start, end); }
    void RefreshBlueStarLerp(int start, int end) override { Do(&TopUI::RefreshBlueStarLerp, start, end); }
    void PlayBlueStarAni(bool playSound) override { Do(&TopUI::PlayBlueStarAni, playSound); }
    void PlayComboAni() override { Do(&TopUI::PlayComboAni); }
    // Unlike the plain commands, a missing bar passes the flight on to the interface's default,
    // which receives the callback too. Only one branch of the conditional runs, so onComplete is
    // moved once and reaches the chosen branch intact. The blue star and coin flights below follow
    // the same pattern.
    int FlyingStar(engine::Vector3 start, int preCount, std::function<void()> onComplete,
                   engine::Transform* parent) override {
        TopUI* bar = _bar.Get();
        return bar ? bar->FlyingStar(start, preCount, std::move(onComplete), parent)
                   : IMatchTopBar::FlyingStar(start, preCount, std::move(onComplete), parent);
    }
    int FlyingBlueStar(engine::Vector3 start, int preCount, std::function<void()> onComplete,
                       engine::Transform* parent) override {
        TopUI* bar = _bar.Get();
        return bar ? bar->FlyingBlueStar(start, preCount, std::move(onComplete), parent)
                   : IMatchTopBar::FlyingBlueStar(start, preCount, std::move(onComplete), parent);
    }
    int FlyingCoin(engine::Vector3 start, int preCount, std::function<void()> onComplete,
                   engine::Transform* parent) override {
        TopUI* bar = _bar.Get();
        return bar ? bar->FlyingCoin(start, preCount, std::move(onComplete), parent)
                   : IMatchTopBar::FlyingCoin(start, preCount, std::move(onComplete), parent);
    }

private:
    // Two parameter packs let the method's parameter types and the given values be deduced
    // separately, so an ordinary conversion between them is allowed. Only non-const methods
    // returning void fit, and a pointer to a method carries no default arguments: every value has
    // to be passed here.
    template <class... A, class... V>
    void Do(void (TopUI::*method)(A...), V... values) {
        if (TopUI* bar = _bar.Get()) (bar->*method)(values...);
    }
    engine::Ref<TopUI> _bar;
};

// The bottom bar's counterpart, with the same rule: the bar is looked up on each call and may be
// gone.
class BottomBarNeighbour final : public IMatchBottomBar {
public:
    explicit BottomBarNeighbour(BotUI* bar) : _bar(bar) {}
    void BotUIInit() override { Do(&BotUI::BotUIInit); }
    void SwitchItemIcons(bool inGame) override { Do(&BotUI::SwitchItemIcons, inGame); }
    // The interface counts speed in whole numbers while the bar takes a float, so the value is
    // converted here; UpLobbyIcon does the same.
    void DownLobbyIcon(bool now, int speed, bool delay) override {
        if (BotUI* bar = _bar.Get()) bar->DownLobbyIcon(now, static_cast<float>(speed), delay);
    }
    void UpLobbyIcon(bool now, int speed) override {
        if (BotUI* bar = _bar.Get()) bar->UpLobbyIcon(now, static_cast<float>(speed));
    }
    void OnClickNewGameBG() override { Do(&BotUI::OnClickNewGameBG); }
    void CheckAlmanacNoti() override { Do(&BotUI::CheckAlmanacNoti); }
    void CheckMissionNoti() override { Do(&BotUI::CheckMissionNoti); }
    // Without a bar the result is -1, not 0, so callers have to be ready for a negative value.
    int CheckCardNoti() override {
        BotUI* bar = _bar.Get();
        return bar ? bar->CheckCardNoti() : -1;
    }
    void MenuProc(bool value) override { Do(&BotUI::MenuProc, value); }
    void SwitchMatchItemIcon(bool on) override { Do(&BotUI::SwitchMatchItemIcon, on); }
    engine::Vector3 DeckShopPosition() const override {
        const BotUI* bar = _bar.Get();
        return bar ? bar->_deckShopPos() : engine::Vector3{};
    }
    void GameEndSwitchUI() override { Do(&BotUI::GameEndSwitchUI); }
    void SetMatchHint() override { Do(&BotUI::SetMatchHint); }
    void MatchHintIconAlpha(bool isAlphaOne) override { Do(&BotUI::MatchHintIconAlpha, isAlphaOne); }
    void SetResultUi() override { Do(&BotUI::SetResultUi); }
    void DeckshopAniPlay() override { Do(&BotUI::DeckshopAniPlay); }
    void SwitchBtnBgColor() override { Do(&BotUI::SwitchBtnBgColor); }
    engine::Transform* CardDownPos() const override {
        const BotUI* bar = _bar.Get();
        return bar ? bar->_cardDownPosTr : nullptr;
    }
    void SiwtchBtnBg(bool normal) override { Do(&BotUI::SiwtchBtnBg, normal); }
    void PlayIconAni(int kind) override { Do(&BotUI::PlayIconAni, kind); }
    // Rewrites the four item counters and the mini game's hint together, whichever row is showing,
    // so a caller need not know which mode the bar is in.
    void RefreshItemCounters() override {
        if (BotUI* bar = _bar.Get()) {
            bar->SetHint();
            bar->SetUndo();
            bar->SetShuffle();
            bar->SetMagic();
            bar->SetMatchHint();
        }
    }
    bool IsNewGameBgOn() const override {
        const BotUI* bar = _bar.Get();
        return bar && bar->IsNewGameBgOn();
    }
    // The return value says whether world was written: without a bar or its anchor it is false and
    // world keeps what the caller had in it. The position is read at the call, so it has to be
    // asked for again after the bar moves.
    bool WinningStreakAnchor(engine::Vector3& world) const override {
        const BotUI* bar = _bar.Get();
        if (!bar || !bar->_winningStreakAnchor) return false;
        world = bar->_winningStreakAnchor->position();
        return true;
    }
    // Follows the same contract as the streak anchor: world is valid only when this returns true.
    bool LuckyCardAnchor(engine::Vector3& world) const override {
        const BotUI* bar = _bar.Get();
        if (!bar || !bar->_luckyCardAnchor) return false;
        world = bar->_luckyCardAnchor->position();
        return true;
    }

private:
    template <class... A, class... V>
    void Do(void (BotUI::*method)(A...), V... values) {
        if (BotUI* bar = _bar.Get()) (bar->*method)(values...);
    }
    engine::Ref<BotUI> _bar;
};

// The latest auto-complete box, kept for CloseStaleCardQuestions. An answer from the player closes
// the box without clearing this, which is why it is a Ref and is checked before use.
engine::Ref<UIPopupBase> g_autoCompleteQuestion;

// The card engine's questions as the scene's message box: "notice" over the text of the key, OK and Cancel.
class SceneCardPopups final : public ICardPopups {
public:
    // Without an error path for the caller, onReply is also called when no box opens, so a card
    // engine waiting for the answer can go on.
    void AskOkCancel(std::string_view textKey, std::function<void(bool ok)> onReply) override {
        UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::OkCancel);
        if (!box) {
            // Without a box nobody can answer: the question counts as declined.
            if (onReply) onReply(false);
            return;
        }
        // Only this question can go stale during play, so other keys leave the remembered box
        // alone.
        if (textKey == "autocomplete") g_autoCompleteQuestion = engine::Ref<UIPopupBase>(box);
        box->SetPopupTitle(app_data::GameText("notice"));
        box->SetPopupText(app_data::GameText(textKey));
        box->onPopupMessage = [onReply](UIPopupBase* popup) {
            // The message is read before Pop, while the popup is certain to exist. Anything other
            // than Ok, closing included, counts as declined. The reply runs after Pop, so a popup
            // it opens does not land on top of the answered one.
            const bool ok = popup->popupParam.msg == UIPopupMsg::Ok;
            UIPopupBase::Pop(popup);
            if (onReply) onReply(ok);
        };
    }
    // Has a single way out: whatever message the box sends, it is popped and onReply runs. If no
    // box opens, onReply runs at once, before this returns.
    void ShowNotice(std::string_view textKey, std::string arg, std::function<void()> onReply) override {
        UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::Ok);
        if (!box) {
            if (onReply) onReply();
            return;
        }
        box->SetPopupTitle(app_data::GameText("notice"));
        box->SetPopupText(Format::Text(app_data::GameText(textKey), {arg}));
        box->onPopupMessage = [onReply = std::move(onReply)](UIPopupBase* popup) {
            UIPopupBase::Pop(popup);
            if (onReply) onReply();
        };
    }
    void OpenShopItems() override {
        // The shop sends its messages to whoever opened it, so the handler that closes it is
        // attached here; if no shop opens there is nothing to attach.
        if (UIPopupBase* shop = PopupOpeners::Shop().OpenShop(SHOP_KIND::ITEM, true, ITEM_SCROLL_FOCUS::ITEM))
            shop->onPopupMessage = [](UIPopupBase* popup) { UIPopupBase::Pop(popup); };
    }
};

// Fractions are cut off, not rounded: 63.9 becomes 63.
Dimension Pixels(engine::Vector2 size) {
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

// The bar's flights as pooled flying sprites: each goes back to its pool when it has landed. A flight without a
// parent flies over the bar's own panel, so it draws above the screens it leaves.
void FlyPooled(const TopUI::Flight& flight, std::function<void()> onArrive) {
    ObjectPool* pool = ObjectPool::Existing();
    auto* flyer = pool ? pool->GetObject<CFlyingObject>(POOL_NAME::CFLYINGOBJECT) : nullptr;
    // Without a pool or a flyer the arrival is reported immediately, so whatever waits for the
    // landing still happens, just without the flight.
    if (!flyer) {
        if (onArrive) onArrive();
        return;
    }
    engine::Transform* parent = flight.parent;
    if (!parent)
        if (TopUI* bar = TopUI::Instance()) parent = bar->TopPanel();
    flyer->Flying(
        flight.start, flight.end, flight.sprite, Pixels(flight.size), Pixels(flight.endSize), flight.delay,
        [onArrive = std::move(onArrive)](CFlyingObject* landed) {
            // The flyer is switched off before the arrival is reported, so the callback can start
            // another flight with this one already finished.
            landed->ObjectOff();
            if (onArrive) onArrive();
        },
        parent, false, true, 0.5f);
}

// A failure at any step, whether loading the template, instantiating it or finding the component,
// ends in the same null result and one log line. The caller has to check for null.
template <class T>
T* Build(std::string_view path, engine::Transform& parent) {
    auto tmpl = engine::Resources::LoadTemplate(std::string(path));
    engine::GameObject* object = tmpl ? tmpl->Instantiate(&parent) : nullptr;
    T* bar = object ? object->GetComponent<T>() : nullptr;
    if (!bar) engine::Log::Error("main scene: " + std::string(path) + " gives no bar");
    return bar;
}

}  // namespace

// The box stays only while the match is in play and auto-complete has not been accepted. With
// inPlay true and _isAutoCompleteYes false nothing happens; if either changes, the box goes.
void CloseStaleCardQuestions(const CardManager& cards, bool inPlay) {
    UIPopupBase* box = g_autoCompleteQuestion.Get();
    if (!box || (!cards._isAutoCompleteYes && inPlay)) return;
    // The run started by other means, or the match is over: the answer can no longer matter.
    g_autoCompleteQuestion.Reset();
    // The box is popped directly, without sending a reply through onPopupMessage. The reference is
    // already cleared, so a second call finds nothing to close.
    UIPopupBase::Pop(box);
}

// The names are plain strings, independent of the class names, so renaming a class leaves its
// registered name unchanged.
void RegisterHudComponents() {
    engine::ComponentRegistry::Register<TopUI>("TopUI");
    engine::ComponentRegistry::Register<BotUI>("BotUI");
}

// The bars are independent: if one fails to build, the other is still connected, and the failed
// one's neighbour stays what it was before. A null cards leaves both bars working but skips the
// question boxes and the hint action.
void BuildMatchBars(engine::Transform& uiRoot, StageManager& stage, CardManager* cards) {
    if (TopUI* top = Build<TopUI>(TopUI::kTemplate, uiRoot)) {
        stage.Neighbours().topBar = std::make_shared<TopBarNeighbour>(top);
        // Set once for the class, not for this bar object, which is why FlyPooled looks up the
        // current bar itself.
        TopUI::SetFlyer(FlyPooled);
    }
    if (BotUI* bottom = Build<BotUI>(BotUI::kTemplate, uiRoot))
        stage.Neighbours().bottomBar = std::make_shared<BottomBarNeighbour>(bottom);
    if (!cards) return;
    cards->SetPopups(std::make_shared<SceneCardPopups>());
    // The mini game's hint button asks the card engine, which owns the board.
    BotUI::SetMatchHintAction([table = engine::Ref<CardManager>(cards)] {
        // The action belongs to the class and can outlive this card manager, so it holds a Ref: a
        // tap after the manager is gone does nothing.
        if (CardManager* c = table.Get()) c->ClickMatchHint();
    });
}
