#include "services/FacebookManager.h"

#include "engine/objects/Ref.h"
#include "platform/PlatformSdk.h"

void FacebookManager::FacebookManagerInit() {
    if (_isStarted) return;
    _isStarted = true;
    // A Ref: an answer after a restart has destroyed this manager finds nothing to write.
    platform::SocialNetwork::Current().Init([self = engine::Ref<FacebookManager>(this)] {
        if (FacebookManager* manager = self.Get()) manager->isInit = true;
    });
}

void FacebookManager::SetFacebookLDU() {
    platform::SocialNetwork::Current().SetLimitedDataUse(true);
}

bool FacebookManager::_isFacebookLogedIn() const {
    return platform::SocialNetwork::Current().IsLoggedIn();
}
