#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/remote/CRecieveItem.h"
#include "engine/objects/Ref.h"
#include "framework/popups/UIPopupBase.h"

namespace engine {
class UIGrid;
class UISprite;
class UITexture;
}  // namespace engine

// The gift popup ("ui_popup_pushmessage"): shows a bundle of received items, one slot per kind the bundle holds,
// with a line of text each. It only shows: whoever opened it has granted (or grants) the bundle. It always closes
// with Custom and parameter 1, by its button and by the back key alike.
class UIPopupPushMessage : public UIPopupBase {
public:
    // Coin, star, blue star and the four items: every kind a bundle can carry has a slot of its own.
    static constexpr int kSlots = 7;
    static constexpr int kCloseParam = 1;

    // What one slot shows: its icon sprite and the text key of its line.
    struct Shown {
        std::string sprite;
        std::string textKey;
        int count = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    // The kinds of a bundle in the order they take slots (coin, star, blue star, shuffle, hint, undo, magic); a
    // count of 0 or below is neither shown nor granted.
    static std::vector<Shown> SlotsOf(const CRecieveItem& item);

    void Init(const CRecieveItem& item);
    void OnClickReward();

    // The text's lines as shown, for checks.
    const std::string& Lines() const { return _lines; }

    void OnAwake() override;
    bool OnKeyBack() override;
    std::span<const engine::HandlerEntry> PopupHandlers() const override;

    engine::Color _itemColor{0.145f, 0.713f, 0.976f, 1};

private:
    void BindChildren();

    engine::Ref<engine::UIGrid> _grid;
    engine::Ref<engine::GameObject> _card;
    engine::Ref<engine::UITexture> _cardFront, _cardBack;
    std::array<engine::Ref<engine::GameObject>, kSlots> _slots{};
    std::array<engine::Ref<engine::UISprite>, kSlots> _icons{};
    engine::Ref<engine::UILabel> _countText;
    std::string _lines;
    bool _bound = false;
};
