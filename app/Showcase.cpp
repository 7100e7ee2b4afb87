/*
 * Puts a notice box over the showcase scene and matches culture codes to the game's languages.
 * StartShowcase adds a controller that passes the back key to the top popup, while the box's own
 * callback closes it and may end the run. The language must be set before StartShowcase, because
 * the box's texts are fetched once, as it is built.
 */
#include "Showcase.h"

#include <algorithm>
#include <cctype>

#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "engine/backend/Input.h"
#include "engine/backend/Text.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "framework/popups/UIPopupBase.h"

namespace {

// The showcase has no main scene controller, so it routes the back key to the top popup itself.
class ShowcaseController : public engine::Component {
public:
    void Update() override {
        if (!engine::Input::BackKeyDown()) return;
        if (UIPopupBase* top = UIPopupBase::CurrentPopup()) top->OnKeyBack();
    }
};

bool SameCode(std::string_view a, std::string_view b) {
    return engine::EqualsAsciiIgnoreCase(a, b);
}

}  // namespace

// Tries the enum values from 0 up and ignores ASCII case, so zh-cn finds zh-CN.
std::optional<AppLanguage> LanguageOfCode(std::string_view code) {
    for (int i = 0; i < kAppLanguageCount; ++i) {
        const auto language = static_cast<AppLanguage>(i);
        if (SameCode(AppManager::CultureName(language), code)) return language;
    }
    return std::nullopt;
}

void StartShowcase() {
    engine::GameObject::Create("Showcase")->AddComponent<ShowcaseController>();
    UIPopupBase* box = UIPopupBase::Push(UIPopupPrefab::OkCancel);
    if (!box) return;
    box->SetPopupTitle(app_data::GameText("notice"));
    box->SetPopupText(app_data::GameText("game_exit_msg"));
    box->onPopupMessage = [](UIPopupBase* popup) {
        // The answer is read before Pop, so that the popup is not touched after it.
        const bool quit = popup->popupParam.msg == UIPopupMsg::Ok;
        UIPopupBase::Pop(popup);
        if (quit) engine::World::Current().RequestQuit();
    };
}
