#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

namespace engine {
class UILabel;
}

// Shows a game text (by key, through TextLookup) on the label of its object and takes it again when the
// language changes.
class UILocaleText : public engine::Component {
public:
    // Every living instance, in the order they awoke.
    static const std::vector<UILocaleText*>& localeTextList();

    std::string findKey;
    // Optional; used only when it contains "{0}", which the text replaces.
    std::string format;
    engine::Ref<engine::UILabel> target;

    // An empty text for the key leaves the label as it is.
    void ApplyLocaleText();
    void SetFindKey(std::string key);
    void SetLocalText(std::string text);
    static std::string GetFindText(std::string_view id);
    // Every registered instance applies its text again.
    static void OnAppFontChangeEvent();

    // Template fields: findKey, format.
    void ReadFields(const engine::Fields& fields) override;
    void Awake() override;
    void OnDestroy() override;

private:
    bool _registered = false;
};
