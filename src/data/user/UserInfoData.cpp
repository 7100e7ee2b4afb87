/*
 * Fills in optional parts of the user records on first use, looks ids up in their lists, and
 * creates or parses the texts that identify a record. An absent list reads as empty, and the
 * methods that add to one create it first.
 */
#include "data/user/UserInfoData.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "data/user/UserSystemData.h"
#include "engine/system/Random.h"
#include "engine/timing/Clock.h"

namespace {

bool Contains(const std::optional<std::vector<int>>& list, int id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

}  // namespace

void UserItemData::InitEventCoin() {
    if (!eventCoin) eventCoin.emplace();
    // An existing purse 0 keeps its amount; coin is copied only when that entry is missing.
    eventCoin->try_emplace(0, coin);
}

bool UserItemData::IsCardDeckOwn(int id) const {
    return Contains(cardOwnDeck, id);
}

bool UserItemData::IsTableOwnID(int id) const {
    return Contains(tableOwn, id);
}

bool UserCookData::VersionCheck(const GuestExists& isKnownGuest) {
    bool created = false;
    if (!collectGuest) {
        collectGuest.emplace();
        created = true;
    } else if (isKnownGuest) {
        // Rebuilt in the stored order without the guests the callback rejects. An empty callback
        // skips this, and dropped guests do not show in the return value, which reports created
        // parts only.
        OrderedMap<int, UserGuestCollectData> known;
        for (const auto& [guestId, guest] : *collectGuest) {
            if (isKnownGuest(guestId)) known.try_emplace(guestId, guest);
        }
        collectGuest = std::move(known);
    }
    if (!storeData) {
        storeData.emplace();
        created = true;
    }
    return created;
}

void AppsFlyerEvent_tarvell::Init() {
    // Set once: a later start would reopen the milestone windows.
    if (checkStartTime == 0) checkStartTime = engine::Clock::Current().NowLocal();
}

std::string UserInfoData::CreateUserID() {
    const engine::DateTime now = engine::ToDateTime(engine::Clock::Current().NowLocal());
    // Tells apart ids created within the same second, though two may still coincide.
    const int suffix = engine::Random::Range(0, 1000);  // 0 to 999
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d%03d", now.year % 100, now.month, now.day, now.hour,
                  now.minute, now.second, suffix);
    return text;
}

std::vector<int> UserInfoData::GetVersion() const {
    std::vector<int> parts;
    const char* p = version.data();
    const char* end = p + version.size();
    while (p < end) {
        int part = 0;
        const auto [next, ec] = std::from_chars(p, end, part);
        // from_chars accepts a minus sign, hence the test for negatives; a number too large for
        // int fails through ec.
        if (ec != std::errc() || part < 0) return {};
        parts.push_back(part);
        if (next == end) break;
        // Rejects "1.4b" and a trailing dot as in "1.4."; "1.4.8" gives 1, 4, 8.
        if (*next != '.' || next + 1 == end) return {};
        p = next + 1;
    }
    // A version has two to four parts.
    if (parts.size() < 2 || parts.size() > 4) return {};
    return parts;
}

void UserSystemData::SetShowThemePopup(int themeId) {
    if (!showThemePopup) showThemePopup.emplace();
    if (std::find(showThemePopup->begin(), showThemePopup->end(), themeId) == showThemePopup->end()) {
        showThemePopup->push_back(themeId);
    }
}

bool UserSystemData::IsShowThemePopup(int themeId) {
    // Only creates the list; the theme is marked as shown by SetShowThemePopup.
    if (!showThemePopup) showThemePopup.emplace();
    return Contains(showThemePopup, themeId);
}

void UserSystemData::AddNewBgm(int id) {
    if (!newBgmList) newBgmList.emplace();
    if (!Contains(newBgmList, id)) newBgmList->push_back(id);
}

bool UserSystemData::IsAddedNewBgm(int id) const {
    return Contains(newBgmList, id);
}
