/*
 * Maps the remote configuration's records to and from JSON, decides whether a mail is for the
 * player, and prices keeping a winning streak. The two decisions come in pairs: an overload
 * without arguments gathers the player's present state and passes it to one that works on its
 * arguments and the record's own fields alone.
 */
#include "data/remote/RemoteConfigRecords.h"

#include "data/app/AppManager.h"
#include "data/app/AppServices.h"
#include "data/tables/TableValues.h"
#include "engine/objects/World.h"
#include "framework/serial/JsonRecord.h"

// Has to stand ahead of the MailBox field list, whose DtStart and DtEnd use it: C++ requires a
// specialization to be declared before its first use.
template <>
struct JsonCodec<RemoteDateTime> {
    static void Write(const RemoteDateTime& value, JsonValue& out) {
        const engine::DateTime d = engine::ToDateTime(value.ticks);
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                      d.second);
        out = text;
    }
    static bool Read(const JsonValue& in, RemoteDateTime& value) {
        if (!in.is_string()) return false;
        // The ticks are assigned only after the text has parsed, so a failed read leaves the value
        // as it was.
        const auto ticks = ParseTableDateTime(in.get_ref<const JsonValue::string_t&>());
        if (!ticks) return false;
        value.ticks = *ticks;
        return true;
    }
};

VT_JSON_FIELDS(RESTAURANT_CONFIG, VT_FIELD("type", _rewardType), VT_FIELD("star", _rewardStar),
               VT_FIELD("time", _coolTime));
VT_JSON_MEMBERS(CRibbonData, star, coin);
VT_JSON_MEMBERS(DBLuckyBonus, id, count, rate);
VT_JSON_MEMBERS(DBLuckyCardRate, id, card_rate, win_rate);
VT_JSON_MEMBERS(DBLuckySetting, SpinCost, BonusList, CardRateList);
VT_JSON_MEMBERS(MailBox, DtStart, DtEnd, MailBoxId, UserIds, ItemIds, ItemCnt);

namespace {}  // namespace

bool MailBox::IsValidMail() const {
    AppManager* app = AppManager::Existing();
    const UserSystemData* system = app ? app->UserSystem() : nullptr;
    // Without a player's data the claimed id is 0, so mails numbered from 1 up pass the first
    // test.
    const int claimed = system ? system->mailBoxId : 0;
    ISignInServices& accounts = AppServices::SignIn();
    return IsValidMail(claimed, AppManager::Now(), accounts.UserID(), accounts.FacebookUserId());
}

bool MailBox::IsValidMail(int claimedMailBoxId, engine::Ticks now, const std::string& gameServiceId,
                          const std::string& socialId) const {
    // With 7 claimed, mail 7 and everything below it is refused and mail 8 goes on.
    if (MailBoxId <= claimedMailBoxId) return false;
    // Both ends of the period are included.
    if (now < DtStart.ticks || now > DtEnd.ticks) return false;
    if (!UserIds || UserIds->empty()) return false;
    // Counts only as the first entry and in this exact spelling; it needs no signed-in account.
    if (UserIds->front() == "All") return true;
    if (gameServiceId.empty() && socialId.empty()) return false;
    for (const std::string& id : *UserIds) {
        // An empty entry must not match the id of an account the player is not signed in to.
        if (id.empty()) continue;
        if (id == gameServiceId || id == socialId) return true;
    }
    return false;
}

int CWinsInaRowKeep::GetStartValue() const {
    AppManager* app = AppManager::Existing();
    const UserPlayData* play = app ? app->UserPlay() : nullptr;
    // With no player data this gives the price of a fresh streak without keeps, `one`.
    return play ? GetStartValue(play->winningStreak, play->winsinarowKeepCount) : GetStartValue(0, 0);
}

// With the default values a streak of 35 starts at 75; three keeps make it 150, 300, 600, and a
// fourth would reach 1200, so the price is 800. Each streak limit belongs to the lower step: 10
// still costs `one`.
int CWinsInaRowKeep::GetStartValue(int winningStreak, int keepCount) const {
    long long value = winningStreak <= 10    ? one
                      : winningStreak <= 30  ? two
                      : winningStreak <= 60  ? three
                      : winningStreak <= 100 ? four
                                             : five;
    for (int i = 0; i < keepCount; ++i) {
        // Multiplied as long long, so the product of two int-sized numbers cannot overflow before
        // it is compared with max.
        const long long next = value * increase;
        if (next > max) return max;
        // A factor of 1 (or a value of 0) changes nothing more: no need to walk a huge stored count.
        if (next == value) break;
        value = next;
    }
    return static_cast<int>(value);
}
