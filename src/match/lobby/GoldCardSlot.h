#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/tables/DataRecords.h"
#include "engine/motion/Tween.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "engine/timing/FrameTask.h"
#include "framework/core/OrderedMap.h"

class CFlyingGoldCard;
namespace engine {
class UISprite;
}

// What one cell of the slot shows: the dish it asks for (grey) and whether a collected card covers it.
struct GoldCardCell {
    WeekCardInfo dish;
    bool filled = false;
};

// The five cells of a band: for each card id of the rule with a required count r >= 1, in the rule's order, r cells
// of its dish, the first `collected` of them filled. A rule that asks for more than five cards in all is cut at
// the fifth cell; cells the rule does not reach stay nullopt (they keep what they showed).
std::array<std::optional<GoldCardCell>, 5> GoldCardCells(const OrderedMap<int, int>& rule,
                                                         const OrderedMap<int, int>& collected,
                                                         const std::function<WeekCardInfo(int)>& dishOf);

// The weekend event's gold-card slot of the overlay ("UI Root/IngameUI/GoldCardSlot"): a panel that slides in from
// the side with the collection of the new card's band, takes the flying card into its cell, holds 2 s and slides
// back.
class GoldCardSlot : public engine::Component {
public:
    static constexpr std::string_view kPath = "UI Root/IngameUI/GoldCardSlot";
    static constexpr std::array<std::string_view, 5> _goldCardDishSprnames{"menunone", "menu1", "menu2", "menu3",
                                                                           "menu4"};
    static constexpr std::array<engine::Color, 4> _foreColors{{{0.39608f, 0.79216f, 0.72157f, 1},
                                                               {0.45099f, 0.71765f, 0.87451f, 1},
                                                               {0.58432f, 0.7961f, 0.2471f, 1},
                                                               {0.96078f, 0.78824f, 0.32549f, 1}}};
    static constexpr float kOpenX = 450;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHoldSeconds = 2;

    static GoldCardSlot* Find();

    // Launches the flying card from a world point; false without one in the pool.
    bool FlyingGoldCard(int id, engine::Vector3 pos, bool isMagic, std::function<void()> onOver);
    void SetGoldCardSlot(int id);
    void OpenGoldCardSlot(int cardNum, std::function<void(engine::Vector3)> onCompleteStart,
                          std::function<void()> onCompleteEnd);
    void GoldCardNull() { goldCard = nullptr; }
    void StopGoldCardSlot();

    engine::Transform* _goldCardBgTr() const { return _bgTr; }
    engine::UISprite* CardSprite(int cell) const;
    engine::UISprite* CellDish(int cell) const;
    engine::UISprite* CardDish(int cell) const;
    engine::UISprite* Line() const { return _goldCardSlotLine.Get(); }
    bool SequenceRegistered() const { return _openGoldCardSlotProc.IsRunning() || _sequenceRegistered; }
    int goldCardDescIndex = 0;
    float goldCardDescPos = kOpenX;
    engine::Ref<CFlyingGoldCard> goldCard;

    void Awake() override;

private:
    engine::FrameTask OpenProc(std::function<void(engine::Vector3)> onCompleteStart,
                               std::function<void()> onCompleteEnd);
    static void SetFlyingGoldCardPlay(bool value);

    engine::Transform* _bgTr = nullptr;
    engine::Ref<engine::UISprite> _goldCardSlotLine;
    std::array<engine::Ref<engine::UISprite>, 5> _goldCardBgSprsList, _goldCardBgMenuList, _goldCardSprsList,
        _goldCardMenuList;
    engine::TaskHandle _openGoldCardSlotProc;
    bool _sequenceRegistered = false;
    engine::TweenHandle _slide;
};
