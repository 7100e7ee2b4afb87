/*
 * Ties name strings to the celebration's component classes through one flat run of registration
 * calls.
 */
#include "cards/celebration/CelebrationComponents.h"

#include "cards/celebration/CButterFly.h"
#include "cards/celebration/CardDirEff.h"
#include "cards/celebration/CardDirect.h"
#include "cards/celebration/GameWin.h"
#include "cards/celebration/WinGuestFigure.h"
#include "engine/objects/Template.h"

// This has to run before the first win screen is built, because GameWin::Ensure and GameWin::Init
// look for these types on the objects a template creates. A string changed here no longer matches
// the templates that use it.
void RegisterCelebrationComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CardDirEff_R>("CardDirEff_R");
    ComponentRegistry::Register<CardDirEff_B>("CardDirEff_B");
    ComponentRegistry::Register<CardDirEff_Y>("CardDirEff_Y");
    ComponentRegistry::Register<Big_CardDirEff_R>("Big_CardDirEff_R");
    ComponentRegistry::Register<Big_CardDirEff_B>("Big_CardDirEff_B");
    ComponentRegistry::Register<Big_CardDirEff_G>("Big_CardDirEff_G");
    ComponentRegistry::Register<CardEffect>("CardEffect");
    ComponentRegistry::Register<BoxOpenEffect>("BoxOpenEffect");
    ComponentRegistry::Register<CButterFly>("CButterFly");
    ComponentRegistry::Register<CardDirect>("CardDirect");
    ComponentRegistry::Register<GameWin>("GameWin");
    ComponentRegistry::Register<WinGuestFigure>("WinGuestFigure");
}
