/*
 * Joins the match controller and the card engine in both directions. Calls from the controller go
 * through CardManagerTable to the CardManager; calls from the card engine come back through the
 * table hooks and StageSurroundings, which pass them to the stage or its neighbours.
 * BuildMatchTable creates the table object and makes these connections. Each side holds the other
 * in an engine::Ref and tests it at every call, so a call that finds the other side gone does
 * nothing, or answers false or null.
 */
#include "match/MatchTable.h"

#include "cards/CCard.h"
#include "cards/CardTableView.h"
#include "cards/manager/CardManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "match/MatchEffectTargets.h"
#include "match/MatchGameScene.h"
#include "match/StageManager.h"

CardManagerTable::CardManagerTable(CardManager* cards) : _cards(cards) {}

void CardManagerTable::DownCardPos(bool now) {
    if (CardManager* c = _cards.Get()) c->DownCardPos(now);
}
void CardManagerTable::UpCardPos(bool now) {
    if (CardManager* c = _cards.Get()) c->UpCardPos(now);
}
void CardManagerTable::MidCardPos(bool now) {
    if (CardManager* c = _cards.Get()) c->MidCardPos(now);
}
void CardManagerTable::InitCardManagerPos() {
    if (CardManager* c = _cards.Get()) c->InitCardManagerPos();
}
// Without a card engine the answer is false, the same as when no slide is running.
bool CardManagerTable::IsUpDownProc() const {
    const CardManager* c = _cards.Get();
    return c && c->IsUpDownProc();
}
void CardManagerTable::RefreshAllBackCard(bool value) {
    if (CardManager* c = _cards.Get()) c->RefreshAllBackCard(value);
}
void CardManagerTable::SwitchKSpr(bool value, bool now) {
    if (CardManager* c = _cards.Get()) c->SwitchKSpr(value, now);
}
void CardManagerTable::LobbyEnterDropDown() {
    if (CardManager* c = _cards.Get()) c->LobbyEnterDropDown();
}
void CardManagerTable::InitDropDownBtn() {
    if (CardManager* c = _cards.Get()) c->InitDropDownBtn();
}
void CardManagerTable::SetCanClickDropdownBtn(bool value) {
    if (CardManager* c = _cards.Get()) c->SetCanClickDropDownBtn(value);
}
void CardManagerTable::MenuProc(bool value, float speed) {
    if (CardManager* c = _cards.Get()) c->MenuProc(value, speed);
}
void CardManagerTable::SwitchBgColor() {
    if (CardManager* c = _cards.Get()) c->SwitchBgColor();
}
// The stage is not touched here, unlike the default in IMatchTable, which sets LOBBY. The change
// to GAMESTART comes through the startAfterSlide hook set in BuildMatchTable.
void CardManagerTable::StartMatchGame(StageManager& /*stage*/) {
    if (CardManager* c = _cards.Get()) c->StartMatchGame();
}
void CardManagerTable::StartComboWaitProc(int card) {
    CardManager* c = _cards.Get();
    // The card is an index into _wholeCardList, valid from 0 to 51: -1 and 52 both return here,
    // before the list is read. An empty entry is skipped by the next test.
    if (!c || card < 0 || card >= 52) return;
    if (CCard* target = c->_wholeCardList[card]) target->StartComboWaitProc();
}

namespace {

// The bars and the balloon of the match controller, asked for at the time of each call: they are built after
// the table.
class StageSurroundings final : public ICardMatchSurroundings {
public:
    // Only the stage is kept, not its neighbours, so a neighbour replaced later is picked up by
    // the next call. The neighbour pointers are used untested and must be set before the card
    // engine calls.
    explicit StageSurroundings(StageManager& stage) : _stage(&stage) {}
    void HideBottomBarButtons() override {
        StageManager* s = _stage.Get();
        if (!s) return;
        s->Neighbours().bottomBar->GameEndSwitchUI();
        s->Neighbours().bottomBar->SiwtchBtnBg(false);
    }
    void StopAdsBalloon() override {
        if (StageManager* s = _stage.Get()) s->Neighbours().adsBalloon->Stop();
    }
    void OnWinningStreakObj() override {
        if (StageManager* s = _stage.Get()) s->Neighbours().winningStreak->OnWinningStreakObj();
    }
    void OffWinningStreakObj(bool now) override {
        if (StageManager* s = _stage.Get()) s->Neighbours().winningStreak->OffWinningStreakObj(now);
    }
    void SwitchBgColor() override {
        StageManager* s = _stage.Get();
        if (!s) return;
        s->Neighbours().overlay->SwitchTaptoPlayColor();
        s->Neighbours().bottomBar->SwitchBtnBgColor();
    }
    void OnReturnToHome() override {
        if (StageManager* s = _stage.Get()) s->Neighbours().overlay->OnReturnToHome();
    }
    // False also when the stage is gone, so the card engine then sees no next restaurant.
    bool IsExistNextRestaurant() const override {
        StageManager* s = _stage.Get();
        return s && s->Neighbours().tower->IsExistNextRestaurant();
    }
    bool IsPumpkinGraphProc() const override {
        StageManager* s = _stage.Get();
        return s && s->Neighbours().overlay->IsPumpkinGraphProc();
    }

private:
    engine::Ref<StageManager> _stage;
};

}  // namespace

CardManager* BuildMatchTable(engine::Transform& parent, StageManager& stage) {
    auto tmpl = engine::Resources::LoadTemplate("Prefab/CardTable");
    // A failure at any step, be it no template, no object or no CardManager on it, ends as a null
    // card engine and meets in the single test below. The stage has not been changed by then and
    // keeps the table neighbour it had.
    engine::GameObject* object = tmpl ? tmpl->Instantiate(&parent) : nullptr;
    CardManager* cards = object ? object->GetComponent<CardManager>() : nullptr;
    if (!cards) {
        engine::Log::Error("main scene: Prefab/CardTable gives no card table; the lobby has no cards");
        return nullptr;
    }
    // Wired before the controller starts: its first state places the table and reads the card engine.
    if (auto* table = object->GetComponent<CardTable>()) table->Wire();
    // From here the controller's table calls reach this card engine instead of the neighbour held
    // before.
    stage.Neighbours().table = std::make_shared<CardManagerTable>(cards);
    RegisterMatchEffectTargets(stage);
    // The hooks are stored in the card engine and can be called after this function has returned,
    // so they capture this Ref by value and not the stage reference.
    engine::Ref<StageManager> owner(&stage);
    // Both flags are ignored: GameStart drops its argument too and always asks for GAMESTART.
    cards->_tableHooks.startAfterSlide = [owner](bool /*isMatch*/) {
        if (StageManager* s = owner.Get()) s->GameStart(false);
    };
    // The tower's view keeps its lower edge on the top of the card area as the table moves.
    cards->_tableHooks.screenViewChange = [owner](engine::Vector3 edge, bool now, float seconds) {
        if (StageManager* s = owner.Get()) s->Neighbours().tower->UIScreenViewChange(edge, now, seconds);
    };
    // The lobby's prompt and buttons come with the table and go when it leaves; lowered, it rests on the bottom
    // bar's marker.
    cards->_tableHooks.tapToPlay = [owner](bool on) {
        if (StageManager* s = owner.Get()) s->Neighbours().overlay->SwitchTabToPlay(on);
    };
    // The card engine gets null for the marker when the stage is gone.
    cards->_tableHooks.cardDownPos = [owner]() -> engine::Transform* {
        StageManager* s = owner.Get();
        return s ? s->Neighbours().bottomBar->CardDownPos() : nullptr;
    };
    cards->SetMatchGameScene(std::make_shared<StageMatchGameScene>(stage));
    cards->SetSurroundings(std::make_shared<StageSurroundings>(stage));
    // This also hands the card engine the stage's match controller. Done before the stage's
    // Start(), it keeps Start() from falling back to CardManager::Instance().
    stage.SetCardManager(cards);
    return cards;
}
