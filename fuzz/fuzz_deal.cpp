// Deal texts come from shipped files and tables; whatever they hold, the parser answers a full deck or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cards/klondike/CompleteCardDeckList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto deal = CompleteCardDeckList::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (deal) {
        bool seen[6][14] = {};
        for (const auto& card : deal->_dataList) {
            const int suit = static_cast<int>(card._poolName);
            if (suit < 2 || suit > 5 || card._cardNum < 1 || card._cardNum > 13 || seen[suit][card._cardNum]) abort();
            seen[suit][card._cardNum] = true;
        }
    }
    return 0;
}
