#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/remote/CRecieveItem.h"

class UIPopupBase;

namespace test {

// Stand-ins for the openers of every popup family, registered for as long as the object lives (the defaults come
// back after it). Each call is recorded as one line, the opener's name and its arguments ("OpenShop ITEM false
// NONE", "OpenMission DAILY", "OpenSuperSale 3"), and answered with what `push` makes for the popup's tag: a bare
// popup by default, as if its template were shipped; a push that answers null plays a popup that is not there.
class FakePopupOpeners {
public:
    using Push = std::function<UIPopupBase*(std::string_view tag)>;
    struct Record {
        std::vector<std::string> calls;
        std::vector<CRecieveItem> gifts;  // the bundles the gift popup was asked to show, in order
        Push push;
    };

    explicit FakePopupOpeners(Push push = {});
    ~FakePopupOpeners();
    FakePopupOpeners(const FakePopupOpeners&) = delete;
    FakePopupOpeners& operator=(const FakePopupOpeners&) = delete;

    const std::vector<std::string>& Calls() const { return _record->calls; }
    const std::vector<CRecieveItem>& Gifts() const { return _record->gifts; }
    // The last call, empty before any.
    std::string Last() const;
    void Clear();
    void SetPush(Push push);

    // A popup object with that tag and nothing in it, pushed on the stack without an open animation.
    static UIPopupBase* BarePopup(std::string_view tag);

private:
    std::shared_ptr<Record> _record;
};

}  // namespace test
