// DataManager: lookups over the restaurant tables.
#include <algorithm>
#include <initializer_list>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/TableSearch.h"
#include "engine/system/Random.h"

namespace {

using table_search::All;
using table_search::First;

// A linear scan of the listed kinds, so an empty list matches nothing. The guest filters below
// spell out their accepted kinds through it, which leaves any kind that is not listed excluded.
bool KindIn(GuestKind kind, std::initializer_list<GuestKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

// ---- Themes ----

ExportCookTheme* DataManager::GetCookThemeById(int theme_id) {
    return First(exportCookThemeList, [&](const ExportCookTheme& t) { return t.theme_id == theme_id; });
}

ExportCookTheme* DataManager::GetCookThemeCurrentEvent() {
    // The clock is read once, before the scan, so that all rows are judged against the same
    // instant.
    const engine::Ticks now = AppManager::Now();
    return First(exportCookThemeList, [&](const ExportCookTheme& t) {
        // Both ends of the period are inclusive: with sdate 100 and edate 200, the theme matches
        // at 100 and at 200 but not at 201.
        return t.type == ThemeType::Event && t.sdate.ticks <= now && now <= t.edate.ticks;
    });
}

// ---- Stores and ribbons ----

std::vector<ExportCookStore*> DataManager::GetCookStoreListByTheme(int theme_id) {
    // The pointers lead to the table's own rows, not to copies, so they hold only while those rows
    // stay in place.
    return All(exportCookStoreList, [&](const ExportCookStore& s) { return s.theme == theme_id; });
}

ExportCookStore* DataManager::GetCookStoreById(int sid) {
    return First(exportCookStoreList, [&](const ExportCookStore& s) { return s.sid == sid; });
}

ExportCookStore* DataManager::GetCookStoreByUnlockId(int unlock_id) {
    return First(exportCookStoreList, [&](const ExportCookStore& s) { return s.unlock_id == unlock_id; });
}

// Returns the position in the table, which need not equal the sid. If a sid occurs twice, the
// earlier position wins.
int DataManager::GetCookStoreIndexById(int sid) const {
    for (std::size_t i = 0; i < exportCookStoreList.size(); ++i)
        if (exportCookStoreList[i].sid == sid) return static_cast<int>(i);
    // A caller must test for -1 before using the result as an index.
    return -1;
}

// Highest sid among unlocked stores of theme 0 that have a menu, or 0 when there are none. With
// unlocked stores 1, 2 and 3 in theme 0 and store 20 in theme 5, the answer is 3.
int DataManager::GetCookStoreUnlockMaxID() {
    int best = 0;
    bool found = false;
    // IsUnlock comes first in the loop's test and the loop has no early exit, so the call reaches
    // each store. Testing the menu or the theme before it would skip some of them.
    for (ExportCookStore& store : exportCookStoreList) {
        // Every store's unlock is settled (and cached), not only the candidates.
        if (!store.IsUnlock() || store.menuDataList.empty()) continue;
        // The answer measures the player's progress up the base tower (daily-mission level, reward coins, ad
        // pacing): a seasonal restaurant, open from its first day, must not count as the top floor.
        if (store.theme != 0) continue;
        // The found flag lets the first candidate replace the starting 0 whatever its sid is.
        // After that the larger sid wins, so the table order does not matter.
        if (!found || store.sid > best) best = store.sid;
        found = true;
    }
    return best;
}

// Unlike GetCookStoreUnlockMaxID this does not look at the theme, so an unlocked event store can
// be the answer.
ExportCookStore* DataManager::CurrentCookStore() {
    // Walks from the last row backwards and stops at the first match. The result therefore depends
    // on the table order, not on the highest sid, and rows before the match are not asked
    // IsUnlock.
    for (auto it = exportCookStoreList.rbegin(); it != exportCookStoreList.rend(); ++it) {
        if (it->IsUnlock() && !it->menuDataList.empty()) return &*it;
    }
    return nullptr;
}

ExportCookRibbon* DataManager::GetCookRibbonById(int id) {
    return First(exportCookRibbonList, [&](const ExportCookRibbon& r) { return r.id == id; });
}

// A store's own ribbons replace the shared ones under sid 0; the two sets are not mixed. A store
// with two rows of its own gets just those two, and a store with none gets the sid 0 rows.
std::vector<ExportCookRibbon*> DataManager::GetCookRibbonByStore(int sid) {
    std::vector<ExportCookRibbon*> own =
        All(exportCookRibbonList, [&](const ExportCookRibbon& r) { return r.sid == sid; });
    if (!own.empty()) return own;
    return All(exportCookRibbonList, [](const ExportCookRibbon& r) { return r.sid == 0; });
}

// Searches the set that GetCookRibbonByStore chose. If a store has its own ribbons but none at
// this level, the result is null, even when a sid 0 ribbon has that level.
ExportCookRibbon* DataManager::GetCookRibbonByStoreNo(int sid, int level) {
    for (ExportCookRibbon* ribbon : GetCookRibbonByStore(sid))
        if (ribbon->level == level) return ribbon;
    return nullptr;
}

// ---- Menus ----

std::vector<ExportCookMenu*> DataManager::GetCookMenuListByMatchGame() {
    // The bound is exclusive: menus of store 15 are in, those of store 16 are out.
    return All(exportCookMenuList, [](const ExportCookMenu& m) { return m.sid < 16; });
}

ExportCookMenu* DataManager::GetCookMenuById(int mid) {
    return First(exportCookMenuList, [&](const ExportCookMenu& m) { return m.mid == mid; });
}

ExportCookMenu* DataManager::GetCookMenuByUnlockId(int mid) {
    // The argument is compared with unlock_id, despite its name; use GetCookMenuById to search by
    // mid.
    return First(exportCookMenuList, [&](const ExportCookMenu& m) { return m.unlock_id == mid; });
}

std::vector<ExportCookMenu*> DataManager::GetCookStoreMenuList(int sid) {
    return All(exportCookMenuList, [&](const ExportCookMenu& m) { return m.sid == sid; });
}

void DataManager::SetCookMenuSale(int percent) {
    // Out-of-range input is pulled to the nearest end: 150 is stored as 100 and -5 as 0.
    CookMenuSalePercent = std::clamp(percent, 0, 100);
}

// ---- Guests and talk lines ----

std::vector<ExportCookGuest*> DataManager::GetCookGuesBooktList() {
    // IsCollected is not asked here, so guests the user has yet to collect are listed too.
    return All(exportCookGuestList, [](const ExportCookGuest& g) { return g.collect != GUEST_COLLECT::None; });
}

std::vector<ExportCookGuest*> DataManager::GetUserCookGuestList() {
    return All(exportCookGuestList, [](const ExportCookGuest& g) {
        // The kind is tested first, so IsCollected runs just for guests of these three kinds.
        // Clerks are left out here and let in by GetLuckyCookGuestList.
        return KindIn(g.kind, {GuestKind::Normal, GuestKind::Event, GuestKind::Special}) && g.IsCollected();
    });
}

std::vector<ExportCookGuest*> DataManager::GetLuckyCookGuestList() {
    return All(exportCookGuestList, [](const ExportCookGuest& g) {
        return KindIn(g.kind, {GuestKind::Normal, GuestKind::Clerk, GuestKind::Event, GuestKind::Special}) &&
               g.IsCollected();
    });
}

std::vector<ExportCookGuest*> DataManager::GetCookGuestThemeList(int theme_id) {
    return All(exportCookGuestList, [&](const ExportCookGuest& g) {
        // Filters by theme and kind alone, whether or not the guest is collected.
        return g.theme == theme_id && KindIn(g.kind, {GuestKind::Normal, GuestKind::Event, GuestKind::Special});
    });
}

std::vector<ExportCookGuest*> DataManager::GetCookGuestKindList(GuestKind kind) {
    return All(exportCookGuestList, [&](const ExportCookGuest& g) { return g.kind == kind; });
}

std::vector<ExportCookGuest*> DataManager::GetUserCookGuestSpecialList() {
    return All(exportCookGuestList, [](const ExportCookGuest& g) {
        // The same test as GetUserCookGuestList without Normal. Together with
        // GetUserCookGuestNormalList it splits that list into two parts that do not overlap.
        return KindIn(g.kind, {GuestKind::Event, GuestKind::Special}) && g.IsCollected();
    });
}

std::vector<ExportCookGuest*> DataManager::GetUserCookGuestNormalList() {
    return All(exportCookGuestList,
               [](const ExportCookGuest& g) { return g.kind == GuestKind::Normal && g.IsCollected(); });
}

ExportCookGuest* DataManager::GetCookGuestByID(int id) {
    return First(exportCookGuestList, [&](const ExportCookGuest& g) { return g.id == id; });
}

ExportCookGuestTalk* DataManager::GetCookGuestTalkByID(int id) {
    return First(exportCookGuestTalkList, [&](const ExportCookGuestTalk& t) { return t.id == id; });
}

ExportCookGuestTalk* DataManager::GetCookGuestTalkByRandom(int theme_id) {
    const std::vector<ExportCookGuestTalk*> lines = All(exportCookGuestTalkList, [&](const ExportCookGuestTalk& t) {
        // Touch lines are kept out of the random pick; GetCookGuestTalkListByState can still fetch
        // them.
        return t.theme == theme_id && t.state != TalkState::Touch;
    });
    // A theme without such lines (a table that lacks them) has nothing to say rather than reading past the list.
    if (lines.empty()) return nullptr;
    // The line count is passed as the upper end, so the indexing relies on that end being
    // excluded: with 3 lines the index must be 0, 1 or 2.
    return lines[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
}

std::vector<ExportCookGuestTalk*> DataManager::GetCookGuestTalkListByState(int theme_id, TalkState state) {
    return All(exportCookGuestTalkList,
               [&](const ExportCookGuestTalk& t) { return t.theme == theme_id && t.state == state; });
}

// ---- Restaurant rewards ----

std::optional<std::vector<ExportCookReward*>> DataManager::GetCookRewardByGroup(ExportCookReward::Category cate,
                                                                                int tid) {
    // No value means the reward table itself is empty. That differs from an empty vector, which
    // means the table has rows but none fit, so callers need to check both.
    if (exportCookRewardList.empty()) return std::nullopt;
    std::vector<ExportCookReward*> rows =
        All(exportCookRewardList, [&](const ExportCookReward& r) { return r.cate == cate && r.tid == tid; });
    if (!rows.empty()) return rows;
    // Rows with tid 0 serve as the category's shared rewards and are used when the given tid has
    // no rows of its own. This result may be empty as well.
    return All(exportCookRewardList, [&](const ExportCookReward& r) { return r.cate == cate && r.tid == 0; });
}
