#include "engine/ui/UIComponents.h"

#include "engine/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void RegisterEngineUIComponents() {
    ComponentRegistry::Register<UIWidget>("UIWidget");
    ComponentRegistry::Register<UISprite>("UISprite");
    ComponentRegistry::Register<UILabel>("UILabel");
    ComponentRegistry::Register<UITexture>("UITexture");
    ComponentRegistry::Register<UIPanel>("UIPanel");
    ComponentRegistry::Register<UIRoot>("UIRoot");
    ComponentRegistry::Register<UICamera>("UICamera");
    ComponentRegistry::Register<UICollider>("UICollider");
    ComponentRegistry::Register<UIButton>("UIButton");
}

}  // namespace engine
