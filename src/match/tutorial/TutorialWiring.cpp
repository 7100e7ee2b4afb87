/*
 * Joins the tutorial controller to the card table: the controller is built from its template, and
 * the table receives an adapter through which it asks about presses and reports moves. While the
 * player's tutorial index is 0 and the tutorial is on, the adapter lets through only the card of
 * the current move and passes a matching move on to CheckTutorial. Registration belongs before
 * building, which looks for the registered component on the new object.
 */
#include "match/tutorial/TutorialWiring.h"

#include <memory>
#include <string>

#include "cards/CardEngineSeams.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "match/tutorial/TutorialManager.h"

namespace {

// The card engine's view of the controller; a controller gone (scene unloaded) reads as no tutorial.
class SceneTutorial : public ITutorial {
public:
    explicit SceneTutorial(TutorialManager* manager) : _manager(manager) {}
    bool IsTutorialOn() const override { return _manager && _manager->_isTutorialOn; }
    bool IsTutorialEndPopupOn() const override { return _manager && _manager->_tutorialEndPopupOn; }
    void Init() override {
        if (TutorialManager* t = _manager.Get()) t->Init();
    }
    bool AllowsCardPress(int poolName, int cardNum) const override {
        const TutorialManager* t = _manager.Get();
        // Any of these leaves the whole table open. Otherwise, if the current move is pool 3, card
        // 7, a press on card 8 is refused, and one on card 7 passes only while
        // _canClickTutorialCard is set.
        if (!t || !InFirstMatch() || !t->_isTutorialOn) return true;
        const TutorialCard move = t->CurrentMoveCard();
        return t->_canClickTutorialCard && static_cast<int>(move._poolName) == poolName && move._cardNum == cardNum;
    }
    void OnCardMoved(int poolName, int cardNum) override {
        TutorialManager* t = _manager.Get();
        if (!t || !InFirstMatch() || !t->_isTutorialOn) return;
        const TutorialCard move = t->CurrentMoveCard();
        // Other moves are ignored, so the step stays where it is.
        if (static_cast<int>(move._poolName) == poolName && move._cardNum == cardNum) t->CheckTutorial();
    }

private:
    // The player's record, not the deal's copy: once the tutorial ends the rest of the match is the player's own.
    static bool InFirstMatch() {
        AppManager* app = AppManager::Existing();
        const UserPlayData* play = app ? app->UserPlay() : nullptr;
        // No app or no record counts as not the first match, which leaves presses unrestricted.
        return play && play->tutorialIndex == 0;
    }
    engine::Ref<TutorialManager> _manager;
};

}  // namespace

void RegisterTutorialComponents() {
    engine::ComponentRegistry::Register<TutorialManager>("TutorialManager");
}

void BuildTutorialManager(engine::Transform& parent, CardManager& cards) {
    auto tmpl = engine::Resources::LoadTemplate(std::string(TutorialManager::kTemplate));
    engine::GameObject* object = tmpl ? tmpl->Instantiate(&parent) : nullptr;
    TutorialManager* manager = object ? object->GetComponent<TutorialManager>() : nullptr;
    // A missing template, a failed instantiation and a missing component all end here, and the
    // table is given no adapter.
    if (!manager) {
        engine::Log::Error("main scene: Prefab/TutorialManager gives no tutorial; the first match is unguided");
        return;
    }
    object->name = std::string(TutorialManager::kObjectName);
    cards.SetTutorial(std::make_shared<SceneTutorial>(manager));
}
