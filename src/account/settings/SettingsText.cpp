/*
 * Looks up game texts, shows one-button notices and switches objects on or off for the settings
 * popups, using the raw key as the text while no DataManager exists.
 */
#include "account/settings/SettingsText.h"

#include "data/app/AppServices.h"
#include "data/tables/DataManager.h"
#include "engine/objects/Component.h"

namespace settings_text {

std::string Text(std::string_view key) {
    const DataManager* data = DataManager::Existing();
    return data ? data->GetGameText(key) : std::string(key);
}

void Notice(std::string_view key) {
    AppServices::Popups().OpenMessageOk(Text("notice"), Text(key), true);
}

void Show(engine::Component* component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

}  // namespace settings_text
