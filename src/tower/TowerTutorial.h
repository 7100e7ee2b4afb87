#pragma once
#include "match/tutorial/TutorialManager.h"

// The first restaurant's ribbon plate as the ribbon tour points at it; everything is asked of UIVellotide::Instance
// at the moment, so a tower rebuilt meanwhile is the one pointed at.
class TowerTutorialRibbon : public ITutorialRibbonTower {
public:
    bool RibbonPlateOpen() const override;
    int RibbonLevel() const override;
    engine::Transform* RibbonPlate() override;
    void SetPlateTouch(bool on) override;
    void SetCameraDrag(bool on) override;
    void ZoomInOnFirstStore(float seconds) override;
    engine::Vector3 TowerToInterface(engine::Vector3 world) const override;
};
