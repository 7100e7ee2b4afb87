// DataManager: lookups over the card-deck and table skins, their faces and colours.
#include <array>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/tables/DataPlayer.h"
#include "data/tables/TableSearch.h"
#include "data/tables/TableValues.h"
#include "data/user/UserItemData.h"

namespace {

// The text getters return references, so a missing row needs a string that outlives the call; a
// local empty string would leave the caller with a dangling reference.
const std::string kEmpty;

struct Rgb {
    int r, g, b;
};

// Brings channels from 0–255 to the engine's 0–1 with full opacity: {63, 34, 62} becomes about
// {0.247, 0.133, 0.243}. The float divisor matters, since integer division would turn every
// channel below 255 into 0. Values are not clamped.
engine::Color ToColor(Rgb c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
}

// The seasonal themes' own colours, by TABLE_COLOR and by curtain 1 to 3.
struct ThemeColors {
    int themeId;
    // Indexed by the numeric value of TABLE_COLOR, so the order of the entries must follow the
    // enum. GetTableColor accepts 0 to 5, which matches this size.
    std::array<Rgb, 6> table;
    std::array<Rgb, 3> curtain;
};

// Themes are found here by id only after theme 0 has been handled from the property table. A theme
// without an entry gets white for its table and curtain.
constexpr std::array<ThemeColors, 2> kThemeColors = {{
    {1000,
     {{{63, 34, 62}, {84, 49, 83}, {40, 20, 39}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}}},
     {{{93, 52, 92}, {81, 42, 80}, {73, 38, 72}}}},
    {2000,
     {{{54, 90, 140}, {185, 210, 225}, {41, 67, 104}, {185, 210, 225}, {185, 210, 225}, {185, 210, 225}}},
     {{{57, 101, 151}, {47, 87, 132}, {40, 74, 112}}}},
}};

// Null for a theme that has no colours here, which callers must test. The pointer stays valid for
// the whole run because the array is static.
const ThemeColors* SeasonalColors(int themeId) {
    for (const ThemeColors& colors : kThemeColors)
        if (colors.themeId == themeId) return &colors;
    return nullptr;
}

std::optional<Rgb> PropertyColor(const ExportTableProperty& p, TABLE_COLOR color) {
    switch (color) {
        case TABLE_COLOR::TABLE:
            return Rgb{p.tr, p.tg, p.tb};
        case TABLE_COLOR::DROP:
            return Rgb{p.dr, p.dg, p.db};
        case TABLE_COLOR::BOT:
            return Rgb{p.br, p.bg, p.bb};
        case TABLE_COLOR::ITEM:
            return Rgb{p.ir, p.ig, p.ib};
        case TABLE_COLOR::LOBBYICON:
            return Rgb{p.lr, p.lg, p.lb};
        case TABLE_COLOR::LOBBYLABEL:
            return Rgb{p.llr, p.llg, p.llb};
    }
    // Reached only by a value that matches no case above; the caller turns the empty result into
    // white.
    return std::nullopt;
}

std::optional<Rgb> PropertyCurtain(const ExportTableProperty& p, int index) {
    switch (index) {
        case 1:
            return Rgb{p.cr1, p.cg1, p.cb1};
        case 2:
            return Rgb{p.cr2, p.cg2, p.cb2};
        case 3:
            return Rgb{p.cr3, p.cg3, p.cb3};
        default:
            return std::nullopt;
    }
}

// A limit date that reads and lies before now; a text that does not read is no limit.
bool LimitPassed(const std::string& limitdate) {
    // An empty date means the skin has no limit.
    if (limitdate.empty()) return false;
    const auto limit = ParseTableDateTime(limitdate);
    // The comparison is strict, so a limit equal to the current time has not passed yet.
    return limit && *limit < AppManager::Now();
}

// Without a player record nothing counts as owned, so the deck lists then apply their filters to
// every deck.
bool OwnsDeck(int sid) {
    const UserItemData* item = data_player::Item();
    return item && item->IsCardDeckOwn(sid);
}

bool OwnsTable(int sid) {
    const UserItemData* item = data_player::Item();
    return item && item->IsTableOwnID(sid);
}

}  // namespace

// ---- Card decks ----

ExportCardDeck* DataManager::GetCardDeckData(int id) {
    return exportCardDeckDic.get(id);
}

// Unfiltered, in the dictionary's own order. The pointers refer to the stored rows, so a change
// made through one changes the table, and they must not be used after their row is removed.
std::vector<ExportCardDeck*> DataManager::GetAllCardDeckDataToList() {
    std::vector<ExportCardDeck*> out;
    out.reserve(exportCardDeckDic.size());
    for (auto& [sid, deck] : exportCardDeckDic) out.push_back(&deck);
    return out;
}

// Ownership is tested before the other conditions: an owned deck is listed whatever its cost kind
// and even after its limit date. The filters below apply only to decks the player lacks.
std::vector<ExportCardDeck*> DataManager::GetUserCardDeckList() {
    std::vector<ExportCardDeck*> out;
    for (auto& [sid, deck] : exportCardDeckDic) {
        if (!OwnsDeck(deck.sid)) {
            const CARD_COST_KIND kind = deck.costkind;
            if (kind == CARD_COST_KIND::NONE || kind == CARD_COST_KIND::IAB || kind == CARD_COST_KIND::FREE_HIDE ||
                kind == CARD_COST_KIND::FREE_HIDE_STORECLEAR)
                continue;
            // Among free decks only those with costValue 2 stay out of the list until owned; other
            // values go on to the date check.
            if (kind == CARD_COST_KIND::FREE && deck.costValue == 2) continue;
            if (LimitPassed(deck.limitdate)) continue;
        }
        out.push_back(&deck);
    }
    return out;
}

// More permissive than GetUserCardDeckList for decks not owned: IAB and FREE_HIDE decks pass on to
// the date check, and FREE_HIDE_STORECLEAR decks do so while costValue is below 1000.
std::vector<ExportCardDeck*> DataManager::GetUserLuckCardDeckList() {
    std::vector<ExportCardDeck*> out;
    for (auto& [sid, deck] : exportCardDeckDic) {
        if (!OwnsDeck(deck.sid)) {
            const CARD_COST_KIND kind = deck.costkind;
            if (kind == CARD_COST_KIND::NONE) continue;
            if (kind == CARD_COST_KIND::FREE && deck.costValue == 2) continue;
            // The bound is inclusive: an unowned deck with costValue 999 can still be listed, one
            // with 1000 cannot.
            if (kind == CARD_COST_KIND::FREE_HIDE_STORECLEAR && deck.costValue >= 1000) continue;
            if (LimitPassed(deck.limitdate)) continue;
        }
        out.push_back(&deck);
    }
    return out;
}

// White stands for both a deck without a property row and a colour that is neither RED nor BLACK,
// so a caller cannot tell these from a deck whose numbers are really white.
engine::Color DataManager::GetCardColor(int id, CARD_NUMBER_COLOR color) const {
    const ExportCardDeckProperty* p = exportCardDeckPropertyDic.get(id);
    if (!p) return engine::Color::White();
    switch (color) {
        case CARD_NUMBER_COLOR::RED:
            return ToColor({p->rr, p->rg, p->rb});
        case CARD_NUMBER_COLOR::BLACK:
            return ToColor({p->br, p->bg, p->bb});
    }
    return engine::Color::White();
}

const std::string& DataManager::GetCardName(int id) const {
    const ExportCardDeckText* text = exportCardDeckTextyDic.get(id);
    return text ? text->Name() : kEmpty;
}

const std::string& DataManager::GetCardNameEn(int id) const {
    const ExportCardDeckText* text = exportCardDeckTextyDic.get(id);
    return text ? text->NameEn() : kEmpty;
}

const std::string& DataManager::GetCardDesc(int id) const {
    const ExportCardDeckText* text = exportCardDeckTextyDic.get(id);
    return text ? text->Desc() : kEmpty;
}

// The position is two-dimensional, so z is fixed at 0; a deck without a property row gets a
// default-built vector.
engine::Vector3 DataManager::GetCardNumberPos(int id) const {
    const ExportCardDeckProperty* p = exportCardDeckPropertyDic.get(id);
    return p ? engine::Vector3(p->px, p->py, 0) : engine::Vector3();
}

Dimension DataManager::GetCardNumDimension(int id) const {
    const ExportCardDeckProperty* p = exportCardDeckPropertyDic.get(id);
    return p ? Dimension(p->x, p->y) : Dimension();
}

// Any non-zero jqk counts here, as any non-zero front does in IsDoubleFront, whereas IsTwoNumber
// and IsAcard demand exactly 2 and 1. All four answer false without a property row.
bool DataManager::IsNoJQK(int id) const {
    const ExportCardDeckProperty* p = exportCardDeckPropertyDic.get(id);
    return p && p->jqk != 0;
}

bool DataManager::IsDoubleFront(int id) const {
    const ExportCardDeckProperty* p = exportCardDeckPropertyDic.get(id);
    return p && p->front != 0;
}

bool DataManager::IsTwoNumber(int id) const {
    const ExportCardDeckProperty* p = exportCardDeckPropertyDic.get(id);
    return p && p->number == 2;
}

bool DataManager::IsAcard(int id) const {
    const ExportCardDeckProperty* p = exportCardDeckPropertyDic.get(id);
    return p && p->acard == 1;
}

// The fallback is 2, not 0, so a deck without a property row still yields a different index from a
// row whose nindex is 0.
int DataManager::CardNumberIndex(int id) const {
    const ExportCardDeckProperty* p = exportCardDeckPropertyDic.get(id);
    return p ? p->nindex : 2;
}

float DataManager::GetTenXPos(int id) const {
    const ExportCardDeckProperty* p = exportCardDeckPropertyDic.get(id);
    return p ? p->tenposx : 0.f;
}

ExportCardReward* DataManager::GetCardRewardById(int id) {
    return table_search::First(exportCardRewardList, [&](const ExportCardReward& r) { return r.id == id; });
}

// Several reward rows may share a sid, hence a list; GetCardRewardById matches the row's own id
// instead.
std::vector<ExportCardReward*> DataManager::GetCardRewardBySid(int sid) {
    return table_search::All(exportCardRewardList, [&](const ExportCardReward& r) { return r.sid == sid; });
}

// ---- Table skins ----

ExportTable* DataManager::GetTableData(int id) {
    return exporTableDic.get(id);
}

std::vector<ExportTable*> DataManager::GetAllTableDataToList() {
    std::vector<ExportTable*> out;
    out.reserve(exporTableDic.size());
    for (auto& [sid, table] : exporTableDic) out.push_back(&table);
    return out;
}

// Unlike the deck lists, ownership matters only for IAB tables here. NONE tables and those past
// their limit date are left out even when the player owns them.
std::vector<ExportTable*> DataManager::GetUserTableList() {
    std::vector<ExportTable*> out;
    for (auto& [sid, table] : exporTableDic) {
        if (table.costkind == CARD_COST_KIND::NONE) continue;
        if (table.costkind == CARD_COST_KIND::IAB && !OwnsTable(table.sid)) continue;
        if (LimitPassed(table.limitdate)) continue;
        out.push_back(&table);
    }
    return out;
}

// Theme 0 takes the colour from the property row of `kind`; under any other theme `kind` is
// ignored and every table shares the theme's palette.
engine::Color DataManager::GetTableColor(TABLE_KIND kind, TABLE_COLOR color) const {
    const int index = static_cast<int>(color);
    // Checked before the theme is known because the seasonal branch uses the value directly as an
    // array index.
    if (index < 0 || index > 5) return engine::Color::White();
    const int theme = data_player::ThemeID();
    if (theme == 0) {
        const ExportTableProperty* p = exportTablePropertyDic.get(static_cast<int>(kind));
        const auto rgb = p ? PropertyColor(*p, color) : std::nullopt;
        return rgb ? ToColor(*rgb) : engine::Color::White();
    }
    if (const ThemeColors* seasonal = SeasonalColors(theme))
        return ToColor(seasonal->table[static_cast<std::size_t>(index)]);
    return engine::Color::White();
}

// Follows the same theme split as GetTableColor, but curtains are numbered 1 to 3 and a missing
// row borrows the BASIC one instead of going straight to white.
engine::Color DataManager::GetCurtainColor(TABLE_KIND kind, int index) const {
    if (index < 1 || index > 3) return engine::Color::White();
    const int theme = data_player::ThemeID();
    if (theme == 0) {
        const ExportTableProperty* p = exportTablePropertyDic.get(static_cast<int>(kind));
        // The fallback applies only when the whole row is missing; a row that exists is used as it
        // is, even if its curtain values are all 0.
        if (!p) p = exportTablePropertyDic.get(static_cast<int>(TABLE_KIND::BASIC));
        // A table without the basic skin's row either has no curtain to copy.
        const auto rgb = p ? PropertyCurtain(*p, index) : std::nullopt;
        return rgb ? ToColor(*rgb) : engine::Color::White();
    }
    // Curtain numbers start at 1 and the array at 0, so curtain 3 reads element 2; the range check
    // at the top keeps the subtraction within bounds.
    if (const ThemeColors* seasonal = SeasonalColors(theme))
        return ToColor(seasonal->curtain[static_cast<std::size_t>(index - 1)]);
    return engine::Color::White();
}

const std::string& DataManager::GetTableName(int id) const {
    const ExportTableText* text = exportTableTextyDic.get(id);
    return text ? text->Name() : kEmpty;
}

const std::string& DataManager::GetTableNameEn(int id) const {
    const ExportTableText* text = exportTableTextyDic.get(id);
    return text ? text->NameEn() : kEmpty;
}
