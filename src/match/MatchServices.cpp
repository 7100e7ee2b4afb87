// The match's neighbours that the services answer: the game-service sign-in and the match-start attribution event.
#include <utility>

#include "match/MatchNeighbours.h"
#include "services/AppsFlyerManager.h"
#include "services/SocialManager.h"

namespace {

// IsInit() asks through Existing() and the two actions go through Instance(); a null manager reads
// as not initialised.
class SocialSignIn final : public IMatchSignIn {
public:
    bool IsInit() const override {
        const SocialManager* social = SocialManager::Existing();
        return social && social->_isInit;
    }
    void PlayGameInit() override {
        if (SocialManager* social = SocialManager::Instance()) social->InitSocialManager();
    }
    void SignIn(std::function<void(bool)> onDone) override {
        SocialManager* social = SocialManager::Instance();
        if (social) {
            social->SignIn(std::move(onDone));
            return;
        }
        // With no manager the callback still runs, at once and with false, so a caller waiting for
        // the answer can go on. It is tested first because calling an empty std::function throws.
        if (onDone) onDone(false);
    }
};

class MatchStartAttribution final : public IMatchAttribution {
public:
    void SendGameStartEvent() override {
        // The event is dropped when Existing() answers null; nothing here keeps it for later.
        if (AppsFlyerManager* flyer = AppsFlyerManager::Existing()) flyer->SendEvent(APPSFLYER_EVENT::GAME_START);
    }
};

}  // namespace

std::shared_ptr<IMatchSignIn> MakeServicesSignIn() {
    return std::make_shared<SocialSignIn>();
}

std::shared_ptr<IMatchAttribution> MakeServicesAttribution() {
    return std::make_shared<MatchStartAttribution>();
}
