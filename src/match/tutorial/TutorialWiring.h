#pragma once

class CardManager;
namespace engine {
class Transform;
}

// Builds the tutorial controller "TutorialManager" beside the card table (Prefab/TutorialManager under the table's
// parent) and hands it to the card engine, which the back key, the pause button and the cards ask.
void BuildTutorialManager(engine::Transform& parent, CardManager& cards);
void RegisterTutorialComponents();
