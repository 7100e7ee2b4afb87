#pragma once
#include <string>

class AppManager;

// Buying skins with stars, apart from any screen. A skin is paid for only when it is actually added and the stars
// cover its price as the table holds it at that moment, so a price changed by the remote configuration after the
// confirmation, or a skin that arrived meanwhile, never takes stars for nothing or below zero. The spend and the
// skin reach the store in one save.
namespace shop_skins {

struct Bought {
    bool added = false;
    int missingStars = 0;  // above 0: refused for want of these stars
    int paid = 0;          // the stars taken for it
};

Bought BuyCardDeck(AppManager& app, int sid);
Bought BuyTable(AppManager& app, int sid);

// The confirmation text and store link of a sibling product's free deck; an empty key for a deck without one.
struct FreeDeckLink {
    std::string textKey;
    std::string url;
};
FreeDeckLink FreeDeckLinkOf(int sid, const AppManager* app);

}  // namespace shop_skins
