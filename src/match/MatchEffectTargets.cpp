/*
 * Connects the card table's effects to the views of the running match. Calls look up the stage
 * through a Ref and then the neighbour they need, so a view registered later is picked up without
 * registering again, and a destroyed stage leads to a default answer or to no action. A second
 * class flies the welcome card. RegisterMatchEffectTargets installs both: one goes to CardEffects,
 * the other into the stage's own neighbours.
 */
#include "match/MatchEffectTargets.h"

#include "cards/effects/CardEffectTargets.h"
#include "cards/effects/RewardFlyers.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "match/StageManager.h"

namespace {

// Forwards while the controller lives; afterwards (and for whatever a neighbour does not have) the table's own
// default answers.
class MatchEffectTargets final : public ICardEffectTargets {
public:
    explicit MatchEffectTargets(StageManager& stage) : _stage(&stage) {}

    // The base class answers in two cases: the stage is gone, or the bar has no panel, as with the
    // default IMatchTopBar.
    engine::Transform* TopPanel() const override {
        engine::Transform* panel = Bar() ? Bar()->TopPanel() : nullptr;
        return panel ? panel : ICardEffectTargets::TopPanel();
    }
    engine::Transform* UiRoot() const override {
        StageManager* s = _stage.Get();
        engine::Transform* root = s ? s->Neighbours().overlay->UiRootTr() : nullptr;
        return root ? root : ICardEffectTargets::UiRoot();
    }
    // Unlike TopPanel, the three counters pass a null on without asking the base class, so the
    // result can be null even while the stage lives.
    engine::Transform* CoinIcon() const override { return Bar() ? Bar()->CoinIconPos() : nullptr; }
    engine::Transform* ComboCounter() const override { return Bar() ? Bar()->ComboStartPos() : nullptr; }
    engine::Transform* BlueStarCounter() const override { return Bar() ? Bar()->BlueStarPos() : nullptr; }
    void PlayCoinAni(bool playSound) override {
        if (IMatchTopBar* bar = Bar()) bar->PlayCoinAni(playSound);
    }
    void PlayComboAni() override {
        if (IMatchTopBar* bar = Bar()) bar->PlayComboAni();
    }
    void PlayBlueStarAni(bool playSound) override {
        if (IMatchTopBar* bar = Bar()) bar->PlayBlueStarAni(playSound);
    }
    // The bottom bar answers with a deck number or -1; it is dropped here because this interface
    // only asks for the check.
    void CheckCardNoti() override {
        if (StageManager* s = _stage.Get()) s->Neighbours().bottomBar->CheckCardNoti();
    }
    void CheckMissionNoti() override {
        if (StageManager* s = _stage.Get()) s->Neighbours().bottomBar->CheckMissionNoti();
    }
    void SetGoldCardSlot(int id) override {
        if (IMatchOverlay* overlay = Overlay()) overlay->SetGoldCardSlot(id);
    }
    // Just one branch runs, so moving the callbacks in both is sound. Without a stage they go to
    // the base class instead of being dropped.
    void OpenGoldCardSlot(int id, std::function<void(engine::Vector3)> onCompleteStart,
                          std::function<void()> onCompleteEnd) override {
        if (IMatchOverlay* overlay = Overlay())
            overlay->OpenGoldCardSlot(id, std::move(onCompleteStart), std::move(onCompleteEnd));
        else
            ICardEffectTargets::OpenGoldCardSlot(id, std::move(onCompleteStart), std::move(onCompleteEnd));
    }
    engine::Transform* GoldCardBg() const override { return Overlay() ? Overlay()->GoldCardBgTr() : nullptr; }
    void FlyingGoldCard(int id, engine::Vector3 position, bool isMagic, std::function<void()> onOver) override {
        IMatchOverlay* overlay = Overlay();
        // onOver is copied here, not moved: a false answer means no slot took the card, and the
        // base flyer below still needs the callback.
        if (overlay && overlay->FlyingGoldCard(id, position, isMagic, onOver)) return;
        ICardEffectTargets::FlyingGoldCard(id, position, isMagic, std::move(onOver));
    }
    void GoldCardNull() override {
        if (IMatchOverlay* overlay = Overlay()) overlay->GoldCardNull();
    }
    void StopGoldCardSlot() override {
        if (IMatchOverlay* overlay = Overlay()) overlay->StopGoldCardSlot();
    }
    bool IsAdsBalloonComplete() const override {
        StageManager* s = _stage.Get();
        return s && s->Neighbours().adsBalloon->IsAdsBalloonComplete();
    }

private:
    // The pointer is borrowed from the neighbour's shared_ptr, so use it within the call and don't
    // store it: registering another overlay may free it. Null stands for a lost stage; the slots
    // themselves start with default objects and must never be set to null, since other methods
    // here dereference them unchecked.
    IMatchOverlay* Overlay() const {
        StageManager* s = _stage.Get();
        return s ? s->Neighbours().overlay.get() : nullptr;
    }
    IMatchTopBar* Bar() const {
        StageManager* s = _stage.Get();
        return s ? s->Neighbours().topBar.get() : nullptr;
    }
    engine::Ref<StageManager> _stage;
};

// The welcome deck's picture, made from its own template for each flight and destroyed when it has landed.
class MatchWelcomeCard final : public IMatchWelcomeCard {
public:
    explicit MatchWelcomeCard(StageManager& stage) : _stage(&stage) {}
    void Fly(engine::Transform* from, engine::Vector3 to, int cardId, std::function<void()> onLanded) override {
        auto tmpl = engine::Resources::LoadTemplate("Prefab/ObjectPool/FlyingWelcome");
        engine::GameObject* object = tmpl ? tmpl->Instantiate(nullptr) : nullptr;
        auto* card = object ? object->GetComponent<FlyingWelcomeCard>() : nullptr;
        if (!card) {
            // An instance without the component would otherwise stay in the scene, as no flight
            // would end and destroy it.
            if (object) engine::GameObject::Destroy(object);
            // The base lands at once, so onLanded still runs when the template or its component is
            // missing.
            IMatchWelcomeCard::Fly(from, to, cardId, std::move(onLanded));
            return;
        }
        card->SetCardId(cardId);
        engine::Ref<engine::GameObject> self(object);
        // A local copy lets the callback capture the Ref and not this, so it does not depend on
        // this object living until the card arrives.
        engine::Ref<StageManager> stage = _stage;
        card->_onArrive = [stage] {
            if (StageManager* s = stage.Get()) s->Neighbours().bottomBar->DeckshopAniPlay();
        };
        // The object is held by Ref because it may be gone before the landing; onLanded runs even
        // then.
        card->Init(from, to, [self, onLanded = std::move(onLanded)] {
            if (engine::GameObject* o = self.Get()) engine::GameObject::Destroy(o);
            if (onLanded) onLanded();
        });
    }

private:
    engine::Ref<StageManager> _stage;
};

}  // namespace

void RegisterMatchEffectTargets(StageManager& stage) {
    // CardEffects shares ownership of this object, so it can outlive the stage; its Ref then
    // yields null.
    CardEffects::SetTargets(std::make_shared<MatchEffectTargets>(stage));
    stage.Neighbours().welcomeCard = std::make_shared<MatchWelcomeCard>(stage);
}
