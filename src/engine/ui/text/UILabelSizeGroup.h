#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

namespace engine {

class UIFont;
class UILabel;

// Labels that read together, such as the captions along a row of buttons, print at one size: the size the
// tightest of them shrinks to, so one long caption does not leave its row at mixed sizes. The labels keep their
// designed font size; the group only limits the size they print at, and sizes them anew whenever a text, a
// rectangle or a font of theirs changes.
class UILabelSizeGroup : public Component {
public:
    // Paths from this object to the labels, as Transform::Find takes them.
    void SetLabels(std::vector<std::string> paths);
    // The size the labels print at now (0 before the group has sized them, or while none has text).
    int printSize() const { return _printSize; }
    // Sizes the labels now when anything they print changed since the last time.
    void Refresh();

    // Template fields: labels (list of paths).
    void ReadFields(const Fields& fields) override;
    void LateUpdate() override { Refresh(); }

private:
    // What a label's own fitting size depends on, to tell when the group must size it anew.
    struct Member {
        Ref<UILabel> label;
        std::string text;
        int width = 0, height = 0, fontSize = 0;
        const UIFont* font = nullptr;
        uint64_t fontVersion = 0;
    };

    void Resolve();
    static bool Current(const Member& member);
    static void Remember(Member& member);

    std::vector<std::string> _paths;
    std::vector<Member> _members;
    bool _resolved = false;
    bool _sized = false;
    int _printSize = 0;
};

}  // namespace engine
