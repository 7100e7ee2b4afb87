/*
 * Records an item's data index and leaves a non-owning pointer to the item on its target's list
 * component.
 */
#include "framework/ui/UIListItem.h"

#include "engine/objects/GameObject.h"

void UIListItem::SetIndex(int index) {
    Index = index;
    if (auto* target = Target.Get())
        if (auto* list = target->GetComponent<cUIScrollListBase>()) list->ListItem = this;
}
