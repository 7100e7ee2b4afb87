/*
 * Makes a set of labels print at one common size, the smallest that any of them with text needs on
 * its own. Paths are resolved to labels at the first Refresh; later calls compare each label with
 * a snapshot of its text, dimensions and font, and measure the whole group again when one differs.
 */
#include "engine/ui/text/UILabelSizeGroup.h"

#include <algorithm>
#include <utility>

#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/text/UIFont.h"
#include "engine/ui/text/UILabel.h"

namespace engine {

void UILabelSizeGroup::SetLabels(std::vector<std::string> paths) {
    // Lifts the cap from the old members before they are forgotten, or they would keep the group's
    // size.
    for (Member& member : _members)
        if (UILabel* label = member.label.Get()) label->SetMaxPrintSize(0);
    _paths = std::move(paths);
    _members.clear();
    _resolved = false;
    _sized = false;
    _printSize = 0;
}

void UILabelSizeGroup::ReadFields(const Fields& fields) {
    SetLabels(fields.StringList("labels"));
}

void UILabelSizeGroup::Resolve() {
    _resolved = true;
    for (const std::string& path : _paths) {
        Transform* found = transform().Find(path);
        UILabel* label = found ? found->gameObject().GetComponent<UILabel>() : nullptr;
        if (label) _members.push_back({.label = label});
    }
}

bool UILabelSizeGroup::Current(const Member& member) {
    const UILabel* label = member.label.Get();
    // A label that no longer exists counts as current, so it does not force a new measurement.
    return !label || (label->text() == member.text && label->width() == member.width &&
                      label->height() == member.height && label->fontSize() == member.fontSize &&
                      label->font().get() == member.font && label->font()->version() == member.fontVersion);
}

void UILabelSizeGroup::Remember(Member& member) {
    const UILabel* label = member.label.Get();
    if (!label) return;
    member.text = label->text();
    member.width = label->width();
    member.height = label->height();
    member.fontSize = label->fontSize();
    member.font = label->font().get();
    member.fontVersion = label->font()->version();
}

void UILabelSizeGroup::Refresh() {
    if (!_resolved) Resolve();
    if (_sized && std::all_of(_members.begin(), _members.end(), Current)) return;
    // Every label measured on its own first: the group's size is the smallest of their fitting sizes. A label
    // without text takes no part, so an empty caption does not size its row.
    int size = 0;
    for (Member& member : _members) {
        UILabel* label = member.label.Get();
        if (!label) continue;
        // With the old cap in place the group could shrink but never grow. Fitting sizes of 24, 18
        // and 20 give 18; if no label has text, size stays 0, which means no cap.
        label->SetMaxPrintSize(0);
        if (!label->text().empty()) size = size == 0 ? label->finalFontSize() : std::min(size, label->finalFontSize());
    }
    for (Member& member : _members) {
        if (UILabel* label = member.label.Get()) label->SetMaxPrintSize(size);
        // Comes after the cap, which can change the height of a self-sizing label; an earlier
        // snapshot would differ at the next Refresh.
        Remember(member);
    }
    _printSize = size;
    _sized = true;
}

}  // namespace engine
