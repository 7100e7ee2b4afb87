#pragma once

// Registers the table's companions, flyers and small effects under their template type names.
void RegisterCardEffectComponents();
