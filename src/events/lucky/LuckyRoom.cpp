#include "events/lucky/LuckyRoom.h"

#include <memory>

#include "engine/objects/Template.h"
#include "events/lucky/CSpin.h"
#include "events/lucky/UIPopupLuckySpin.h"
#include "match/PopupOpeners.h"

namespace {

class LuckyOpener : public ILuckyOpener {
public:
    UIPopupBase* OpenLuckySpin() override { return Open(UIPopupLuckySpin::kTag); }
    UIPopupBase* OpenLuckyCards() override { return Open("ui_popup_luckycards"); }

private:
    static UIPopupBase* Open(std::string_view tag) {
        UIPopupBase* popup = UIPopupBase::Push(tag, true);
        if (!popup) PopupOpeners::LogMissing(tag);
        return popup;
    }
};

}  // namespace

void RegisterLuckyRoom() {
    engine::ComponentRegistry::Register<CSpin>("CSpin");
    engine::ComponentRegistry::Register<UIPopupLuckySpin>("UIPopupLuckySpin");
    PopupOpeners::SetLucky(std::make_shared<LuckyOpener>());
}
