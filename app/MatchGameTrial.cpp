/*
 * Polls each frame for a stage that is in the lobby and can start, then starts the card game and
 * destroys its own object, so that the start happens once.
 */
#include "MatchGameTrial.h"

#include "cards/CardManager.h"
#include "data/tables/DataManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "match/StageManager.h"

namespace {

// Lives across the scene loads until it has started the game once.
class MatchGameTrial : public engine::Component {
public:
    void Update() override {
        StageManager* stage = engine::FindObjectOfType<StageManager>();
        if (!stage || stage->GetGameStatus() != GAME_STATUS::LOBBY || !stage->CanStart()) return;
        CardManager* cards = stage->Cards();
        DataManager* data = DataManager::Existing();
        if (!cards) return;
        // The store goes in ahead of the start call; without a DataManager, or with an empty list,
        // the start still goes ahead.
        if (data && !data->GetCookStoreList().empty()) cards->SetMatchGameStoreData(data->GetCookStoreList().front());
        stage->StartMatchCardGame();
        engine::GameObject::Destroy(&gameObject());
    }
};

}  // namespace

void StartMatchGameTrial() {
    engine::GameObject* object = engine::GameObject::Create("MatchGameTrial");
    engine::GameObject::DontDestroyOnLoad(object);
    object->AddComponent<MatchGameTrial>();
}
