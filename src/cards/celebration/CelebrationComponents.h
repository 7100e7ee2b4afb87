#pragma once

// Registers the win celebration's component types for templates ("CardDirEff_R", "CButterFly", "GameWin", ...).
void RegisterCelebrationComponents();
