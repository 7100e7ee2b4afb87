#pragma once

class AppManager;

// The update thanks' fixed gift: 100 stars, 10 blue stars and 5 each of hint, undo, shuffle and magic, once per
// user record.
namespace update_thanks {

constexpr int reward1Count = 100;
constexpr int reward2Count = 10;
constexpr int reward3Count = 5;

struct Before {
    int stars = 0;
    int blueStars = 0;
};

// Grants the gift with the once-only mark in one save, so a kill between the mark and the gift cannot lose the
// gift; answers the star and blue-star totals from before it, for the fly-ins.
Before Grant(AppManager& app);

}  // namespace update_thanks
