#pragma once

class CardManager;
class StageManager;
namespace engine {
class Transform;
}

// The template types of the two bars.
void RegisterHudComponents();

// Builds the top bar (Prefab/TopPanel) and the bottom bar (Prefab/BotPanel) under the interface root and gives
// them to the match controller as its top- and bottom-bar neighbours; the card engine's message boxes (the
// out-of-item shop offer, the auto-complete question) go through the scene's popups from then on. A missing
// template leaves that neighbour's default in place.
void BuildMatchBars(engine::Transform& uiRoot, StageManager& stage, CardManager* cards);

// Closes the auto-complete question once its answer no longer matters: the run already started, or the match
// left play. Without this a question left open would hold every later popup behind it.
void CloseStaleCardQuestions(const CardManager& cards, bool inPlay);
