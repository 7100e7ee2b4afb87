/*
 * Adapts the sign-in, analytics and share services to the interfaces that code reaches through
 * AppServices. The adapters hold no state of their own: a call asks the manager or the platform
 * client at that moment, so the answer follows the current state. Where a manager may not exist
 * yet, the adapter falls back to an empty answer, to the client or to the interface's own
 * behaviour. RegisterServicesRoom installs one shared instance of each adapter; until it has run,
 * none of them can be reached.
 */
#include "services/ServicesRoom.h"

#include <memory>
#include <utility>

#include "data/app/AppServices.h"
#include "platform/PlatformSdk.h"
#include "services/FacebookManager.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/ShareManager.h"
#include "services/SocialManager.h"

namespace {

// The sign-in state as the game services, the dormant account sign-in and the social network report it.
class ServicesSignIn final : public ISignInServices {
public:
    bool IsLogin() const override { return SocialManager::IsLogin(); }
    std::string UserID() const override { return SocialManager::UserID(); }
    bool IsAppleLogin() const override {
        // A manager that does not exist counts as not signed in; asking must not depend on the
        // start-up having reached it.
        const SocialManager* social = SocialManager::Existing();
        return social && social->IsAppleLogin();
    }
    std::string AppleUserID() const override {
        const SocialManager* social = SocialManager::Existing();
        return social ? social->AppleUserID() : std::string();
    }
    bool IsFacebookLogedIn() const override { return platform::SocialNetwork::Current().IsLoggedIn(); }
    // The id the manager took at its start or login; the client's own before the manager exists.
    std::string FacebookUserId() const override {
        const FacebookManager* facebook = FacebookManager::Existing();
        // An empty _userId falls through to the client, so a manager that has not taken an id yet
        // does not hide one the client already has.
        if (facebook && !facebook->_userId.empty()) return facebook->_userId;
        return platform::SocialNetwork::Current().UserId();
    }
    void ReportScore(int64_t score, const std::string& leaderBoardId) override {
        SocialManager::ReportScore(score, leaderBoardId);
    }
};

class ServicesAnalytics final : public IAnalyticsManager {
public:
    void SetNewUser(bool isNewUser) override { FireBaseAnalyticsManager::SetIsNewUser(isNewUser); }
};

// Shares through the share manager, which credits the daily share missions.
class ServicesShare final : public IShareService {
public:
    void Share(SHARE_KIND kind, const std::string& title, const std::string& content,
               const platform::SharePicture& picture, platform::ShareAction action, SHARE_CALL shareCall) override {
        ShareManager* share = ShareManager::Instance();
        // Without a manager the interface's base Share takes the request. The return matters:
        // action has been moved away by then.
        if (!share) {
            IShareService::Share(kind, title, content, picture, std::move(action), shareCall);
            return;
        }
        switch (kind) {
            case SHARE_KIND::TWITTER:
                share->TwitterShare(title, content, picture, std::move(action), shareCall);
                break;
            case SHARE_KIND::FACEBOOK:
                share->FacebookShare(title, content, picture, std::move(action), shareCall);
                break;
            case SHARE_KIND::INSTA:
                // Unlike the other two, this call takes the picture before the text and has no
                // title.
                share->InstarShare(picture, content, std::move(action), shareCall);
                break;
            // Another kind is dropped here: action is not called and no mission is credited.
            default:
                break;
        }
    }
};

}  // namespace

void RegisterServicesRoom() {
    AppServices::SetSignIn(std::make_shared<ServicesSignIn>());
    AppServices::SetAnalytics(std::make_shared<ServicesAnalytics>());
    AppServices::SetShare(std::make_shared<ServicesShare>());
}
