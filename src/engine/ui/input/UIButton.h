#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Fields.h"
#include "engine/objects/Ref.h"
#include "engine/ui/input/UIInput.h"

namespace engine {

// A clickable object: a click on its collider runs the template's handler list
// ({"onClick": [{"target": "..", "method": "OnClickResume"}]}) and then the callbacks added in code. A handler's
// target is looked up by its path at the click; a button moved out of its template since it awoke (lifted above a
// tutorial's dimmer, say) still reaches the component that target named then.
class UIButton : public Component, public IPointerHandler {
public:
    std::vector<HandlerRef> onClick;

    // A button that is not enabled ignores clicks.
    bool isEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled) { _isEnabled = enabled; }

    // Answers an id for RemoveOnClick.
    int AddOnClick(std::function<void()> callback);
    void RemoveOnClick(int id);
    void ClearOnClick() { _callbacks.clear(); }

    // The button whose click is being handled (null outside one).
    static UIButton* current();

    void OnClick() override;
    // Template fields: onClick (handler list), isEnabled.
    void ReadFields(const Fields& fields) override;
    // Reports handlers that no component of their target offers, so templates and code cannot drift apart.
    void Awake() override;

private:
    bool _isEnabled = true;
    std::vector<Ref<Component>> _awokenOwners;  // per onClick entry, the owner its target named at awaking
    std::vector<std::pair<int, std::function<void()>>> _callbacks;
    int _nextCallback = 1;
};

}  // namespace engine
