/*
 * Fills the engine's component registry with the card effects, each under a string equal to its
 * class name, so that a template can ask for a component by name.
 */
#include "cards/effects/EffectComponents.h"

#include "cards/effects/CComboCard.h"
#include "cards/effects/CHintCard.h"
#include "cards/effects/CShuffleCard.h"
#include "cards/effects/ComboCount.h"
#include "cards/effects/ComboStar.h"
#include "cards/effects/FlyingObjects.h"
#include "cards/effects/RewardFlyers.h"
#include "cards/effects/RibbonRot.h"
#include "cards/effects/Shadow.h"
#include "engine/objects/Template.h"

// The strings are what templates refer to, so a renamed class has to keep its old string or have
// its templates changed with it. CounterFlyer has no entry of its own: it is only the base of
// ComboStarGroup and ComboStar.
void RegisterCardEffectComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CHintCard>("CHintCard");
    ComponentRegistry::Register<CShuffleCard>("CShuffleCard");
    ComponentRegistry::Register<CComboCard>("CComboCard");
    ComponentRegistry::Register<ComboCount>("ComboCount");
    ComponentRegistry::Register<ComboStarGroup>("ComboStarGroup");
    ComponentRegistry::Register<ComboStar>("ComboStar");
    ComponentRegistry::Register<Shadow>("Shadow");
    ComponentRegistry::Register<CFlyingObject>("CFlyingObject");
    ComponentRegistry::Register<CFlyingGoldCard>("CFlyingGoldCard");
    ComponentRegistry::Register<RibbonRot>("RibbonRot");
    ComponentRegistry::Register<StarEffect>("StarEffect");
    ComponentRegistry::Register<TouchBoom>("TouchBoom");
    ComponentRegistry::Register<ParticleExtention>("ParticleExtention");
    ComponentRegistry::Register<Rot>("Rot");
    ComponentRegistry::Register<FlyingCoinGroup>("FlyingCoinGroup");
    ComponentRegistry::Register<FlyingShopItem>("FlyingShopItem");
    ComponentRegistry::Register<FlyingShopStar>("FlyingShopStar");
    ComponentRegistry::Register<FlyingStar>("FlyingStar");
    ComponentRegistry::Register<FlyingWelcomeCard>("FlyingWelcomeCard");
}
