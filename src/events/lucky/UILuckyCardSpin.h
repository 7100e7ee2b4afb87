#pragma once
#include <vector>

#include "engine/objects/Ref.h"
#include "events/lucky/UILuckySpin.h"

namespace engine {
class UILabel;
class UITexture;
}  // namespace engine
struct ExportCardDeck;

// The lucky cards' deck reel: the candidate decks (every owned deck, and the unowned ones on sale), the running
// card's deck (else the equipped one) in front; its draw lands an owned deck by the owned-deck chance.
class UILuckyCardSpin : public UILuckySpin {
public:
    // An item of the deck reel: the deck's card front and back from the shop's art, and its name.
    class UILuckyCardItem : public UILuckySpinItem {
    public:
        void Init() override;
        void SetData(const ExportCardDeck* deck);
        const ExportCardDeck* cardDeckData = nullptr;

    private:
        void LoadAssetTexture();
        engine::Ref<engine::UITexture> _front, _back;
        engine::Ref<engine::UILabel> _name;
    };

    static constexpr int kItems = 6;
    static constexpr float kItemSpacing = 220;

    void Init() override;
    void UpdateItem(UILuckySpinItem& item) override;
    // The deck to stop on; -1 without a candidate. The paid retry (the day's free spin taken) has the better
    // chance of an owned deck.
    void SetSpinRandomIndex() override;

    std::vector<ExportCardDeck*> cardDesckList;
};
