/*
 * Makes the lucky games available to the rest of the program. RegisterLuckyRoom registers their
 * components by name and installs one opener, through which the roulette and lucky-card popups are
 * then opened by their tags.
 */
#include "events/lucky/LuckyRoom.h"

#include <memory>

#include "engine/objects/Template.h"
#include "events/DailyGiftsOpener.h"
#include "events/lucky/CSpin.h"
#include "events/lucky/UILuckyCardSpin.h"
#include "events/lucky/UILuckySpin.h"
#include "events/lucky/UILuckyValueSpin.h"
#include "events/lucky/UIPopupItemValue.h"
#include "events/lucky/UIPopupLuckyCards.h"
#include "events/lucky/UIPopupLuckySpin.h"
#include "match/PopupOpeners.h"

namespace {

// The one opener of the lucky family: the daily gifts come from the base, the roulette and the lucky cards from here.
class LuckyOpener : public DailyGiftsOpener {
public:
    UIPopupBase* OpenLuckySpin() override { return PopupOpeners::PushOrLog(UIPopupLuckySpin::kTag, true); }
    UIPopupBase* OpenLuckyCards() override { return PopupOpeners::PushOrLog(UIPopupLuckyCards::kTag, true); }
};

}  // namespace

// The strings are the keys of the registry, so a renamed class has to keep its string for lookups
// by the old name to work.
void RegisterLuckyRoom() {
    engine::ComponentRegistry::Register<CSpin>("CSpin");
    engine::ComponentRegistry::Register<UIPopupLuckySpin>("UIPopupLuckySpin");
    engine::ComponentRegistry::Register<UILuckySpin>("UILuckySpin");
    engine::ComponentRegistry::Register<UILuckyCardSpin>("UILuckyCardSpin");
    engine::ComponentRegistry::Register<UILuckyValueSpin>("UILuckyValueSpin");
    engine::ComponentRegistry::Register<UIPopupLuckyCards>("UIPopupLuckyCards");
    engine::ComponentRegistry::Register<UIPopupItemValue>("UIPopupItemValue");
    // Set after the registrations, so the component types are known before this opener can be
    // asked for a popup.
    PopupOpeners::SetLucky(std::make_shared<LuckyOpener>());
}
