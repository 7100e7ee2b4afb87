#pragma once
#include <array>
#include <optional>
#include <string_view>

// Every sound of the game. The numbers matter: the player's music list stores lobby track n as clip n - 1, and the
// note chain and the theme playlists walk ranges of them. Each name is also the upper-cased name of its clip file.
enum class SoundClip : int {
    BGM_1 = 0,
    BGM_2 = 1,
    BGM_3 = 2,
    BGM_4 = 3,
    BGM_5 = 4,
    BGM_6 = 5,
    BGM_7 = 6,
    BGM_8 = 7,
    BGM_9 = 8,
    BGM_10 = 9,
    BGM_11 = 10,
    BGM_12 = 11,
    BGM_13 = 12,
    BGM_14 = 13,
    BGM_15 = 14,
    BGM_16 = 15,
    H_BGM_1 = 16,
    H_BGM_2 = 17,
    H_BGM_3 = 18,
    C_BGM_1 = 19,
    C_BGM_2 = 20,
    C_BGM_3 = 21,
    RESULT = 22,
    CARD_DIRECT = 23,
    BUTTON_CLICK = 24,
    CARD_LOCK = 25,
    CARD_MOVE = 26,
    FIRE_1 = 27,
    FIRE_2 = 28,
    FIRE_3 = 29,
    FIRE_4 = 30,
    FIRE_5 = 31,
    FIRE_6 = 32,
    ITEM_USE = 33,
    NO_HINT = 34,
    NOTE_1 = 35,
    NOTE_2 = 36,
    NOTE_3 = 37,
    NOTE_4 = 38,
    NOTE_5 = 39,
    NOTE_6 = 40,
    NOTE_7 = 41,
    NOTE_8 = 42,
    RESET_CARD = 43,
    CARD_OVER = 44,
    COMBO_START = 45,
    COMBO_SUCCESS = 46,
    TICKTOCK = 47,
    COIN_UP = 48,
    MENU_OPEN = 49,
    MENU_DECO_OPEN = 50,
    RESTAURANT_OPEN = 51,
    MENU_GUAGE = 52,
    MENUOPEN_YEAH = 53,
    TUTORIAL_POPUP = 54,
    DAILY_REWARD = 55,
    LOBBY_UPDOWN = 56,
    DATA_BAR = 57,
    MALE_1 = 58,
    MALE_2 = 59,
    MALE_3 = 60,
    MALE_4 = 61,
    MALE_5 = 62,
    MALE_6 = 63,
    MALE_7 = 64,
    MALE_8 = 65,
    MALE_9 = 66,
    MALE_10 = 67,
    MALE_11 = 68,
    FEMALE_1 = 69,
    FEMALE_2 = 70,
    FEMALE_3 = 71,
    RESULT_BONUS = 72,
    STAR_INSERT = 73,
    COIN_INSERT = 74,
    RESULT_COIN = 75,
    CARD_BUY = 76,
    CARD_EQUIP = 77,
    NEW_RESTAURANT = 78,
    MENUOPEN_3RD = 79,
    CAMERA_TAKE = 80,
    LUCKYLOOP = 81,
    EVENTCHOICE = 82,
    EVENTFAIL = 83,
    EVENTSUCCESS = 84,
    EVENTWRONG = 85,
    HINTEVENT = 86,
    BANG = 87,
    GOLDCARD_FIND = 88,
    GOLDCARD_INSERT = 89,
    BRAVIK = 90,
    BRAVIK_ENTER = 91,
};

inline constexpr int kSoundClipCount = 92;

namespace detail {
inline constexpr std::array<std::string_view, kSoundClipCount> kSoundClipNames = {
    "BGM_1",          "BGM_2",           "BGM_3",        "BGM_4",          "BGM_5",
    "BGM_6",          "BGM_7",           "BGM_8",        "BGM_9",          "BGM_10",
    "BGM_11",         "BGM_12",          "BGM_13",       "BGM_14",         "BGM_15",
    "BGM_16",         "H_BGM_1",         "H_BGM_2",      "H_BGM_3",        "C_BGM_1",
    "C_BGM_2",        "C_BGM_3",         "RESULT",       "CARD_DIRECT",    "BUTTON_CLICK",
    "CARD_LOCK",      "CARD_MOVE",       "FIRE_1",       "FIRE_2",         "FIRE_3",
    "FIRE_4",         "FIRE_5",          "FIRE_6",       "ITEM_USE",       "NO_HINT",
    "NOTE_1",         "NOTE_2",          "NOTE_3",       "NOTE_4",         "NOTE_5",
    "NOTE_6",         "NOTE_7",          "NOTE_8",       "RESET_CARD",     "CARD_OVER",
    "COMBO_START",    "COMBO_SUCCESS",   "TICKTOCK",     "COIN_UP",        "MENU_OPEN",
    "MENU_DECO_OPEN", "RESTAURANT_OPEN", "MENU_GUAGE",   "MENUOPEN_YEAH",  "TUTORIAL_POPUP",
    "DAILY_REWARD",   "LOBBY_UPDOWN",    "DATA_BAR",     "MALE_1",         "MALE_2",
    "MALE_3",         "MALE_4",          "MALE_5",       "MALE_6",         "MALE_7",
    "MALE_8",         "MALE_9",          "MALE_10",      "MALE_11",        "FEMALE_1",
    "FEMALE_2",       "FEMALE_3",        "RESULT_BONUS", "STAR_INSERT",    "COIN_INSERT",
    "RESULT_COIN",    "CARD_BUY",        "CARD_EQUIP",   "NEW_RESTAURANT", "MENUOPEN_3RD",
    "CAMERA_TAKE",    "LUCKYLOOP",       "EVENTCHOICE",  "EVENTFAIL",      "EVENTSUCCESS",
    "EVENTWRONG",     "HINTEVENT",       "BANG",         "GOLDCARD_FIND",  "GOLDCARD_INSERT",
    "BRAVIK",         "BRAVIK_ENTER",
};
}  // namespace detail

// Whether a number names a clip; stored numbers are checked with it before they are cast.
constexpr bool IsSoundClip(int value) {
    return value >= 0 && value < kSoundClipCount;
}

// The clip's enum name, which is also its file's name; empty for a number that names no clip.
constexpr std::string_view EnumName(SoundClip clip) {
    const int value = static_cast<int>(clip);
    return IsSoundClip(value) ? detail::kSoundClipNames[value] : std::string_view{};
}

// The clip whose enum name is exactly `name` (the caller upper-cases a file name first); none for an unknown name.
constexpr std::optional<SoundClip> SoundClipFromName(std::string_view name) {
    for (int i = 0; i < kSoundClipCount; ++i) {
        if (detail::kSoundClipNames[i] == name) return static_cast<SoundClip>(i);
    }
    return std::nullopt;
}
