#pragma once
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"
#include "engine/timing/FrameTask.h"

namespace engine {
class UITexture;
class UIWidget;
}  // namespace engine

// The flip of a shop card (0.1 s): the front picture turns edge-on while it grows and lifts with its shadow, takes
// the picture "CardShop/<target>" halfway, and turns back to its rest pose. Parts that are gone are left alone.
engine::FrameTask FlipShopCard(engine::Ref<engine::UITexture> front, engine::Ref<engine::GameObject> frontParent,
                               engine::Ref<engine::UIWidget> frontShadow, std::string target);

// The rest pose of that card: no turn, picture and shadow in their places.
void RestShopCard(engine::UITexture* front, engine::GameObject* frontParent, engine::UIWidget* frontShadow);
