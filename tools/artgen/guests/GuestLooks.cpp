// Who each guest is on screen: species, colours, hat and the one thing it carries, chosen from its description so
// that a player can tell the guests apart at a glance on a busy floor.
#include <cstdio>
#include <map>

#include "TableRows.h"
#include "guests/GuestArt.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// Roster entries and the fallback look fill this struct by position, so the field order is part of
// the data. Moving a field shifts every value behind it, and neighbouring colours share one type,
// so the compiler would not notice a swap among them. Values left off the end of an entry become
// zero without an error.
struct L {
    Species sp;
    // Colours are plain integers here and pass through Hex only in Make. The roster leaves skin2
    // at 0 for every HUMAN and sets it for every other species. The hair colour is independent of
    // hairStyle: guest_max, guest_hazel and guest_gruff have Hair::NONE and still carry one.
    uint32_t skin, skin2, hair;
    Hair hairStyle;
    Hat hat;
    // Stays 0 wherever the hat is NONE, in the roster and in the generated look alike.
    uint32_t hatColor;
    Outfit outfit;
    // The roster's DRESS entries leave bottom at 0. BARE does not imply an empty top:
    // guest_tortuga is BARE and still sets one.
    uint32_t top, bottom, accent;
    // A set of flags joined with |, so one figure can hold several, as guest_bravik does with
    // kMustache | kBowTie | kClipboard. 0 means no extras.
    unsigned extras;
};

// Both ways to a look, the roster and the generated one, end here, so colours are converted in one
// place.
GuestLook Make(const L& l) {
    // The result is filled by position too, so this list has to follow the field order of
    // GuestLook. Every colour goes through Hex, including those left at 0.
    return {l.sp,     Hex(l.skin), Hex(l.skin2),  Hex(l.hair),   l.hairStyle, l.hat, Hex(l.hatColor),
            l.outfit, Hex(l.top),  Hex(l.bottom), Hex(l.accent), l.extras};
}

using S = Species;
using H = Hair;
using T = Hat;
using O = Outfit;

// Built on the first call and kept until the program ends, so callers may hold references and
// iterators into it. The map sorts by key, which makes the order of the entries below irrelevant
// to lookups and to the ids LoadGuestRows hands out. A key written twice gives no error; one of
// the two entries is silently dropped.
const std::map<std::string, L>& Roster() {
    static const std::map<std::string, L> roster = {
        // Townsfolk of the base tower.
        {"guest_barnaby",
         {S::BEAR, 0xB07A4A, 0xEAD0A8, 0, H::NONE, T::NONE, 0, O::SHIRT, 0xF2B33D, 0x5B6E9A, 0xF2B33D, 0}},
        {"guest_pip", {S::SPARROW, 0xB07A4E, 0xF3E2C6, 0, H::NONE, T::NONE, 0, O::BARE, 0, 0, 0x6CC3E8, kScarf}},
        {"guest_rosa",
         {S::HUMAN, 0xF6D2B4, 0, 0xD6D6DE, H::BUN, T::NONE, 0, O::DRESS, 0xB05A8A, 0, 0x7A4A2A, kGlasses | kBag}},
        {"guest_toby",
         {S::HUMAN, 0xE2AE86, 0, 0x5A3A22, H::SHORT, T::CAP, 0x2F5FA8, O::SHIRT, 0x5C8FD6, 0x2E3E66, 0x9A6A3A, kBag}},
        {"guest_luna", {S::CAT, 0x9AA0B0, 0xF2F2F6, 0, H::NONE, T::BOW, 0xF27AA8, O::SHIRT, 0xC8A4E4, 0x6A5A8A, 0, 0}},
        {"guest_finn",
         {S::HUMAN, 0xF0C29E, 0, 0xEEEEEE, H::SHORT, T::CAPTAIN, 0x26324F, O::COAT, 0x2B3A5E, 0x3A3F55, 0xF2C14E,
          kBeard}},
        {"guest_daisy",
         {S::HUMAN, 0xC98E66, 0, 0x3A2418, H::PIGTAILS, T::STRAW, 0xE9C77A, O::OVERALLS, 0xF6E27A, 0x5FA05A, 0x6BBE5A,
          kBasket}},
        {"guest_hoot",
         {S::OWL, 0x9A7450, 0xEAD8B8, 0, H::NONE, T::MORTAR, 0x2A2A34, O::SUIT, 0x6E5A44, 0x4A3E32, 0xC0392B,
          kGlasses | kBook}},
        {"guest_max",
         {S::DOG, 0xE0B070, 0xFFF0DA, 0x9A6A3A, H::NONE, T::NONE, 0, O::SHIRT, 0x4A90D9, 0x3A4A6A, 0xE2483D, kScarf}},
        {"guest_mia",
         {S::HUMAN, 0xFBD8BC, 0, 0xC9502E, H::BOB, T::BERET, 0xD8303A, O::SHIRT, 0xF4F0E6, 0x2E3E66, 0x4A90D9, kBrush}},
        {"guest_ollie",
         {S::OTTER, 0x8A5A3A, 0xDCC09C, 0, H::NONE, T::NONE, 0, O::SHIRT, 0x4DB8A8, 0x3A5A6A, 0x9AA0A8, 0}},
        {"guest_goodwin",
         {S::HUMAN, 0xF0C29E, 0, 0x8A8A92, H::SHORT, T::TOPHAT, 0x2A2A34, O::SUIT, 0x3A4A7A, 0x2A2A34, 0xD8303A,
          kMustache | kBowTie}},
        {"guest_hazel", {S::HEDGEHOG, 0xC8A07A, 0xF3DDC0, 0x7A5438, H::NONE, T::NONE, 0, O::DRESS, 0xF2A0B8, 0, 0, 0}},
        {"guest_leo",
         {S::HUMAN, 0x9A6444, 0, 0x1E1E24, H::SHORT, T::HELMET, 0x4DB85A, O::SHIRT, 0xF5A623, 0x2A2A34, 0, 0}},
        {"guest_ruby",
         {S::FOX, 0xE8782E, 0xFFF4E8, 0, H::NONE, T::NONE, 0, O::SHIRT, 0x3E9A7A, 0x4A3A5A, 0xFFD24A, kScarf}},
        {"guest_percy", {S::PENGUIN, 0x2E3440, 0xF4F6F8, 0, H::NONE, T::NONE, 0, O::BARE, 0, 0, 0xE2483D, kBowTie}},
        {"guest_bella", {S::HUMAN, 0xEDBB94, 0, 0x3A2418, H::BUN, T::TIARA, 0xFFD24A, O::TUTU, 0xF7A8C8, 0, 0, 0}},
        {"guest_gruff",
         {S::GOAT, 0xE6E0D2, 0xF8F4EC, 0xCFC6B4, H::NONE, T::NONE, 0, O::COAT, 0x6E7A4A, 0x4A4A3A, 0x8A6A4A, kBeard}},
        {"guest_poppy", {S::BUNNY, 0xF4EEF0, 0xFFD0DC, 0, H::NONE, T::FLOWER, 0xFFD24A, O::DRESS, 0x9AD0F0, 0, 0, 0}},
        {"guest_walt",
         {S::WALRUS, 0x9A7A64, 0xC8A890, 0, H::NONE, T::BEANIE, 0xE2483D, O::COAT, 0x3A6EA0, 0x2E3E56, 0xF4F4F4,
          kScarf}},
        {"guest_ivy",
         {S::HUMAN, 0xF6CFA8, 0, 0x6E3E22, H::LONG, T::NONE, 0, O::DRESS, 0x4A7A5A, 0, 0xB0483A, kGlasses | kBook}},
        // Special guests.
        {"guest_goose", {S::GOOSE, 0xF6CF52, 0xF0962E, 0, H::NONE, T::CROWN, 0xFFB020, O::BARE, 0, 0, 0, kStars}},
        {"guest_nell",
         {S::OWL, 0x5A5A8E, 0xCCCCEA, 0, H::NONE, T::NIGHTCAP, 0x7A7AC8, O::BARE, 0, 0, 0xFFD24A, kStars}},
        {"guest_mole",
         {S::MOLE, 0x5A4A44, 0xF2A0A8, 0, H::NONE, T::BANDANA, 0xFFFFFF, O::SHIRT, 0xE2483D, 0x2E3E66, 0xFFFFFF, 0}},
        {"guest_trixie", {S::RACCOON, 0x8A8A94, 0xECECEC, 0, H::NONE, T::NONE, 0, O::SHIRT, 0x7A4AB0, 0x2A2A34, 0, 0}},
        {"guest_kiwi", {S::KIWI, 0x8A6A44, 0xE8D8B0, 0, H::NONE, T::NONE, 0, O::BARE, 0, 0, 0x5AB4E8, kScarf | kStars}},
        {"guest_tortuga",
         {S::TURTLE, 0x8AC46A, 0xF0E8B0, 0, H::NONE, T::NONE, 0, O::BARE, 0x7A5A32, 0, 0xFFFFFF, kBasket}},
        {"guest_baker",
         {S::HUMAN, 0xEDBB94, 0, 0x2A2A34, H::SHORT, T::CHEF, 0xFFFFFF, O::APRON, 0x2A2E4A, 0x1E2233, 0xF4F0E6,
          kMustache | kStars}},
        {"guest_shadow", {S::CAT, 0x2E2E38, 0x4A4A58, 0, H::NONE, T::NONE, 0, O::BARE, 0, 0, 0xB04AE0, kBowTie}},
        {"guest_henri",
         {S::HUMAN, 0xF6D2B4, 0, 0x6E6E74, H::SHORT, T::CHEF, 0xFFFFFF, O::COAT, 0xF8F8F8, 0x2A2A34, 0xE2483D,
          kMustache | kScarf}},
        {"guest_rabbit", {S::BUNNY, 0xF8F0E6, 0xFFD0DC, 0, H::NONE, T::BOW, 0xE2483D, O::DRESS, 0xF6D04A, 0, 0, 0}},
        {"guest_fifi", {S::FLAMINGO, 0xF79AB8, 0x2A2A34, 0, H::NONE, T::FLOWER, 0xFFF4A0, O::BARE, 0, 0, 0, 0}},
        {"guest_velvet", {S::HUMAN, 0xFBD8BC, 0, 0x2A1E18, H::LONG, T::NONE, 0, O::DRESS, 0x9A1E3A, 0, 0xFFD24A, kBag}},
        {"guest_star",
         {S::HUMAN, 0xC98E66, 0, 0xF2C14E, H::PIGTAILS, T::NONE, 0, O::SHIRT, 0xFFD24A, 0x3B5BA8, 0xFFD24A, kStars}},
        {"guest_duchess",
         {S::HUMAN, 0xF6D2B4, 0, 0xE8E0D0, H::BUN, T::CROWN, 0xFFC83A, O::DRESS, 0x7A4AB0, 0, 0xD8303A, kCape}},
        {"guest_panda", {S::PANDA, 0xF6F6F6, 0x2A2A32, 0, H::NONE, T::NONE, 0, O::BARE, 0, 0, 0x6BBE5A, 0}},
        // The Halloween tower.
        {"guest_pumpkin",
         {S::PUMPKIN, 0xF58A1F, 0x4E8A3A, 0, H::NONE, T::NONE, 0, O::SHIRT, 0x5A3A7A, 0x2A2A34, 0x6BBE5A, 0}},
        {"guest_wendy",
         {S::HUMAN, 0xFBD8BC, 0, 0xC9502E, H::LONG, T::WITCH, 0x3A2A5A, O::DRESS, 0x4A3270, 0, 0xF58A1F, 0}},
        {"guest_boo", {S::GHOST, 0xF4F6FB, 0xDDE2F0, 0, H::NONE, T::NONE, 0, O::BARE, 0, 0, 0, 0}},
        {"guest_nibbles",
         {S::BAT, 0x5A4A6E, 0xC8B8E0, 0, H::NONE, T::NONE, 0, O::SUIT, 0x2A2A34, 0x2A2A34, 0xC0283A, kCape | kBowTie}},
        {"guest_mo", {S::HUMAN, 0xEFE6D2, 0, 0, H::NONE, T::NONE, 0, O::WRAPS, 0xEFE6D2, 0xEFE6D2, 0, 0}},
        {"guest_scarecrow",
         {S::HUMAN, 0xF6D2B4, 0, 0xE9C77A, H::SPIKY, T::STRAW, 0xC9A05A, O::OVERALLS, 0xD86A3A, 0x4A6AA0, 0xE9C77A,
          kPatches}},
        // The Christmas tower.
        {"guest_snowy",
         {S::SNOWMAN, 0xFAFCFF, 0xF58A1F, 0, H::NONE, T::TOPHAT, 0x2A2A34, O::BARE, 0, 0, 0xE2483D, kScarf}},
        {"guest_jingle",
         {S::HUMAN, 0xFBD8BC, 0, 0xC97A3A, H::SHORT, T::ELF, 0x3A9A4A, O::SHIRT, 0x3A9A4A, 0xD8303A, 0xFFD24A, 0}},
        {"guest_pinecone", {S::REINDEER, 0xA8744A, 0xE8C9A0, 0, H::NONE, T::NONE, 0, O::BARE, 0, 0, 0xD8303A, kScarf}},
        {"guest_nutcracker",
         {S::HUMAN, 0xF6D2B4, 0, 0xF4F4F4, H::SHORT, T::SHAKO, 0x2A2A34, O::SUIT, 0xD8303A, 0x2A3A7A, 0xFFD24A,
          kBeard}},
        {"guest_frost",
         {S::HUMAN, 0xF6D2B4, 0, 0xECECF4, H::BUN, T::NONE, 0, O::DRESS, 0x5A8AC8, 0, 0xE2483D, kScarf | kGlasses}},
        {"guest_caroler",
         {S::HUMAN, 0xC98E66, 0, 0x2A1E18, H::CURLY, T::BEANIE, 0xD8303A, O::COAT, 0x2E7A4A, 0x2A2A34, 0xF4F4F4,
          kScarf | kBook}},
        // The storybook figures of the win screen: the looking-glass pair and the travellers of the emerald road.
        {"story_alice",
         {S::HUMAN, 0xFBD8BC, 0, 0xF4D36B, H::LONG, T::BOW, 0x2A2A34, O::DRESS, 0x6FB6F0, 0, 0xFFFFFF, 0}},
        {"story_rabbit",
         {S::BUNNY, 0xF8F6F2, 0xFFD0DC, 0, H::NONE, T::NONE, 0, O::COAT, 0xD9413B, 0xEDEDED, 0xFFD24A, kBowTie}},
        {"story_road_girl",
         {S::HUMAN, 0xF6D2B4, 0, 0x6B3E22, H::PIGTAILS, T::BOW, 0x4F8FD8, O::DRESS, 0x4F8FD8, 0, 0xC9A05A, kBasket}},
        {"story_road_straw",
         {S::HUMAN, 0xF2DE9A, 0, 0xE9C77A, H::SPIKY, T::STRAW, 0xC9A05A, O::OVERALLS, 0x6F8F3A, 0x5A6FA0, 0xE9C77A,
          kPatches}},
        {"story_road_tin",
         {S::HUMAN, 0xC9D1D9, 0, 0, H::NONE, T::FUNNEL, 0xA9B3BD, O::SUIT, 0xA9B3BD, 0x8A949E, 0xE2483D, 0}},
        {"story_road_lion", {S::CAT, 0xF2B84B, 0xF8E0A0, 0xC9782A, H::CURLY, T::NONE, 0, O::BARE, 0, 0, 0, 0}},
        // The tower's crew: the restaurant manager and the rooftop workers.
        {"guest_bravik",
         {S::HUMAN, 0xEDBB94, 0, 0x3A2418, H::SHORT, T::NONE, 0, O::SUIT, 0x2A2E4A, 0x2A2A34, 0xE2483D,
          kMustache | kBowTie | kClipboard}},
        {"worker_01",
         {S::HUMAN, 0xE2AE86, 0, 0x5A3A22, H::SHORT, T::HARDHAT, 0xFFC83A, O::OVERALLS, 0xF4F0E6, 0x3B7FD0, 0xA0A8B0,
          kTools}},
        {"worker_02",
         {S::HUMAN, 0x9A6444, 0, 0x1E1E24, H::SHORT, T::HARDHAT, 0xF58A1F, O::OVERALLS, 0xF6E27A, 0x4DA85A, 0x5AB4E8,
          kRoller}},
        {"worker_03",
         {S::HUMAN, 0xF6D2B4, 0, 0xC97A3A, H::BOB, T::HARDHAT, 0xF4F4F4, O::OVERALLS, 0x6CC3E8, 0xE2483D, 0x8A6A4A,
          kClipboard}},
    };
    return roster;
}

// 32-bit FNV-1a. The multiplication is meant to wrap, which is well defined for unsigned values.
// Changing either constant or the order of the two operations would recolour every guest that is
// not in the roster.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    // The cast to uint8_t gives bytes above 127 the same value whether char is signed or not, so a
    // name hashes alike on every platform.
    for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

}  // namespace

// Finds a look for any string: an exact, case-sensitive match in the roster wins, and everything
// else, even an empty name, gets a generated human.
GuestLook LookOfGuest(const std::string& res) {
    auto it = Roster().find(res);
    // Comparing with end() from a second call works because Roster() returns the same map each
    // time.
    if (it != Roster().end()) return Make(it->second);
    // Someone new: a townsperson whose colours come from the name, so the same row always looks the same.
    const uint32_t h = Hash(res);
    // The sizes of these four arrays are repeated as the moduli below: 5 skins, 6 hairs, 7 tops, 5
    // styles. A colour added without raising its modulus is never picked, and one removed without
    // lowering it lets the index run past the end. Resizing or reordering an array also changes
    // the looks of existing generated guests.
    const uint32_t skins[] = {0xFBD8BC, 0xEDBB94, 0xC98E66, 0x9A6444, 0xF6CFA8};
    const uint32_t hairs[] = {0x3A2418, 0x6E3E22, 0x1E1E24, 0xC97A3A, 0xE8C07A, 0xB0483A};
    const uint32_t tops[] = {0xE2483D, 0x4A90D9, 0x4DB85A, 0xF5A623, 0x8E63D8, 0x3EB8B0, 0xF27AA8};
    const Hair styles[] = {H::SHORT, H::LONG, H::BOB, H::CURLY, H::BUN};
    // Each pick shifts the hash by a different amount so that the choices vary separately. For the
    // name "a" the hash is 0xE40C292C, which gives skin 0, hair 3, style 4 (BUN), an even bit 9
    // and so a DRESS, top 3 and accent 1. Top and accent draw from the same array and can
    // coincide.
    L l{S::HUMAN,
        skins[h % 5],
        0,
        hairs[(h >> 3) % 6],
        styles[(h >> 6) % 5],
        T::NONE,
        0,
        (h >> 9) % 2 ? O::SHIRT : O::DRESS,
        tops[(h >> 10) % 7],
        0x3A4A6A,
        tops[(h >> 13) % 7],
        0};
    return Make(l);
}

// Returns the table's usable rows or, if there are none, rows made from the roster; the two are
// never mixed. An empty path goes straight to the roster.
std::vector<GuestRow> LoadGuestRows(const fs::path& tables) {
    std::vector<GuestRow> rows;
    if (!tables.empty()) {
        auto names = ReadEnglishTexts(tables);
        for (const auto& r : ReadTableRows(tables / "ExportCookGuest.json")) {
            // Entries that are not objects are passed over silently, before any field is read.
            if (!r.is_object()) continue;
            // Filled by position: id, kind, theme, collect, res and the English name looked up
            // through name_id.
            GuestRow row{RowInt(r, "id", 0),      RowInt(r, "kind", 0), RowInt(r, "theme", 0),
                         RowInt(r, "collect", 0), RowText(r, "res"),    names[RowText(r, "name_id")]};
            // A rejected res costs only its own row; the message names the id and loading goes on.
            if (!SafeName(row.res)) {
                std::fprintf(stderr, "artgen: guest %d skipped: bad res\n", row.id);
                continue;
            }
            // The move comes last because row.res and row.id are still needed by the check above.
            rows.push_back(std::move(row));
        }
    }
    // One usable row is enough to leave the roster out. A table that was read but had every row
    // skipped falls through as well.
    if (!rows.empty()) return rows;
    // The roster we ship, when the table cannot be read: every figure the roster knows except the crew.
    int id = 1;
    // Ids count up in key order: guest_baker is 1, guest_barnaby 2, guest_bella 3. A new roster
    // entry therefore renumbers all those sorted after it.
    for (const auto& [res, look] : Roster()) {
        // rfind with position 0 can match only at the start, so this is a prefix test. Only the
        // worker_ entries are left out; guest_bravik and the story_ figures stay in.
        if (res.rfind("worker_", 0) == 0) continue;
        // Same field order as above: theme 0, collect 1, and kind 6 for guest_bravik, 0 for the
        // others. With no text table to consult, the key doubles as the displayed name.
        rows.push_back({id++, res == "guest_bravik" ? 6 : 0, 0, 1, res, res});
    }
    return rows;
}

}  // namespace artgen
