/*
 * Ties the template names of the card objects to their C++ types, then lets the effect and
 * celebration parts add their own. The quoted names are the keys templates use, so renaming a
 * class must leave its string alone unless the templates change too.
 */
#include "cards/CardComponents.h"

#include "cards/CCard.h"
#include "cards/CardBasePos.h"
#include "cards/CardTableView.h"
#include "cards/celebration/CelebrationComponents.h"
#include "cards/effects/EffectComponents.h"
#include "cards/manager/CardManager.h"
#include "cards/matchgame/CMatchCard.h"
#include "cards/matchgame/CardSuccessMark.h"
#include "engine/objects/Template.h"

void RegisterCardComponents() {
    engine::ComponentRegistry::Register<CCard>("CCard");
    engine::ComponentRegistry::Register<CardBasePos>("CardBasePos");
    engine::ComponentRegistry::Register<CardManager>("CardManager");
    engine::ComponentRegistry::Register<CardTable>("CardTable");
    engine::ComponentRegistry::Register<BackCardButton>("BackCardButton");
    engine::ComponentRegistry::Register<CMatchCard>("CMatchCard");
    engine::ComponentRegistry::Register<CardSuccess_O>("CardSuccess_O");
    engine::ComponentRegistry::Register<CardSuccess_X>("CardSuccess_X");
    RegisterCardEffectComponents();
    RegisterCelebrationComponents();
}
