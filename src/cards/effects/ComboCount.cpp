/*
 * Shows a pooled combo badge for the length of its pop clip. SetComboCount places and dresses it,
 * and ObjectOn then starts PopProc, which plays the clip and gives the badge back when it ends.
 */
#include "cards/effects/ComboCount.h"

#include <string>

#include "cards/effects/CardEffectTargets.h"
#include "cards/effects/EffectCommon.h"
#include "engine/motion/Animation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UISprite.h"

std::string_view ComboCount::SpriteFor(int comboCount) {
    // Checked before the index is formed: 3 reads entry 2, "COMBO3", while 0 or 6 would fall
    // outside the array.
    if (comboCount < 1 || comboCount > static_cast<int>(_comboSprName.size())) return _comboSprName.back();
    return _comboSprName[comboCount - 1];
}

void ComboCount::Awake() {
    CObject::Awake();
    _ani = GetComponent<engine::Animation>();
    _comboCountSpr = Bind<engine::UISprite>("Count");
}

void ComboCount::SetComboCount(engine::Transform* node, int comboCount) {
    if (node) transform().SetParent(node, false);
    transform().SetLocalScale({1, 1, 1});
    // The 125 units are measured from the node, so this has to come before the move to the
    // interface root.
    transform().SetLocalPosition({0, 125, 0});
    effects::Reparent(*this, CardEffects::Targets().UiRoot());
    if (_comboCountSpr) {
        _comboCountSpr->SetSpriteName(std::string(SpriteFor(comboCount)));
        _comboCountSpr->MakePixelPerfect();
    }
}

void ComboCount::ObjectOn() {
    _isActive = true;
    gameObject().SetActive(true);
    StartTask(PopProc());
}

engine::FrameTask ComboCount::PopProc() {
    // Without an animation the wait below ends at once and the badge goes straight back.
    if (_ani) _ani->Play();
    while (_ani && _ani->IsPlaying()) co_await engine::NextFrame{};
    ObjectOff();
}

void ComboCount::ObjectOff() {
    effects::GiveBack(*this, POOL_NAME::COMBOCOUNT);
}
