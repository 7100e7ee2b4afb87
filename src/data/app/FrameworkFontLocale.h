#pragma once

// Makes the framework's UIFontLocale and UILocaleText the game's localised font set (AppServices::FontLocale),
// unless a font service is already registered (tests register fakes).
void RegisterFrameworkFontLocale();
