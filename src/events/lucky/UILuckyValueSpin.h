#pragma once
#include <vector>

#include "data/tables/ExportRecords.h"
#include "engine/objects/Ref.h"
#include "events/lucky/UILuckySpin.h"

namespace engine {
class UILabel;
}  // namespace engine

// The lucky cards' bonus reel: the rows of the bonus table, the running card's bonus in front; its draw picks each
// row with probability rate / total.
class UILuckyValueSpin : public UILuckySpin {
public:
    // An item of the bonus reel: the bonus count ("+{0}"); the icon is the template's.
    class UILuckyValueItem : public UILuckySpinItem {
    public:
        void Init() override;
        void SetData(const ExportLuckyBonus* row);
        const ExportLuckyBonus* luckyBonusData = nullptr;

    private:
        engine::Ref<engine::UILabel> _count;
    };

    static constexpr int kItems = 4;
    static constexpr float kItemSpacing = 160;

    void Init() override;
    void UpdateItem(UILuckySpinItem& item) override;
    // The row to stop on; -1 without a row.
    void SetSpinRandomIndex() override;

    std::vector<ExportLuckyBonus> luckyBonusList;
};
