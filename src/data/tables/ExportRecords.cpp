/*
 * Ties the table records to their JSON form and answers their localized texts. ReadTable takes a
 * record's schema and fills rows from the file's text, finding each key by name among the members
 * listed here. The text getters then pick one entry from a row's language list, by the current
 * language or fixed to English, so rows hold all languages at once. Table date-times get their own
 * codec, and the store reward totals are merged by type at the end.
 */
#include "data/tables/ExportRecords.h"

#include <cstdio>

#include "data/tables/DataManager.h"
#include "data/tables/DataRecords.h"
#include "data/tables/ExportCookRecords.h"
#include "data/tables/ExportSkinRecords.h"
#include "framework/serial/JsonRecord.h"

// Table date-times are texts in the files.
template <>
struct JsonCodec<TableDateTime> {
    // Fields are zero-padded, so 5 March 2024, 7:08:09 becomes "2024-03-05T07:08:09". That is 19
    // characters plus the terminator; snprintf would cut a longer text rather than overrun the
    // buffer. Nothing below a second is written.
    static void Write(const TableDateTime& value, JsonValue& out) {
        const engine::DateTime d = engine::ToDateTime(value.ticks);
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                      d.second);
        out = text;
    }
    // `value` changes only on success. A false answer for a member makes the table reader leave
    // out the whole row and log the key.
    static bool Read(const JsonValue& in, TableDateTime& value) {
        if (!in.is_string()) return false;
        // get_ref borrows the string without copying it, but throws on any other JSON type, so the
        // is_string test has to come first.
        const auto ticks = ParseTableDateTime(in.get_ref<const JsonValue::string_t&>());
        if (!ticks) return false;
        value.ticks = *ticks;
        return true;
    }
};

namespace {
// LanguageCode is read on every call, so a language change shows at the next call without
// reloading any table.
const std::string& Current(const LanguageTexts& texts) {
    return LanguageText(texts, DataManager::LanguageCode);
}
constexpr int kEnglish = static_cast<int>(AppLanguage::ENG);
}  // namespace

// A key missing from such a list is skipped when a row is read, and a listed member whose key is
// absent from the row keeps its constructor value.
VT_JSON_MEMBERS(ExportGameText, id, text);
const std::string& ExportGameText::Text() const {
    return Current(text);
}

VT_JSON_MEMBERS(ExportCookTheme, theme_id, type, sdate, edate, res_bg);
VT_JSON_MEMBERS(ExportCookStore, sid, theme, text_id, unlock_id, retype, restar, retime, res, clerk, ribbon_open_id);
VT_JSON_MEMBERS(ExportCookRibbon, id, sid, level, cost, bonus);
VT_JSON_MEMBERS(ExportCookMenu, mid, sid, text_id, desc_id, unlock_id, cost, res_icon, res_detail);
VT_JSON_MEMBERS(ExportCookGuest, id, name_id, desc_id, theme, gender, res, sort, kind, collect, collect_val, buff,
                buff_val);
VT_JSON_MEMBERS(ExportCookGuestTalk, id, theme, state, text);
VT_JSON_MEMBERS(ExportCookReward, id, cate, tid, item, count, rate);
const std::string& ExportCookGuestTalk::Text() const {
    return Current(text);
}

VT_JSON_MEMBERS(ExportCardDeck, sid, text_id, sort, cost, costkind, costValue, kind, effect, buffKind, buffValue,
                limitdate);
VT_JSON_MEMBERS(ExportCardDeckProperty, mid, sid, rr, rg, rb, br, bg, bb, px, py, x, y, number, nindex, tenposx, acard,
                front, jqk);
VT_JSON_MEMBERS(ExportCardDeckText, sid, text, desc);
VT_JSON_MEMBERS(ExportCardReward, id, sid, itemkind, itemValue);
VT_JSON_MEMBERS(ExportTable, sid, sort, cost, costkind, kind, effect, buffKind, buffValue, limitdate);
VT_JSON_MEMBERS(ExportTableProperty, mid, sid, tr, tg, tb, dr, dg, db, br, bg, bb, ir, ig, ib, cr1, cg1, cb1, cr2, cg2,
                cb2, cr3, cg3, cb3, lr, lg, lb, llr, llg, llb);
VT_JSON_MEMBERS(ExportTableText, sid, text);
const std::string& ExportCardDeckText::Name() const {
    return Current(text);
}
// Passes the fixed index 1 (ENG) and so ignores LanguageCode.
const std::string& ExportCardDeckText::NameEn() const {
    return LanguageText(text, kEnglish);
}
const std::string& ExportCardDeckText::Desc() const {
    return Current(desc);
}
const std::string& ExportTableText::Name() const {
    return Current(text);
}
const std::string& ExportTableText::NameEn() const {
    return LanguageText(text, kEnglish);
}

VT_JSON_MEMBERS(ExportDailyReward, id, name, count, rate);
VT_JSON_MEMBERS(ExportAttendReward, id, gid, day, reward, count, tid);
VT_JSON_MEMBERS(ExportLuckyBonus, id, item, count, rate);
VT_JSON_MEMBERS(ExportLuckyCardRate, id, card_rate, win_rate);
VT_JSON_MEMBERS(ExportWeekendEvent, id, gid, mid, x, y, ypos);

VT_JSON_MEMBERS(ExportMainMission, category, id, count, reward);
VT_JSON_MEMBERS(ExportMainMissionTextData, id, name);
VT_JSON_MEMBERS(ExportMainMissionText, category, id, name);
VT_JSON_MEMBERS(ExportDailyMission, id, level);
const std::string& ExportMainMissionTextData::Name() const {
    return Current(name);
}
const std::string& ExportMainMissionText::Name() const {
    return Current(name);
}

VT_JSON_MEMBERS(ExportIAB, id, name, price, price_kr, price_pellor, count);
VT_JSON_MEMBERS(ExportIABInfo, cardid, iabid, desc);
// `itemList` stays out of the list because it holds pointers linked after loading, not file data.
VT_JSON_MEMBERS(ExportIABEvent, eid, iab_id, price, price_kr, time, terms, terms_id, iab_status, iab_terms_id,
                discount_percent);
VT_JSON_MEMBERS(ExportIABEventItem, id, eid, item, item_id, count);
const std::string& ExportIABInfo::Desc() const {
    return Current(desc);
}

VT_JSON_MEMBERS(ExportTutorial, category, id, playable, round, item);
VT_JSON_MEMBERS(ExportTutorialText, category, id, desc);
VT_JSON_MEMBERS(ExportHowto, category, id, texture1, texture2);
VT_JSON_MEMBERS(ExportHowtoText, category, id, title, desc);
VT_JSON_MEMBERS(ExportHowBackupText, id, gid, num, desc);
const std::string& ExportTutorialText::Desc() const {
    return Current(desc);
}
const std::string& ExportHowtoText::Title() const {
    return Current(title);
}
const std::string& ExportHowtoText::Desc() const {
    return Current(desc);
}
const std::string& ExportHowBackupText::Desc() const {
    return Current(desc);
}

VT_JSON_MEMBERS(ExportBgmList, id, name, newBgm);
// A row without `item` reads as HINT, since that is the member's initial value and also a real
// prize.
VT_JSON_MEMBERS(ExportLuckySpin, id, item, count, rate);
VT_JSON_MEMBERS(ExportKlondike, id, GameNo, Deck);

// The user's main-mission record stores its steps under these keys.
VT_JSON_MEMBERS(MainMissionData, id, descCount, isReward, category, isComplete);

// Keeps one entry per type, in order of first addition: COIN 100, HINT 2, then COIN 50 leaves COIN
// 150 and HINT 2. A zero count for a new type still adds an entry.
void Cook_Store_Total_Reward_Info::AddItem(COOK_STORE_REWARD_TYPE type, int count) {
    for (auto& entry : data) {
        if (entry.type == type) {
            entry.count += count;
            return;
        }
    }
    // The braces follow the entry's own order, count before type, the reverse of the parameters.
    data.push_back({count, type});
}
