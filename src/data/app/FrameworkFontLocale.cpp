/*
 * Connects the font service slot to the framework's font set and localised labels. Registration
 * only fills an empty slot, and the font component is looked up, or created, when the language is
 * first set.
 */
#include "data/app/FrameworkFontLocale.h"

#include <memory>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "engine/objects/World.h"
#include "framework/ui/UIFontLocale.h"
#include "framework/ui/UILocaleText.h"

namespace {
class FrameworkFontLocale : public IFontLocale {
public:
    void SetChangeFont(AppLanguage language) override {
        UIFontLocale* fonts = Fonts();
        // Before the application manager exists there is no object to hold the fonts, so the
        // change is dropped, not queued.
        if (fonts) fonts->SetChangeFont(static_cast<int>(language), AppManager::CultureName(language));
    }
    void OnAppFontChangeEvent() override { UILocaleText::OnAppFontChangeEvent(); }

private:
    // The font set lives on the application manager's object, so it stays for the whole run.
    static UIFontLocale* Fonts() {
        AppManager* app = AppManager::Existing();
        if (!app) return nullptr;
        if (auto* fonts = app->GetComponent<UIFontLocale>()) return fonts;
        return app->gameObject().AddComponent<UIFontLocale>();
    }
};
}  // namespace

void RegisterFrameworkFontLocale() {
    if (AppServices::FontLocale()) return;
    AppServices::SetFontLocale(std::make_shared<FrameworkFontLocale>());
}
