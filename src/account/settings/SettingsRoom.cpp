/*
 * Plugs the settings popups into the rest of the game. Register enters the popup classes in the
 * component registry, installs the opener that other code reaches through PopupOpeners, and tells
 * the tutorial where its two backup targets lie. ReopenSettings goes through that same opener, so
 * Register has to run first for it to reach SettingsOpener.
 */
#include "account/settings/SettingsRoom.h"

#include <memory>

#include "account/link/UIPopupPlatform.h"
#include "account/settings/NoticePopups.h"
#include "account/settings/UIPopupConfig.h"
#include "account/settings/UIPopupRecord.h"
#include "account/settings/UIPopupSoundConfig.h"
#include "engine/objects/Template.h"
#include "engine/objects/Transform.h"
#include "match/PopupOpeners.h"
#include "match/tutorial/TutorialManager.h"

namespace settings_room {

namespace {
// Each call pushes a popup by the tag its own class declares. The result can be null, which is why
// ReopenSettings tests it.
class SettingsOpener final : public ISettingsOpener {
public:
    UIPopupBase* OpenSettings() override { return PopupOpeners::PushOrLog(UIPopupConfig::kTag); }
    UIPopupBase* OpenRecord() override { return PopupOpeners::PushOrLog(UIPopupRecord::kTag); }
    UIPopupBase* OpenReview() override { return PopupOpeners::PushOrLog(UIPopupReview::kTag); }
};
}  // namespace

void Register() {
    engine::ComponentRegistry::Register<UIPopupConfig>("UIPopupConfig");
    engine::ComponentRegistry::Register<UIPopupSoundConfig>("UIPopupSoundConfig");
    engine::ComponentRegistry::Register<CBgmItem>("CBgmItem");
    engine::ComponentRegistry::Register<UIPopupRecord>("UIPopupRecord");
    engine::ComponentRegistry::Register<UIPopupAppUpdate>("UIPopupAppUpdate");
    engine::ComponentRegistry::Register<UIPopupAtt>("UIPopupAtt");
    engine::ComponentRegistry::Register<UIPopupDataPolicy>("UIPopupDataPolicy");
    engine::ComponentRegistry::Register<UIPopupGdpr>("UIPopupGdpr");
    engine::ComponentRegistry::Register<UIPopupReview>("UIPopupReview");
    engine::ComponentRegistry::Register<UIPopupProgress>("UIPopupProgress");
    PopupOpeners::SetSettings(std::make_shared<SettingsOpener>());
    TutorialManager::SetBackupTargets(
        [](UIPopupBase& popup) -> engine::Transform* {
            // The callback is handed a popup of the base type, so it casts and answers null when
            // the popup is of another class.
            auto* settings = dynamic_cast<UIPopupConfig*>(&popup);
            return settings ? settings->_dataSaveTr : nullptr;
        },
        // The account-link popup's automatic-sync switch.
        [](UIPopupBase& popup) -> engine::Transform* {
            auto* link = dynamic_cast<UIPopupPlatform*>(&popup);
            return link ? link->autoSyncTr() : nullptr;
        });
}

void ReopenSettings() {
    // The handler pops the popup whatever message it closed with. A door choice is still honoured,
    // since UIPopupConfig acts on it in OnDestoryPopup.
    if (UIPopupBase* settings = PopupOpeners::Settings().OpenSettings())
        settings->onPopupMessage = [](UIPopupBase* p) { UIPopupBase::Pop(p); };
}

}  // namespace settings_room
