#pragma once
#include <functional>
#include <memory>

#include "engine/system/Math.h"

namespace engine {
class Transform;
}

// What the table's companions and flyers need of the bars and the overlay around the table: where the counters
// are, the panel they fly over, and the counters' arrival animations. The match controller registers its own
// (CardEffects::SetTargets); until then the default answers as a scene without bars: flyers fly in a panel of
// their own over the interface root ("UI Root/EffectPanel") to the top edge of the screen, nothing bounces and
// nothing is logged.
class ICardEffectTargets {
public:
    virtual ~ICardEffectTargets() = default;
    // The top bar's drawing panel (TopUI _topPanel) that star and coin flyers are re-parented under.
    virtual engine::Transform* TopPanel() const;
    // The overlay's interface root (IngameUIController _uiRootTr): the combo badge stays there, off the card.
    virtual engine::Transform* UiRoot() const;
    // The counters (TopUI _coinIconPos, _comboStartPos, _blueStarPos); null when there is no top bar.
    virtual engine::Transform* CoinIcon() const { return nullptr; }
    virtual engine::Transform* ComboCounter() const { return nullptr; }
    virtual engine::Transform* BlueStarCounter() const { return nullptr; }
    virtual void PlayCoinAni(bool /*playSound*/) {}
    virtual void PlayComboAni() {}
    virtual void PlayBlueStarAni(bool /*playSound*/) {}
    // The bottom bar's badges after stars were credited.
    virtual void CheckCardNoti() {}
    virtual void CheckMissionNoti() {}
    // The analytics currency log of stars won on the table (kind "stage").
    virtual void SendStageCurrencyLog(int /*star*/, int /*blueStar*/) {}
    // The tapped reward balloon is being handled: the combo timer holds still meanwhile.
    virtual bool IsAdsBalloonComplete() const { return false; }
    // The overlay's gold-card bar. Without one the bar "opens" at once on the screen's centre and closes at once.
    virtual void SetGoldCardSlot(int /*id*/) {}
    virtual void OpenGoldCardSlot(int id, std::function<void(engine::Vector3)> onCompleteStart,
                                  std::function<void()> onCompleteEnd);
    virtual engine::Transform* GoldCardBg() const { return nullptr; }
    virtual void GoldCardNull() {}
    // A new deal begins: a gold card still on its way goes back to its pool and the bar's sequence stops, so that
    // nothing of the old deal lands in the new one.
    virtual void StopGoldCardSlot() {}
    // A weekend gold card found at a world position flies to the bar (IngameUIController::FlyingGoldCard); onOver
    // runs once it has gone back to its pool. The default flies a pooled card over the table's own bar above.
    virtual void FlyingGoldCard(int id, engine::Vector3 position, bool isMagic, std::function<void()> onOver);
};

namespace CardEffects {
ICardEffectTargets& Targets();
// Null puts the default back.
void SetTargets(std::shared_ptr<ICardEffectTargets> targets);
// The world position of a counter, or the top edge of the screen above the centre without one.
engine::Vector3 CounterPosition(engine::Transform* counter);
}  // namespace CardEffects
