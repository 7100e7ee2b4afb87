#pragma once

// What AppManager broadcasts to the views that show currencies and localised texts.
enum class AppEventType : int {
    CoinChange = 0,
    StarChange = 1,
    BlueStarChange = 2,
    FontChange = 3,
};

// The social app a screenshot goes to.
enum class SHARE_KIND : int {
    NONE = 0,
    TWITTER = 1,
    FACEBOOK = 2,
    INSTA = 3,
};

// The screen that shares; the share service credits the daily share mission of it.
enum class SHARE_CALL : int {
    MENU = 0,
    TOWER = 1,
    STAT = 2,
    GUEST = 3,
};

// The feature that asked for a rewarded video when none was ready; places the no-video notice.
enum class NOADS_CALL_FROM : int {
    BEAR_BONUS = 0,
    RESULT_DOUBLE = 1,
    LUCKY_SPIN = 2,
    BRAVIK = 3,
    RIBBON_RETRY = 4,
    SHOP_FREE_BLUESTAR = 5,
};
