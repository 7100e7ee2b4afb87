/*
 * Answers requests to open popups in place of the real openers and keeps a text log of them.
 * Building the fake creates one Record and hands it to five openers registered with PopupOpeners;
 * a request to open a popup goes through Recorder, which logs a line and then asks the push
 * function, or BarePopup, for the popup. The openers and the fake share that Record, so a test can
 * read it, clear it or swap its push while the openers stay registered.
 */
#include "FakePopupOpeners.h"

#include "data/tables/ExportCookRecords.h"
#include "engine/objects/GameObject.h"
#include "framework/popups/UIPopupBase.h"
#include "match/PopupOpeners.h"

namespace test {

namespace {

// These words become part of the recorded lines, so changing a spelling changes what a test must
// compare with. A value without a case reads "?".
std::string Name(SHOP_KIND kind) {
    switch (kind) {
        case SHOP_KIND::PACKAGE:
            return "PACKAGE";
        case SHOP_KIND::ITEM:
            return "ITEM";
        case SHOP_KIND::CARD:
            return "CARD";
        case SHOP_KIND::BACKGROUND:
            return "BACKGROUND";
    }
    return "?";
}

std::string Name(ITEM_SCROLL_FOCUS focus) {
    switch (focus) {
        case ITEM_SCROLL_FOCUS::NONE:
            return "NONE";
        case ITEM_SCROLL_FOCUS::PACKAGE:
            return "PACKAGE";
        case ITEM_SCROLL_FOCUS::STAR:
            return "STAR";
        case ITEM_SCROLL_FOCUS::ITEM:
            return "ITEM";
    }
    return "?";
}

std::string Name(bool value) {
    return value ? "true" : "false";
}

// What every family's stand-in shares: the record, and the answer by tag.
class Recorder {
public:
    explicit Recorder(std::shared_ptr<FakePopupOpeners::Record> record) : _record(std::move(record)) {}

protected:
    // The line is stored before the popup is made, so a push that looks at the calls already finds
    // its own request last. BarePopup steps in when no push is set, not when a push returns null:
    // that null goes back to the caller.
    UIPopupBase* Answer(std::string call, std::string_view tag) {
        _record->calls.push_back(std::move(call));
        return _record->push ? _record->push(tag) : FakePopupOpeners::BarePopup(tag);
    }
    // For requests that return no popup: the line is logged and push is not asked.
    void Note(std::string call) { _record->calls.push_back(std::move(call)); }
    std::shared_ptr<FakePopupOpeners::Record> _record;
};

// Recorder is a private base, the default for a class, so users of the opener see the IShopOpener
// side while the overrides still reach Answer and Note. The inherited constructor takes the shared
// record.
class FakeShop : public IShopOpener, Recorder {
public:
    using Recorder::Recorder;
    UIPopupBase* OpenShop(SHOP_KIND kind, bool isInGame, ITEM_SCROLL_FOCUS focus) override {
        return Answer("OpenShop " + Name(kind) + " " + Name(isInGame) + " " + Name(focus), "ui_popup_shop");
    }
    UIPopupBase* CanPurchaseCardOpden(int cardId) override {
        return Answer("CanPurchaseCardOpden " + std::to_string(cardId), "ui_popup_shop");
    }
    // The popup passed in is neither touched nor recorded; the line holds just the three other
    // arguments.
    void SetShopKindOfOpenShop(UIPopupBase&, SHOP_KIND kind, bool isInGame, ITEM_SCROLL_FOCUS focus) override {
        Note("SetShopKindOfOpenShop " + Name(kind) + " " + Name(isInGame) + " " + Name(focus));
    }
};

class FakeMissions : public IMissionOpener, Recorder {
public:
    using Recorder::Recorder;
    // The bool is left out of the line, so a test cannot tell from the calls which value was
    // passed. Any kind other than MAIN is written as DAILY.
    UIPopupBase* OpenMission(MISSION_KIND kind, bool) override {
        return Answer(std::string("OpenMission ") + (kind == MISSION_KIND::MAIN ? "MAIN" : "DAILY"),
                      "ui_popup_mission");
    }
    UIPopupBase* OpenGift(const CRecieveItem& item) override {
        // The bundle is kept apart from the line, which carries no item text, and is stored before
        // Answer so that a push can already read it.
        _record->gifts.push_back(item);
        return Answer("OpenGift", "ui_popup_pushmessage");
    }
    UIPopupBase* OpenWeekendEvent() override { return Answer("OpenWeekendEvent", "ui_popup_weekendevent"); }
    UIPopupBase* OpenAttendance() override { return Answer("OpenAttendance", "ui_popup_attendance"); }
    UIPopupBase* OpenSeasonalReward(int themeId, const CRecieveItem& item) override {
        _record->gifts.push_back(item);
        // Theme 1000 gets the Halloween tag and every other id the Christmas one; the line keeps
        // the id, as in "OpenSeasonalReward 1000".
        return Answer("OpenSeasonalReward " + std::to_string(themeId),
                      themeId == 1000 ? "ui_popup_reward_halloween" : "ui_popup_reward_christmas");
    }
    UIPopupBase* OpenRewardCard(int cardId) override {
        return Answer("OpenRewardCard " + std::to_string(cardId), "ui_popup_reward_card");
    }
};

class FakeLucky : public ILuckyOpener, Recorder {
public:
    using Recorder::Recorder;
    UIPopupBase* OpenLuckySpin() override { return Answer("OpenLuckySpin", "ui_popup_luckyspin"); }
    UIPopupBase* OpenLuckyCards() override { return Answer("OpenLuckyCards", "ui_popup_luckycards"); }
    UIPopupBase* OpenDailyReward() override { return Answer("OpenDailyReward", "ui_popup_daily"); }
    UIPopupBase* OpenWelcome() override { return Answer("OpenWelcome", "ui_popup_welcome"); }
    UIPopupBase* OpenUpdateThanks() override { return Answer("OpenUpdateThanks", "ui_popup_thankyou_update"); }
    UIPopupBase* OpenEventNotice(const ExportCookTheme& theme) override {
        return Answer("OpenEventNotice " + std::to_string(theme.theme_id), "ui_popup_christmas_event");
    }
    UIPopupBase* OpenBearBonus(ITEM_KIND kind, const CRecieveItem& item) override {
        _record->gifts.push_back(item);
        // The kind is written as its enum number, not as a word.
        return Answer("OpenBearBonus " + std::to_string(static_cast<int>(kind)), "ui_popup_bearbonus");
    }
    UIPopupBase* OpenBonusItem(const CRecieveItem& item) override {
        _record->gifts.push_back(item);
        return Answer("OpenBonusItem", "ui_popup_bonusitem");
    }
};

class FakeOffers : public IOfferOpener, Recorder {
public:
    using Recorder::Recorder;
    UIPopupBase* OpenSuperSale(int eventId) override {
        return Answer("OpenSuperSale " + std::to_string(eventId), "ui_popup_supersale");
    }
    UIPopupBase* OpenChristmasSale() override { return Answer("OpenChristmasSale", "ui_popup_christmassale"); }
    UIPopupBase* OpenPackage(int packageId) override {
        return Answer("OpenPackage " + std::to_string(packageId), "ui_popup_package");
    }
};

class FakeSettings : public ISettingsOpener, Recorder {
public:
    using Recorder::Recorder;
    UIPopupBase* OpenSettings() override { return Answer("OpenSettings", "ui_popup_config"); }
    UIPopupBase* OpenRecord() override { return Answer("OpenRecord", "ui_popup_record"); }
    UIPopupBase* OpenReview() override { return Answer("OpenReview", "ui_popup_review"); }
};

}  // namespace

// Each opener holds its own shared pointer to the record, so the record stays valid for an opener
// that is still held after this object is gone.
FakePopupOpeners::FakePopupOpeners(Push push) : _record(std::make_shared<Record>()) {
    _record->push = std::move(push);
    PopupOpeners::SetShop(std::make_shared<FakeShop>(_record));
    PopupOpeners::SetMissions(std::make_shared<FakeMissions>(_record));
    PopupOpeners::SetLucky(std::make_shared<FakeLucky>(_record));
    PopupOpeners::SetOffers(std::make_shared<FakeOffers>(_record));
    PopupOpeners::SetSettings(std::make_shared<FakeSettings>(_record));
}

FakePopupOpeners::~FakePopupOpeners() {
    // Resets the whole registry, so openers that a test registered itself during this object's
    // life go too.
    PopupOpeners::Reset();
}

std::string FakePopupOpeners::Last() const {
    return _record->calls.empty() ? std::string() : _record->calls.back();
}

// The push stays as it was; just the calls and the gifts are emptied.
void FakePopupOpeners::Clear() {
    _record->calls.clear();
    _record->gifts.clear();
}

void FakePopupOpeners::SetPush(Push push) {
    // The openers read push from the shared record at each request, so the new one applies from
    // the next request without registering them again. An empty push brings back the bare popups.
    _record->push = std::move(push);
}

UIPopupBase* FakePopupOpeners::BarePopup(std::string_view tag) {
    engine::GameObject* object = engine::GameObject::Create(std::string(tag));
    UIPopupBase* popup = object->AddComponent<UIPopupBase>();
    // The tween and the tag are set before Push, so the popup already carries both when it goes on
    // the stack.
    popup->popupTween = UIPopupTween::None;
    popup->popupTagName = std::string(tag);
    return UIPopupBase::Push(object);
}

}  // namespace test
