#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/system/Math.h"
#include "framework/ui/CUIListView.h"

namespace engine {
class Template;
class UISprite;
}  // namespace engine
struct ExportCookGuest;
class UIPopupGuestBook;

// What a list row and a detail page share: a guest not yet met shows its silhouette, a met one the figure it
// borrows from the book, with the new-guest mark while the guest is unread.
class GuestBookEntry : public engine::Component {
public:
    // Where a borrowed figure stands in the entry, and at what size.
    struct FigurePlace {
        engine::Vector3 position;
        engine::Vector3 scale;
    };

    // Parks the figure the entry holds.
    void ReleaseGuest(UIPopupGuestBook& book);

    int ItemIndex() const { return item_index; }
    ExportCookGuest* CookGuestData() const { return cookGuestData; }
    engine::GameObject* CookGuest() const { return cook_guest.Get(); }
    bool NewShown() const;
    bool HiddenShown() const;
    engine::UISprite* Hidden() const { return ui_hidden.Get(); }

protected:
    void BindMarks();
    // Shows the row at index (parking the figure shown before); the figure of a met guest is set up, drawn above
    // the entry by the guest's kind and placed. Answers that figure, or null.
    engine::GameObject* ShowRow(UIPopupGuestBook& book, int index, ExportCookGuest* row, const FigurePlace& place);

    engine::Ref<engine::UISprite> ui_new;
    engine::Ref<engine::UISprite> ui_hidden;
    engine::Ref<engine::GameObject> cook_guest;
    int item_index = -1;
    ExportCookGuest* cookGuestData = nullptr;
};

// The recycling list each view keeps over the book's rows: made on the first binding, refreshed on the next.
class GuestBookRecycler {
public:
    using Fill = std::function<void(int index, ExportCookGuest* row, engine::GameObject* object)>;

    // Nothing is made while the view lacks its scroll view or its entry template.
    void Bind(const std::vector<ExportCookGuest*>& rows, engine::GameObject* scrollView,
              std::shared_ptr<const engine::Template> item, Fill fill);
    const std::vector<ExportCookGuest*>* Rows() const { return _rows; }
    int IndexOf(const ExportCookGuest* row) const;
    CUIListView& ListView() { return _list; }
    const CUIListView& ListView() const { return _list; }

private:
    CUIListView _list;
    const std::vector<ExportCookGuest*>* _rows = nullptr;
    Fill _fill;
    bool _made = false;
};
