// DataManager: lookups over the texts, rewards, shop, preset deals, missions, tutorials and music.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/tables/DataManager.h"
#include "data/tables/DataPlayer.h"
#include "data/tables/TableSearch.h"
#include "data/user/UserPlayData.h"
#include "framework/core/Culture.h"

namespace {

using table_search::All;
using table_search::At;
using table_search::First;

// The text getters return references, so a miss needs a string that outlives the call. Returning a
// temporary instead would leave the caller with a dangling reference.
const std::string kEmpty;

// Collects pointers to a map's values in the map's iteration order. They point into the map, so
// they are good only while its entries stay where they are.
template <class Map>
auto Values(Map& map) {
    std::vector<typename Map::mapped_type*> out;
    out.reserve(map.size());
    // The binding must stay a reference: with a copy, &value would be the address of a loop
    // variable that is gone after the iteration.
    for (auto& [key, value] : map) out.push_back(&value);
    return out;
}

// Element `id` of group `category`; null when the group is missing or shorter.
template <class Groups>
auto InGroup(Groups& groups, int category, int id) -> decltype(At(groups.begin()->second, 0)) {
    // Uses find so that asking for an unknown category does not add an empty group to the map. The
    // begin() in the return type is not evaluated, so an empty map does no harm there.
    const auto group = groups.find(category);
    return group == groups.end() ? nullptr : At(group->second, id);
}

template <class T>
int GroupLength(const std::map<int, std::vector<T>>& groups, int category) {
    // A missing category and an empty group both count as 0.
    const auto group = groups.find(category);
    return group == groups.end() ? 0 : static_cast<int>(group->second.size());
}

// The member pointer selects which of the player's counters is the index into the deals, so one
// helper serves both deck getters. The result is null without play data and once the counter has
// run past the list.
const CompleteCardDeckList* PresetDeal(const std::vector<CompleteCardDeckList>& deals, int UserPlayData::*counter) {
    const UserPlayData* play = data_player::Play();
    return play ? At(deals, play->*counter) : nullptr;
}

}  // namespace

// ---- Texts ----

const std::string& DataManager::GetGameText(std::string_view id) const {
    const ExportGameText* row = exportGameTextDic.get(id);
    // An unknown id yields the shared empty string, so a caller cannot tell a missing row from a
    // blank text.
    return row ? row->Text() : kEmpty;
}

const std::string& DataManager::GetGameText(std::string_view id, int index) const {
    const ExportGameText* row = exportGameTextDic.get(id);
    // Here the caller's index picks the language, while the overload without an index leaves the
    // choice to the row's Text().
    return row ? LanguageText(row->text, index) : kEmpty;
}

const std::string& DataManager::GetCookText(std::string_view id) const {
    const ExportCookText* row = exportCookTextDic.get(id);
    return row ? row->Text() : kEmpty;
}

const std::string& DataManager::GetCookText(std::string_view id, int index) const {
    const ExportCookText* row = exportCookTextDic.get(id);
    return row ? LanguageText(row->text, index) : kEmpty;
}

// Returns the row itself, which lets a caller tell a missing id (null) from a row whose text is
// blank.
const ExportCookText* DataManager::GetCookTextData(std::string_view id) const {
    return exportCookTextDic.get(id);
}

// ---- Daily reward, attendance, lucky games, weekend event ----

ExportDailyReward* DataManager::GetDailyRewardData(int id) {
    return exportDailyReward.get(id);
}

std::vector<ExportDailyReward*> DataManager::GetAllDailyRewardDataToList() {
    return Values(exportDailyReward);
}

ExportAttendReward* DataManager::GetAttendReward(int id) {
    return First(exportAttendRewardList, [&](const ExportAttendReward& r) { return r.id == id; });
}

ExportAttendReward* DataManager::GetAttendRewardByDay(int gid, int day) {
    // Rows are matched on group and day together, so the same day number can occur in several
    // groups.
    return First(exportAttendRewardList, [&](const ExportAttendReward& r) { return r.gid == gid && r.day == day; });
}

std::vector<ExportAttendReward*> DataManager::GetAttendRewardGroupList(int gid) {
    std::vector<ExportAttendReward*> rows =
        All(exportAttendRewardList, [&](const ExportAttendReward& r) { return r.gid == gid; });
    // Sorts the pointers and leaves the table untouched. Days 3, 1, 2 come out as 1, 2, 3, and
    // rows that share a day keep their relative order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ExportAttendReward* a, const ExportAttendReward* b) { return a->day < b->day; });
    return rows;
}

ExportLuckyBonus* DataManager::GetLuckyBonusByID(int id) {
    return First(exportLuckBonusList, [&](const ExportLuckyBonus& r) { return r.id == id; });
}

ExportLuckyBonus* DataManager::GetLuckyBonusByCount(int count) {
    return First(exportLuckBonusList, [&](const ExportLuckyBonus& r) { return r.count == count; });
}

ExportLuckyCardRate* DataManager::GetLuckyCardRateByID(int id) {
    return First(exportLuckCardRateList, [&](const ExportLuckyCardRate& r) { return r.id == id; });
}

WeekCardInfo DataManager::GetWeekendMenuSprName(int id) {
    WeekCardInfo info;
    const ExportWeekendEvent* row =
        First(exportWeekendEventList, [&](const ExportWeekendEvent& r) { return r.id == id; });
    // An unknown id returns the default-constructed info.
    if (!row) return info;
    // A row naming a menu the table lacks keeps its placement and shows no picture.
    if (const ExportCookMenu* menu = GetCookMenuById(row->mid)) info.sprName = menu->res_icon;
    info.x = row->x;
    info.y = row->y;
    info.ypos = row->ypos;
    return info;
}

// ---- Shop ----

ExportIAB* DataManager::GetIabData(int id) {
    return exportIABItemDic.get(id);
}

std::vector<ExportIAB*> DataManager::GetAllIabDataToList() {
    return Values(exportIABItemDic);
}

ExportIABInfo* DataManager::GetIabInfoData(int iabid) {
    return exportIABTextDic.get(iabid);
}

ExportIABEvent* DataManager::GetIabEvent(EVENT_PACKAGE_ID id) {
    return First(exportIABEventList, [&](const ExportIABEvent& e) { return e.eid == id; });
}

ExportIABEvent* DataManager::GetIabEventByIabId(PURCHASE_KIND iab_id) {
    return First(exportIABEventList, [&](const ExportIABEvent& e) { return e.iab_id == iab_id; });
}

ExportIABEventItem* DataManager::GetIabEventItem(int id) {
    return First(exportIABEventItemList, [&](const ExportIABEventItem& i) { return i.id == id; });
}

std::vector<ExportIABEventItem*> DataManager::GetIabEventItemList(EVENT_PACKAGE_ID eid) {
    return All(exportIABEventItemList, [&](const ExportIABEventItem& i) { return i.eid == eid; });
}

// Rounds on the decimal digits instead of on the double, then adds the sign and the culture's
// separators. With a comma and a dot as separators, 1234.5 becomes "$1,234.50".
std::string DataManager::FormatDollars(double price) {
    // A broken price prints as nothing owed rather than as "nan".
    if (!std::isfinite(price)) price = 0;
    // The exact decimal expansion, rounded half away from zero at the cents as the shop's format rounds.
    char exact[400];
    // The sign is dropped here and added back later, so the digit work sees digits only. The
    // largest double has 309 digits before the point; with the point, 40 decimals and the
    // terminator that makes 351 characters, which fit the buffer.
    std::snprintf(exact, sizeof exact, "%.40f", std::fabs(price));
    const std::string text(exact);
    // The split expects a '.' from snprintf, so the C numeric locale has to use a dot. The
    // culture's own separator is put in at the end.
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    // Two decimals are kept and the third decides the rounding. 0.125 is exact in binary and gives
    // 0.13, while 1.005 is stored slightly below its written value, has 4 as its third decimal,
    // and gives 1.00.
    std::string cents = text.substr(point + 1, 2);
    if (text[point + 3] >= '5') {
        // Carry through the cents into the whole number.
        std::string digits = whole + cents;
        int i = static_cast<int>(digits.size()) - 1;
        // Trailing nines turn to zeros until a digit can take the carry. 2.346 goes from "234" to
        // "235". 9.999 goes from "999" to "000", i drops below 0, and a leading 1 makes "1000",
        // which splits into 10 and 00.
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<std::size_t>(i)];
        // The whole part has at least one digit, so there are at least three characters here and
        // cutting off two for the cents leaves it non-empty.
        whole = digits.substr(0, digits.size() - 2);
        cents = digits.substr(digits.size() - 2);
    }
    std::string out = "$";
    // The sign is decided after rounding, so -0.001 prints as zero without a minus. It follows the
    // dollar sign: -1.5 starts with "$-1".
    if (price < 0 && (whole != "0" || cents != "00")) out += '-';
    const std::string_view group = Culture::GroupSeparator();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in wherever the number of digits left is a multiple of three. For
        // "1234567" that is before indexes 1 and 4; the i > 0 test stops "123" from starting with
        // one.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += group;
        out += whole[i];
    }
    out += Culture::DecimalSeparator();
    out += cents;
    return out;
}

std::string DataManager::GetPriceString(PURCHASE_KIND kind) const {
    const ExportIAB* product = exportIABItemDic.get(static_cast<int>(kind));
    // An unknown product gives an empty string rather than a zero price.
    return product ? FormatDollars(product->price) : std::string();
}

int DataManager::GetPricePellor(PURCHASE_KIND kind) const {
    const ExportIAB* product = exportIABItemDic.get(static_cast<int>(kind));
    // Here an unknown product gives 0, the same as a product whose price_pellor is 0.
    return product ? product->price_pellor : 0;
}

std::string DataManager::GetSuperSalePriceString(const ExportIABEvent& data) {
    // The price comes from the event row, not from the product table that GetPriceString reads.
    return FormatDollars(data.price);
}

// ---- Preset deals ----

ExportKlondike* DataManager::GetKlondike_OneInfo(int index) {
    return At(exportKlondikeEasy, index);
}

ExportKlondike* DataManager::GetKlondike_ThreeInfo(int index) {
    return At(exportKlondikeHard, index);
}

const CompleteCardDeckList* DataManager::GetDeck_One() const {
    return PresetDeal(_oneCompleteDeckList, &UserPlayData::newbie_one);
}

const CompleteCardDeckList* DataManager::GetDeck_Three() const {
    return PresetDeal(_threeCompleteDeckList, &UserPlayData::newbie_three);
}

// ---- Missions ----

const std::string& DataManager::GetMissionName(int id) const {
    // The id is a position in the text list, not a field that is searched for.
    const ExportMainMissionTextData* row = At(exportMainMissionText, id);
    return row ? row->Name() : kEmpty;
}

// Hands out the stored group itself, so changes made through the pointer alter the table. Null
// means there is no such category, whereas a category without missions gives an empty vector.
std::vector<ExportMainMission>* DataManager::GetCategoryData(int category) {
    const auto group = exportMainMission.find(category);
    return group == exportMainMission.end() ? nullptr : &group->second;
}

ExportMainMission* DataManager::GetDataToIdInCategory(int category, int id) {
    std::vector<ExportMainMission>* group = GetCategoryData(category);
    // As in GetMissionName, the id is the position within the group.
    return group ? At(*group, id) : nullptr;
}

// ---- Tutorials and help texts ----

const std::string& DataManager::GetTutorialDesc(int category, int id) const {
    const ExportTutorialText* row = InGroup(exportTutorialTextDic, category, id);
    return row ? row->Desc() : kEmpty;
}

ExportTutorial* DataManager::GetTutorialInfo(int category, int id) {
    return InGroup(exportTutorialDic, category, id);
}

int DataManager::GetTutorialCategoryIdCount(int category) const {
    // Counts the entries that GetTutorialInfo indexes, not the texts behind GetTutorialDesc, which
    // are in a separate table.
    return GroupLength(exportTutorialDic, category);
}

int DataManager::MaxTutorialCategory() const {
    // The map is ordered by key, so its last entry holds the greatest category. With categories 1,
    // 2 and 5 the result is 5, not the count 3. The empty check is needed because an empty map has
    // no last entry to read.
    return exportTutorialDic.empty() ? 0 : exportTutorialDic.rbegin()->first;
}

const std::string& DataManager::GetHowtoDesc(int category, int id) const {
    const ExportHowtoText* row = InGroup(exportHowtoTextDic, category, id);
    return row ? row->Desc() : kEmpty;
}

const std::string& DataManager::GetTutorialTitle(int category, int id) const {
    // Reads the how-to texts, as GetHowtoDesc does, not the tutorial tables; pass a how-to
    // category and id.
    const ExportHowtoText* row = InGroup(exportHowtoTextDic, category, id);
    return row ? row->Title() : kEmpty;
}

const std::string& DataManager::GetTutorialTexture1(int category, int id) const {
    // The textures are in exportHowtoDic, apart from the titles and descriptions, so a missing row
    // there leaves those texts available.
    const ExportHowto* row = InGroup(exportHowtoDic, category, id);
    return row ? row->texture1 : kEmpty;
}

const std::string& DataManager::GetTutorialTexture2(int category, int id) const {
    const ExportHowto* row = InGroup(exportHowtoDic, category, id);
    return row ? row->texture2 : kEmpty;
}

int DataManager::GetHowtoCategoryIdCount(int category) const {
    // Counts the exportHowtoDic rows, the ones that carry the textures.
    return GroupLength(exportHowtoDic, category);
}

ExportHowBackupText* DataManager::GetHowBackupTextByID(int id) {
    return First(exportHowBackupTextList, [&](const ExportHowBackupText& r) { return r.id == id; });
}

ExportHowRibbonText* DataManager::GetHowRibbonTextDesc(int gid, int num) {
    // A row is identified by its group and its number within that group, so both must match.
    return First(exportHowRibbonTextList, [&](const ExportHowRibbonText& r) { return r.gid == gid && r.num == num; });
}

ExportHowBackupText* DataManager::GetHowBackupTextDesc(int gid, int num) {
    return First(exportHowBackupTextList, [&](const ExportHowBackupText& r) { return r.gid == gid && r.num == num; });
}

std::vector<ExportHowBackupText*> DataManager::GetHowBackupTextListByGoup(int gid) {
    // The rows are not sorted by num here, unlike the attendance groups, which are ordered by day.
    return All(exportHowBackupTextList, [&](const ExportHowBackupText& r) { return r.gid == gid; });
}

std::vector<ExportHowRibbonText*> DataManager::GetHowRibbonTextListByGoup(int gid) {
    return All(exportHowRibbonTextList, [&](const ExportHowRibbonText& r) { return r.gid == gid; });
}

// ---- Music ----

std::vector<ExportBgmList*> DataManager::GetBgmList() {
    // The list is built anew on each call, but its pointers lead to the stored entries.
    return Values(exportBgmListDic);
}
