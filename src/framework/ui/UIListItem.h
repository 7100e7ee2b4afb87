#pragma once
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

// A linked item of a scrolling list: its neighbours in display order (not owned).
class ListItemBase {
public:
    virtual ~ListItemBase() = default;
    ListItemBase* Prev = nullptr;
    ListItemBase* Next = nullptr;
};

// An item bound to a data index, shown by the list component on its target object.
class UIListItem : public ListItemBase {
public:
    int Index = -1;
    engine::Ref<engine::GameObject> Target;

    // Stores the index and hands the item to the target's list component, if there is one.
    void SetIndex(int index);
};

// The list component of an item's target object: it holds the item last handed to it.
class cUIScrollListBase : public engine::Component {
public:
    UIListItem* ListItem = nullptr;
};
