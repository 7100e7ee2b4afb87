/*
 * Passes user volumes to the sound manager and answers its playlist and theme queries, looking
 * each manager up at call time so that no pointer is kept: without a sound manager volumes are
 * dropped, without an AppManager the playlist is empty and the theme 0.
 */
#include "data/app/SoundServices.h"

#include <memory>
#include <vector>

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "engine/objects/World.h"
#include "framework/sound/SoundManager.h"

namespace {

class SoundManagerVolume : public ISoundVolume {
public:
    void SetUserVolumes(float music, float effect, float voice) override {
        if (SoundManager* sound = SoundManager::Instance()) sound->SetUserVolumes(music, effect, voice);
    }
};

}  // namespace

void InstallSoundServices() {
    AppServices::SetSound(std::make_shared<SoundManagerVolume>());
    SoundManager::hooks.bgmList = [] {
        AppManager* app = AppManager::Existing();
        const UserOptionData* option = app ? app->UserOption() : nullptr;
        return option && option->bgmList ? *option->bgmList : std::vector<int>{};
    };
    SoundManager::hooks.themeID = [] {
        AppManager* app = AppManager::Existing();
        return app ? app->ThemeID() : 0;
    };
}
